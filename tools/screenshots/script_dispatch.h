// A hand script played in process: every frame it sends goes through the dispatcher as the tick
// dispatches a frame read from the socket. For the screenshot tool, the paint benchmark and tests.
#pragma once

#include "testkit/server/hand_script.h"

namespace morvast {

// Dispatches the script's frames in order, the pauses left out and each wait answered as if no
// client frame came. The handlers' own waits and sleeps run on the scaled clock; a run-time error
// in a handler ends the program as the dispatcher's error exit does.
void DispatchScript(const testkit::HandScript& script);

}  // namespace morvast
