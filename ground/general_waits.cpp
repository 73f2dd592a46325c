// The waits of the module General and of the treasure boxes.
#include "ground/general_waits.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/ui/surface.h"
#include "platform/vbtime/clock.h"
#include "platform/vbtime/event_entry.h"

namespace morvast {

void SleepSeconds(float s) {
  ui::RepaintAll();
  if (!(s > 0)) return;
  const double milliseconds = std::nearbyint(static_cast<double>(s) * 1000.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(vbtime::RealMilliseconds(milliseconds)));
}

void WaitSeconds(float s) {
  const double span = std::isfinite(s) && s > 0 ? static_cast<double>(s) * 1000.0 : 0.0;
  // "More than s seconds": the wait ends once the clock has passed start + span.
  const std::int64_t deadline = vbtime::TickCount() + static_cast<std::int64_t>(std::floor(span));
  vbtime::ProcessEventsUntil(deadline);
}

void WaitMs(int ms) { vbtime::ProcessEventsUntil(vbtime::TickCount() + std::max(0, ms)); }

}  // namespace morvast
