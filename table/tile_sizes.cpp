/*
 * Turns size sets in design pixels into the whole-pixel tile sizes shared through tileW and tileH;
 * a seat's values stay current until the next set put in overwrites them.
 */
#include "table/tile_sizes.h"

#include "platform/vb/numbers.h"
#include "table/scale.h"

namespace morvast {

vb::VbArray<std::int16_t, 0, 3> tileW;
vb::VbArray<std::int16_t, 0, 3> tileH;

void PutTileSize(const TileSizeSet& set, long pos) {
  const auto index = static_cast<std::size_t>(pos);
  tileW(pos) = vb::ToInteger(set.width.at(index) * static_cast<double>(scaleX));
  tileH(pos) = vb::ToInteger(set.height.at(index) * static_cast<double>(scaleY));
}

void PutTileSizes(const TileSizeSet& set) {
  for (long pos = 0; pos <= 3; ++pos) PutTileSize(set, pos);
}

}  // namespace morvast
