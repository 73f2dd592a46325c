// The deal and the draws: tile pictures taken from the wall into a seat's hand.
#pragma once

#include <array>
#include <cstdint>

namespace morvast {

using DrawnTiles = std::array<std::int16_t, 4>;

// Gives the seat of seatCode `count` tiles (4: a deal packet, the own codes in tiles; 1: a single
// draw, the own code in tiles[3]) after filing the tile in the centre. They come from the wall
// front, or for a single draw after a kong (normalDraw 0) from the wall end; other seats show
// standing backs, the own seat its faces (the back for a code that is no tile). A tile that would
// go past slot 17 is not placed. The fifth single draw ends the deal (dealState 1); the own hand,
// once complete during the deal, stands face down for a blocking second and is then sorted. On
// return normalDraw is -1, outClaimed 0 and tileW/tileH hold the hand sizes. Errors reach the
// caller.
void DrawTiles(std::uint8_t seatCode, std::int16_t count, const DrawnTiles& tiles);

}  // namespace morvast
