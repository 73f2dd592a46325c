// The kong choice: the kongs of the kinds the offer named (gangKind), sent at once when there is
// one, else shown as a column of tile pictures Gang(0..4) under half the turn time.
#pragma once

#include <cstdint>

namespace morvast {

// Looks for the options in this order, each kind only when its bit is in gangKind: added kongs
// (OpBuGang: for every own peng the first concealed slot holding its tile), the exposed kong
// (OpMingGang: the first three concealed tiles equal to outTile), concealed kongs (OpAnGang: every
// four equal concealed tiles). At most five options; option k's slot in gangChoice(k). One option:
// its voice ("38.wav" for a kong of the wild tile, else "03.wav"), the kong button hidden and its
// one reply. Otherwise (none too) the chooser opens beside the win button with the chooser
// countdown, whose expiry passes.
void ChooseGang();

// A click on Gang(index) (0..4), refused once the countdown ran out (answerState 3): the chooser
// and every claim button are hidden, then the option's kind is found from the hand around its
// slot (an added kong's tile stands alone, the others' side by side) and its reply goes out with
// "03.wav"; an option that fits no offered kind sends nothing. The countdown keeps running.
void Gang_Click(std::int16_t index);

}  // namespace morvast
