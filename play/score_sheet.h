// The score sheet of a finished hand.
#pragma once

namespace morvast {

// Ends the settlement: tableCleared and settleBusy cleared, then the plug-in's end-of-hand state
// (ExitProp(0) when an exit waits, else Prop_EndState 2).
// Stand-in: built by the score sheet. No sheet is drawn yet.
void ShowScore();

}  // namespace morvast
