#include "testkit/server/wait_until.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

namespace testkit {

namespace {
constexpr int kSliceMs = 5;
}  // namespace

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, kSliceMs);
    QThread::msleep(1);
  }
  return true;
}

void RunEventsFor(int ms) {
  WaitUntil([] { return false; }, ms);
}

}  // namespace testkit
