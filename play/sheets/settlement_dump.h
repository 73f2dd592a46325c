// The settlement's share of the state dump: "settlement" with sessionScore, huTerms, fengDing,
// winText, zhaHuText, scoreSheetDue, the plug-in's end flags Prop_SettlePending and Prop_EndState,
// and propResultsWait (the wait for the plug-in's results runs). scoreInfo, handScore, settleCount,
// gangFlag and zuoZhuang are in "hand", settleBusy in "session".
#pragma once

namespace morvast {

void AddSettlementToStateDump();

}  // namespace morvast
