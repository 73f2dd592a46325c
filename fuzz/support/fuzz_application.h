// What a fuzz target that touches Qt needs before its first input: a Qt application on the
// offscreen platform, SDL's dummy audio, the table window's web panels recording, every module's
// members in the state dump, and fontconfig's lifelong caches kept out of the leak check.
#pragma once

namespace morvast::fuzz {

// Creates the application on the first call; later calls do nothing.
void StartApplication();

}  // namespace morvast::fuzz
