// VB timers on QTimer.
#include "platform/vbtime/timer.h"

#include <QTimer>
#include <limits>

#include "platform/vbtime/clock.h"
#include "platform/vbtime/event_entry.h"

namespace vbtime {

Timer::Timer(int interval, bool enabled)
    : Interval(this, interval), Enabled(this, enabled), timer_(std::make_unique<QTimer>()) {
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { Fire(); });
  Restart();
}

// Defined here because the unique_ptr needs the complete QTimer type, which the header only
// declares.
Timer::~Timer() = default;

bool Timer::IsRunning() const { return timer_->isActive(); }

void Timer::PropertyChanged(const void* property) {
  // The property's address tells which one changed; enabling a stopped timer falls through and
  // starts it.
  if (property == &Enabled && Enabled && timer_->isActive()) return;  // no restart
  Restart();
}

void Timer::Restart() {
  if (!Enabled || Interval <= 0) {
    timer_->stop();
    return;
  }
  std::int64_t real = RealMilliseconds(Interval);
  // QTimer takes an int, and a scale below 1 lengthens the span: 2000000000 at 0.5 becomes
  // 4000000000, capped at 2147483647.
  timer_->start(static_cast<int>(std::min<std::int64_t>(real, std::numeric_limits<int>::max())));
}

void Timer::Fire() {
  if (!OnTimer) return;
  // The handler may destroy the timer; copy the slot first.
  std::function<void()> handler = OnTimer;
  RunEventHandler("Timer", handler);
}

}  // namespace vbtime
