// The showdown: the other seats' concealed tiles as the server reveals them, and the table laid
// face up once every other hand is complete.
#pragma once

#include <array>
#include <cstdint>

namespace morvast {

// Keeps the revealed tiles of one frame for the seat of seatCode (values[3] first; a 0 is no tile
// and is neither kept nor counted), each in revealedTiles and in the seat's next slot, HandNum
// counting down; a tile past row or slot 17 ends the seat's tiles (HandNum 0, the rest dropped).
// When no other seat has a tile left to reveal, lays every hand face up: the own faces in place,
// the other hands sorted (the winner's last tile left at the end) at the showdown size, and beside
// a winner one tile short the centre tile. The showdown size set is in tileW/tileH on return.
// Errors reach the caller.
void ShowAllHands(std::uint8_t seatCode, const std::array<std::int16_t, 4>& values);

// The rows of revealedTiles(pos, ...) filled so far (0..18).
int RevealedCount(long pos);

}  // namespace morvast
