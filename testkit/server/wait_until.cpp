/*
 * Keeps the Qt event loop running while a caller waits for a condition or a span of time. The
 * three public functions share RunUntil and differ in its pause flag and condition.
 */
#include "testkit/server/wait_until.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

namespace testkit {

namespace {
constexpr int kSliceMs = 5;

bool RunUntil(const std::function<bool()>& condition, int timeoutMs, bool pause) {
  const QDeadlineTimer deadline(timeoutMs);
  // The condition is tested before the deadline, so one that already holds succeeds even with a
  // timeout of 0.
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    if (!pause) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      continue;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, kSliceMs);
    QThread::msleep(1);
  }
  return true;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  return RunUntil(condition, timeoutMs, true);
}

bool SpinUntil(const std::function<bool()>& condition, int timeoutMs) {
  return RunUntil(condition, timeoutMs, false);
}

void RunEventsFor(int ms) {
  // The condition never holds, so the wait lasts until the deadline and its false result is
  // ignored.
  WaitUntil([] { return false; }, ms);
}

}  // namespace testkit
