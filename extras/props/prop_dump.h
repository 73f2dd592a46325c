// The props' share of the state dump.
#pragma once

namespace morvast {

// Registers "props": the end-of-hand phase (handEnd), Prop_Polling, the side flags
// Prop_ScoreReady and Prop_ExitPending, the box round (Prop_BaoCountdown, Prop_BaoSeconds,
// Prop_BaoClicked, Prop_BaoChs, Prop_CoinRunning), Prop_LabelTimed and whether TimerProp runs.
void AddPropsToStateDump();

}  // namespace morvast
