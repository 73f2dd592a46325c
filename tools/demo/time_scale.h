// The demo programs' pace: $MORVAST_TIME_SCALE as the client reads it
// (timescale::FromEnvironment).
#pragma once

#include "platform/vbtime/time_scale.h"

namespace demo {

// `ms` of the demo's time in real milliseconds at `scale`.
int Scaled(int ms, double scale);

}  // namespace demo
