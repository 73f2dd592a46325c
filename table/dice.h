// The dice of the hand start and of the wild tile, and their roll on the table.
#pragma once

#include <cstdint>

#include "platform/vb/vb_array.h"

namespace morvast {

// The dice RollDice shows: d0..d3 of the hand start, then e0, e1 of the wild tile in dice(0..1).
extern vb::VbArray<std::int16_t, 0, 3> dice;

// A die as the table uses it: 0 (and anything below) counts as 1, anything above 6 as 6.
std::int16_t ClampDie(int value);

// The rolling frames of one roll: 21 to 25, drawn from Rnd.
int RollingFrameCount();

// Rolls `rolls` (1 or 2) pairs of dice on the table with the dice sound: each roll shows 21 to 25
// random rolling frames 2 ms apart, then the faces of dice(0), dice(1) (the second roll: dice(2),
// dice(3)) for 0.6 s in which nothing runs; then both dice are hidden. Every die is clamped first
// (written back). The frames' waits process events: when the table is left or seated anew inside
// one (tableGeneration changed), the roll stops there and the dice are hidden.
void RollDice(vb::VbArray<std::int16_t, 0, 3>& values, std::int16_t rolls);

}  // namespace morvast
