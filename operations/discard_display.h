// The display of a discard the server announces: the discarder's voice (or the 铲 clip with its
// bubble) and the tile face up in the centre of the table.
#pragma once

#include <cstdint>

namespace morvast {

// Announces `tile` (a TileCode as sent; one that is no tile shows the lying back) discarded by the
// seat of seatCode: outTile and outSeat are set, chanOut is read and cleared. Another seat's last
// concealed tile becomes outImage, centred, and its HandNum drops by one; a seat without one moves
// nothing and leaves outImage -1. An own discard the client did not show itself is shown from the
// last own concealed slot holding the tile (outImage -1 when none does). Every step passes over
// its errors.
void ShowDiscard(std::uint8_t seatCode, std::int16_t tile);

}  // namespace morvast
