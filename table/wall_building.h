// The walls rising at a hand start, the turned-up tile, and the wall's end sliding along its side
// (the opening at the wild tile, the kong shifts).
#pragma once

#include <cstdint>

namespace morvast {

// Builds the walls up with the shuffle sound: the lying backs loaded into stack 0 of each side and
// shared by the other stacks, which appear in 16 steps of 10 ms whose waits process events; then
// the hand's kong record and counters cleared, GM_HANDSTART posted to the lobby (nothing when its
// window is missing) and fanPaiMoved cleared. When the table is left or seated anew inside a wait
// (tableGeneration changed) it stops there. Any other run-time error restores the lobby's window
// and ends the program (ExitCode::DispatchError).
void BuildWall();

// Turns the wall image at `place` face up with fanPai's face in its side's view. A fanPai that is
// no tile leaves it face down. Errors as BuildWall.
void ShowFanTile(std::int16_t place);

// Moves `count` images from `start` down (each index modulo 136) two stacks along `side`, towards
// the higher places, and repairs the stacking order of that side. Errors reach the caller.
void ShiftWall(int side, int count, int start);

// Lays the turned-up tile MJ_Image(place) on top of the stack at wallTail: the standard size of
// wallTail's side (scaled, not rounded), 22, 20, 16 or 20 unscaled pixels above MJ_Image(wallTail),
// fanPai's face in that side's view (its lying back when fanPai is no tile), in front and shown.
// Errors as BuildWall.
void MoveFanTile(std::int16_t place);

}  // namespace morvast
