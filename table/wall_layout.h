// The four walls: 136 tile images, MJ_Image(WallPos), in 17 stacks of two per side. Side w =
// WallPos \ 34 (0 bottom, 1 left, 2 top, 3 right) holds the images 34w .. 34w + 33; stack
// k = (WallPos Mod 34) \ 2; the even place is the upper tile of its stack, the odd one the lower.
// Places are in pixels of Pic1: design pixels times scaleX (Left, Width) or scaleY (Top, Height).
#pragma once

#include <QPointF>

namespace morvast {

inline constexpr int kWallPlaces = 136;
inline constexpr int kSidePlaces = 34;

// The side of a place 0..135.
inline int WallSide(int place) { return place / kSidePlaces; }

// Gives every wall image its side's size from tileW and tileH (the standard set must be in),
// its wall place and the stacking order of a fresh wall: nearer stacks over farther ones, the
// bottom wall's first stacks over the right wall's near end, the top wall's first lower tiles
// under the left wall's far end. Visibility and pictures are left as they are.
void LayOutWalls();

// One stack step along a side towards the higher places, in pixels, for a tile of that width:
// the bottom and top walls step by the width, the left and right walls by (4, -15) and (4, 15)
// design pixels.
QPointF StackStep(int side, double width);

// The lower tile's offset below its upper tile in design pixels (22, 20, 16, 20 by side).
double LowerTileOffset(int side);

}  // namespace morvast
