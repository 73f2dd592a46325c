// What a fuzz target that touches Qt needs before its first input: a Qt application on the
// offscreen platform, SDL's dummy audio, and the table window's web panels recording.
#pragma once

namespace morvast::fuzz {

// Creates the application on the first call; later calls do nothing.
void StartApplication();

}  // namespace morvast::fuzz
