// The procedure of the module General that draws a tile picture.
#pragma once

#include <cstdint>

namespace morvast {

// Hides MJ_Image(imageIndex), loads the tile picture ResTile(picIndex) (a TilePic, 0..179) into it
// and shows it again, also when the load failed (the old picture then stays). An index outside
// MJ_Image or outside 0..179 raises run-time error 9 to the caller before anything changes.
void SetTilePicture(int16_t imageIndex, int16_t picIndex);

}  // namespace morvast
