// VB's random numbers: one generator for the whole program.
#pragma once

namespace vb {

// The next number in [0, 1), single precision as VB's Rnd.
float Rnd();

// Seeds the generator from the clock. When MORVAST_SEED holds a decimal seed, the generator starts
// from that seed instead and Randomize does nothing, so a run repeats its numbers.
void Randomize();

// Starts the generator again as at program start (MORVAST_SEED read anew); for tests.
void ResetRandomForTests();

}  // namespace vb
