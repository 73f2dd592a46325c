// The demo programs' pace: $MORVAST_TIME_SCALE as the client reads it.
#pragma once

namespace demo {

// A positive number, anything else 1.
double TimeScaleFromEnvironment();
// `ms` of the demo's time in real milliseconds at `scale`.
int Scaled(int ms, double scale);

}  // namespace demo
