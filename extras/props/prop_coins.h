// The count-up of the prop coins in LbProp during the treasure-box round.
#pragma once

#include <cstdint>

namespace morvast {

// step -1 prepares: the names Prop_CoinName from Prop_ScoreBao(0, i), the step per positive coin
// value, the widths; LbProp emptied, yellow, centred on the label anchor, 50 pixels high for at
// most two lines (2 per positive coin value, 1 per box text piece) and 30 per line beyond, 14
// pixels per width unit of the widest of name + digits or box text piece (+ 4).
// Steps 1..Prop_CoinSteps - 1 show the values counted so far, one line per seat with coins (a
// negative value stays 0). A step of Prop_CoinSteps or more shows the final lines, exactly, and the
// box texts, each into the chat log, and all of them as one uncut ticker entry. LbProp comes to the
// front each time.
void ShowPropCoins(std::int16_t step);

}  // namespace morvast
