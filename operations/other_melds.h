// The melds of the other seats (rel 1 left, 2 opposite, 3 right): tile images taken from the
// seat's concealed row (and the claimed discard, outImage) into its meld slots, face up at the meld
// size in the seat's meld places. Every statement is passed over when it fails (an image of -1, a
// slot outside 0..17), so an announcement is shown as far as the others go. The meld size set is
// in tileW and tileH.
#pragma once

#include <cstdint>

#include "operations/announced_tiles.h"

namespace morvast {

// Chi, peng, the three kongs; any other operation lays nothing out.
void LayOutOtherMeld(std::uint8_t rel, std::int16_t op, const AnnouncedTiles& tiles);

// After any announcement for the left seat its concealed images come to the front, for the right
// seat they go to the back; after the left seat's added kong its 红中 column and the laid-aside
// tiles are restacked. Other seats: nothing.
void RepairStacking(std::uint8_t rel, std::int16_t op);

}  // namespace morvast
