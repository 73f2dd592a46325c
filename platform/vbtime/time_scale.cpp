#include "platform/vbtime/time_scale.h"

#include <QByteArray>
#include <cmath>
#include <cstdlib>

namespace vbtime {

// QByteArray::toDouble reads in the C locale always, never the one the application has set.
double ParseTimeScale(const char* text) {
  bool ok = false;
  const double value = QByteArray(text).toDouble(&ok);
  return ok && std::isfinite(value) && value > 0 ? value : 1.0;
}

double TimeScaleFromEnvironment() { return ParseTimeScale(std::getenv("MORVAST_TIME_SCALE")); }

}  // namespace vbtime
