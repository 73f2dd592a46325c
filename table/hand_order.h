// The table's order of a hand: every copy of fanPai first, then every copy of hunPai, then the
// other tiles by suit (筒, 万, 条, the honours) and by rank within a suit. A code 0 (no tile)
// sorts after every tile; any other code that is no tile sorts by the same key.
#pragma once

#include <cstdint>
#include <span>

namespace morvast {

// Whether code a comes before code b: higher suit bits first, then lower rank.
bool TileBefore(std::int16_t a, std::int16_t b);

// Puts the concealed tiles of the seat at `position` (RelPos), the slots HandStart .. HandStart +
// count - 1, into the table's order and counts FanNum and HunNum among them. Only the slots' tile
// codes move; each image stays where it stands and gets its slot's new face (the own seat's large
// standing faces, the others' faces of their view, a standing back for a code that is no tile); a
// slot without an image has no face to get.
// Once the deal is over (dealState 1 or more) only the own slots whose code changed are redrawn.
// count is bounded to the slots that exist (18 - HandStart); fanPai equal to hunPai counts its
// copies once, in front, for both. Run-time errors reach the caller.
void ArrangeHand(std::uint8_t position, std::int16_t count);

// Module General's name for ArrangeHand: puts the concealed tiles of a seat into the table's order
// and redraws them.
void SortHand(std::uint8_t position, std::int16_t count);

// Flag: one of the own concealed slots, custom(0).Slot(HandStart .. HandStart + HandNum - 1), shows
// the image. Slots outside 0..17 are never looked at, whatever HandStart and HandNum hold.
std::int16_t IsHandImage(std::int16_t imageIndex);

// The first such slot, or -1.
std::int16_t FindHandSlot(std::int16_t imageIndex);

// Sorts codes(0 .. n - 1) in place by the suit and rank order (no tile moved to the front); n is
// bounded by the array.
void SortTileCodes(std::span<std::int16_t> codes, std::uint8_t n);

}  // namespace morvast
