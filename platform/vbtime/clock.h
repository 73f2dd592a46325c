// The process's one clock. Every timer, wait and sleep goes through it.
#pragma once

#include <cstdint>

namespace vbtime {

// Milliseconds since the clock first ran, monotonic (never jumps at midnight or with the wall
// clock), running TimeScale() times faster than real time.
std::int64_t TickCount();

// $MORVAST_TIME_SCALE as read once at the clock's first use (timescale::FromEnvironment).
double TimeScale();
// For tests: a new scale from now on (<= 0 or not finite means 1); TickCount stays monotonic.
void SetTimeScaleForTests(double scale);

// Real milliseconds for a span of clock milliseconds (rounded to the nearest, at least 0).
std::int64_t RealMilliseconds(double clockMilliseconds);

}  // namespace vbtime
