// The answer the client gives for the player when the turn countdown runs out.
#pragma once

namespace morvast {

// Does nothing yet (the claim buttons and the automatic discard come with the player's actions).
void TimeOutPlay();

}  // namespace morvast
