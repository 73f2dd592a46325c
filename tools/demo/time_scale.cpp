/*
 * Divides, so a scale above 1 shortens a wait: 1000 ms at 4 gives 250.
 */
#include "tools/demo/time_scale.h"

#include <cmath>

namespace demo {

int Scaled(int ms, double scale) { return static_cast<int>(std::lround(ms / scale)); }

}  // namespace demo
