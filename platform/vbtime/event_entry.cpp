// Guarded entry points and the nested wait loop.
#include "platform/vbtime/event_entry.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/vb/guard.h"
#include "platform/vbtime/clock.h"

namespace vbtime {
namespace {

std::optional<vb::ProgramEnded> heldEnd;
std::vector<QEventLoop*> waitLoops;  // the nested wait loops running, innermost last

}  // namespace

void RunEventHandler(const char* where, const std::function<void()>& handler) {
  if (heldEnd) return;  // the program is ending: nothing more runs
  try {
    vb::Guarded(where, handler);
  } catch (const vb::ProgramEnded& end) {
    heldEnd = end;
    for (QEventLoop* loop : waitLoops) loop->exit();
  }
}

void ProcessEventsUntil(std::int64_t deadline) {
  ThrowIfProgramEnded();
  QEventLoop loop;
  QTimer wake;
  wake.setSingleShot(true);
  QObject::connect(&wake, &QTimer::timeout, &loop, [&loop] { loop.exit(); });
  waitLoops.push_back(&loop);
  while (!heldEnd && TickCount() <= deadline) {
    // One real millisecond past the deadline at most; the clock decides when it is over.
    std::int64_t left = RealMilliseconds(static_cast<double>(deadline - TickCount()) + 1);
    wake.start(static_cast<int>(std::clamp<std::int64_t>(left, 1, 60'000)));
    loop.exec();
  }
  waitLoops.erase(std::find(waitLoops.begin(), waitLoops.end(), &loop));
  ThrowIfProgramEnded();
}

std::optional<vb::ProgramEnded> TakeProgramEnded() {
  std::optional<vb::ProgramEnded> end = heldEnd;
  heldEnd.reset();
  return end;
}

void ThrowIfProgramEnded() {
  if (heldEnd) throw *TakeProgramEnded();
}

}  // namespace vbtime
