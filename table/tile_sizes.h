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

// Puts a set into tileW and tileH: widths times scaleX, heights times scaleY, each rounded to the
// nearest integer with halves to even.
void PutTileSizes(const TileSizeSet& set);

}  // namespace morvast
