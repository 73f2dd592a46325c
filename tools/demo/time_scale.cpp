#include "tools/demo/time_scale.h"

#include <QString>
#include <QtGlobal>
#include <cmath>

namespace demo {

double TimeScaleFromEnvironment() {
  bool ok = false;
  const double scale = qEnvironmentVariable("MORVAST_TIME_SCALE").toDouble(&ok);
  return ok && std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

int Scaled(int ms, double scale) { return static_cast<int>(std::lround(ms / scale)); }

}  // namespace demo
