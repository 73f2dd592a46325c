#include "table/tile_sizes.h"

#include "platform/vb/numbers.h"
#include "table/scale.h"

namespace morvast {

vb::VbArray<std::int16_t, 0, 3> tileW;
vb::VbArray<std::int16_t, 0, 3> tileH;

void PutTileSizes(const TileSizeSet& set) {
  for (long pos = 0; pos <= 3; ++pos) {
    const auto index = static_cast<std::size_t>(pos);
    tileW(pos) = vb::ToInteger(set.width[index] * static_cast<double>(scaleX));
    tileH(pos) = vb::ToInteger(set.height[index] * static_cast<double>(scaleY));
  }
}

}  // namespace morvast
