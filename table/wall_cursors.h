// The wall cursors, each a WallPos, and the rules by which the draws and kongs of a hand move them.
// The hand start sets wallHead and wallTail from the dice and keeps its wallHead in handStartHead,
// the wild tile sets fanPaiPos and wallShiftPos; the wall building clears fanPaiMoved; a table
// restore puts wallHead and wallTail back to the hand start's places and moves them on.
#pragma once

#include <cstdint>

namespace morvast {

extern std::int16_t wallHead;       // the next place drawn from the front of the wall
extern std::int16_t wallTail;       // the next place of a replacement draw, at the wall's end
extern std::int16_t fanPaiPos;      // the place of the turned-up tile fanPai
extern std::int16_t fanPaiMoved;    // -1 once a replacement draw has reached the turned-up tile
extern std::int16_t wallShiftPos;   // the stack of the wall's end the next kong shift moves
extern std::int16_t handStartHead;  // wallHead as the last hand start opened the wall; 0 before one

// A place taken modulo 136 into 0..135, also for a negative number.
std::int16_t WallPlace(int place);

// A front draw: returns wallHead, which steps to the next place (135 goes on to 0).
std::int16_t FrontDraw();

// The place a replacement draw takes after the one at `tail`: from an upper tile the lower tile of
// its stack, from a lower tile the upper tile of the stack before. Stepping onto the turned-up tile
// fanPaiPos skips it to the tile under it and sets `passedTurned`.
std::int16_t NextTailPlace(std::int16_t tail, bool& passedTurned);

// A replacement draw: returns wallTail, which steps from an upper tile to the lower tile of its
// stack and from a lower tile to the upper tile of the stack before. Stepping onto the turned-up
// tile skips it to the tile under it and sets fanPaiMoved; from then on the turned-up tile is laid
// onto the stack at the new wallTail after every replacement draw (MoveFanTile).
std::int16_t ReplacementDraw();

// The kong shift of the wall's end: the whole stack at wallShiftPos (its lower tile wallShiftPos
// Or 1 and the upper tile above it) slides two stacks along its side across the opening; then
// wallShiftPos steps back by one stack. The operation display calls it at every second kong.
void KongShift();

}  // namespace morvast
