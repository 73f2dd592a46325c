// The answer the client gives for the player when the turn countdown runs out.
#pragma once

namespace morvast {

// Stand-in: built by the countdown expiry. Does nothing yet.
void TimeOutPlay();

}  // namespace morvast
