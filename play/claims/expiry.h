// The answer the client gives for the player when the answer countdown runs out.
#pragma once

namespace morvast {

// Called by the main tick once it found the countdown at 0 with no answer made (answerState set to
// 3 first, so a click queued behind it is refused). Takes every claim button and both choosers
// down; unless the reply to the offer was a claim (claimSent), passes when nothing went out yet
// and, when the server waits for the own discard (a hand of 3n + 2), discards the tile of the last
// concealed slot: command 2, the tile face up in the centre at the centre size, centred by that
// size, behind every picture, shown by the client itself; HandNum one less. No gap closes and the
// hand is not sorted. A run-time error restores the lobby's window and ends the program
// (ExitCode::TimeOutFailure); nothing is sent after the failing step.
void TimeOutPlay();

}  // namespace morvast
