// The current size of one tile in each seat's view, by RelPos, in scaled pixels. It serves as the
// size of a tile image and as the step between neighbouring tiles; every layout puts its size set
// in before it places tiles of that kind.
#pragma once

#include <array>
#include <cstdint>

#include "platform/vb/vb_array.h"

namespace morvast {

extern vb::VbArray<std::int16_t, 0, 3> tileW;
extern vb::VbArray<std::int16_t, 0, 3> tileH;

// A size set in design pixels, by RelPos.
struct TileSizeSet {
  std::array<int, 4> width;
  std::array<int, 4> height;
};

// The centre and river set the table resets put in.
inline constexpr TileSizeSet kStandardTileSizes{{36, 48, 30, 48}, {50, 35, 36, 35}};
// The standing hands.
inline constexpr TileSizeSet kHandTileSizes{{48, 35, 36, 35}, {78, 66, 50, 66}};
// The melds the operation display lays out.
inline constexpr TileSizeSet kMeldTileSizes{{45, 45, 34, 45}, {60, 35, 40, 35}};
// The hands laid face up at the showdown.
inline constexpr TileSizeSet kShowdownTileSizes{{48, 45, 36, 45}, {60, 35, 39, 35}};

// Puts a set into tileW and tileH: widths times scaleX, heights times scaleY, each rounded to the
// nearest integer with halves to even.
void PutTileSizes(const TileSizeSet& set);
// The same for the one seat at `pos` (RelPos 0..3).
void PutTileSize(const TileSizeSet& set, long pos);

}  // namespace morvast
