// The process's one clock. Every timer, wait and sleep goes through it.
#pragma once

#include <cstdint>

namespace vbtime {

// Milliseconds since the clock first ran, monotonic (never jumps at midnight or with the wall
// clock), running TimeScale() times faster than real time.
std::int64_t TickCount();

// $MORVAST_TIME_SCALE: a positive number; malformed, missing or <= 0 means 1.
double TimeScale();
// For tests: a new scale from now on (<= 0 or not finite means 1); TickCount stays monotonic.
void SetTimeScaleForTests(double scale);

// Parses a time scale text; 1 when malformed or not positive.
double ParseTimeScale(const char* text);

// Real milliseconds for a span of clock milliseconds (rounded to the nearest, at least 0).
std::int64_t RealMilliseconds(double clockMilliseconds);

}  // namespace vbtime
