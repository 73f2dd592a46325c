// Tile codes as the server sends them (one byte: the high nibble a suit bit, 1 honours, 2 条, 4 万,
// 8 筒; the low nibble the rank) and the pictures that show them. A code from a frame may be no
// tile at all; these never fail on one.
#pragma once

#include <cstdint>
#include <optional>

#include "ground/pictures.h"

namespace morvast {

// One suit bit and a rank of 1..9, for the honours 1..7.
bool IsTileCode(std::int16_t code);

// The face of the tile in a view (36 * view + 9 * SuitIndex + rank - 1); nullopt for a code that
// is no tile.
std::optional<std::int16_t> TileFace(TileView view, std::int16_t code);

// The backs of a view: a tile lying face down (walls) and one standing upright (hands).
std::int16_t LyingBack(TileView view);
std::int16_t StandingBack(TileView view);

// The face of the code in a view, or the view's back for a code that is no tile: standing in a
// hand, lying in the centre and the rivers.
std::int16_t StandingFace(TileView view, std::int16_t code);
std::int16_t LyingFace(TileView view, std::int16_t code);

}  // namespace morvast
