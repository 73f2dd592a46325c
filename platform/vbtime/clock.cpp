// The scaled monotonic clock.
#include "platform/vbtime/clock.h"

#include <QElapsedTimer>
#include <cmath>

#include "platform/vbtime/time_scale.h"

namespace vbtime {
namespace {

struct Clock {
  QElapsedTimer real;
  double scale = 1.0;
  double baseTicks = 0;       // clock ms at the last change of scale
  std::int64_t baseReal = 0;  // real ms at the last change of scale

  Clock() {
    real.start();
    scale = timescale::FromEnvironment();
  }
  double Now() const { return baseTicks + static_cast<double>(real.elapsed() - baseReal) * scale; }
};

Clock& TheClock() {
  static Clock clock;
  return clock;
}

}  // namespace

std::int64_t TickCount() { return static_cast<std::int64_t>(std::floor(TheClock().Now())); }

double TimeScale() { return TheClock().scale; }

void SetTimeScaleForTests(double scale) {
  Clock& clock = TheClock();
  clock.baseTicks = clock.Now();
  clock.baseReal = clock.real.elapsed();
  clock.scale = (std::isfinite(scale) && scale > 0) ? scale : 1.0;
}

std::int64_t RealMilliseconds(double clockMilliseconds) {
  if (!std::isfinite(clockMilliseconds) || clockMilliseconds <= 0) return 0;
  return static_cast<std::int64_t>(std::nearbyint(clockMilliseconds / TimeScale()));
}

}  // namespace vbtime
