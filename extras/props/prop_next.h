// The once-a-hand reset of the prop display, made by the dealer-raise round's first frame of a
// hand while the plug-in runs.
#pragma once

namespace morvast {

// Acts only while Prop_ShowNextDone is 0 (ResetTable clears it), and sets it: every treasure box
// ImgProp that is shown or enabled is hidden and disabled, a shown LbProp is emptied and hidden,
// the plug-in gets InitShowNext(True) while it runs, and its result lines and coins of the last
// hand (Prop_ScoreText, Prop_ScoreCoin) are erased.
void InitPropNext();

}  // namespace morvast
