// One seat of a table restore laid out from its seat frame: the tiles laid aside in the two
// columns above the hand, the laid-out melds in the slots play gives them, and the concealed tiles
// (the own seat's face up, the others' standing backs). Each tile takes the next image of
// `images`; a tile with no image or no slot left is not shown. No handling of its own: failures
// reach the caller. On return tileW(pos) and tileH(pos) hold the hand size.
#pragma once

#include <cstdint>

#include "table/restore_images.h"
#include "table/restore_state.h"

namespace morvast {

// The seat at `pos` (RelPos) of a table just reset: a 红中 goes to the first column, a tile equal
// to dealState to the second (four each; a further one is not shown); the rest is sorted and
// split into melds, whose j-th slot-taking tile fills Slot(MeldEnd - 2 + j) (State 3 in pengs and
// kongs; a kong's fourth lies on its middle tile), MeldEnd and HandStart growing by the slots
// taken; the concealed tiles follow from HandStart. Then the side seats' stacking is repaired.
void LayOutRestoredSeat(std::uint8_t pos, const RestoreSeatFrame& frame, RestoreImages& images);

}  // namespace morvast
