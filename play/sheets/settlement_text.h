// The settlement text of a finished hand: how each seat was paid, written into scoreSheet's upper
// lists (by RelPos) from the stored settlement tables. The amounts are the client's own display;
// the coins won or lost are the server's figures, which the score sheet adds below.
#pragma once

namespace morvast {

// Every seat's HandCoin is 0.
bool IsDrawnHand();

// Calls ShowScoreInfo.
void ShowSettlement();

// Empties scoreSheet's eight lists and writes into State(0..3): the coins before the hand and the
// base score, a drawn hand's 黄庄, the dealer and the pull states (a 坐庄 sets zuoZhuang), the 铲
// payments, one win line per paid seat, and the payments of every kong; then puts the sheet on
// Score (not shown).
void ShowScoreInfo();

}  // namespace morvast
