// $MORVAST_TIME_SCALE as every program of the project reads it: the client's clock and the demo
// programs. A library of its own (Qt Core only), so that the peers, which never link the platform
// layer, read it the same way.
#pragma once

namespace vbtime {

// A positive finite number written with a decimal point, whatever the C locale says; 1 for a
// missing, malformed, non-finite or non-positive text. Leading and trailing blanks are ignored.
double ParseTimeScale(const char* text);

// ParseTimeScale of the environment's MORVAST_TIME_SCALE.
double TimeScaleFromEnvironment();

}  // namespace vbtime
