// $MORVAST_TIME_SCALE as every program of the project reads it: the client's clock and the demo
// programs. A pure unit, a library of its own outside the platform layer's namespaces, so that
// the peers, which hold nothing of the client or the platform layer, read it the same way.
#pragma once

namespace timescale {

// A positive finite number written with a decimal point, whatever the C locale says (an optional
// leading '+', blanks around it ignored); 1 for a missing, malformed, non-finite or non-positive
// text.
double Parse(const char* text);

// Parse of the environment's MORVAST_TIME_SCALE.
double FromEnvironment();

}  // namespace timescale
