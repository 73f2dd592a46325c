// The own concealed tile under the pointer stands raised, kTileLift above the own hand line
// custom(0).HandY; the pointer moving on lowers it back to the line.
#pragma once

#include <vector>

namespace ui {
class Image;
}

namespace morvast {

inline constexpr double kTileLift = 10;  // pixels, not scaled

// The pictures of the own concealed tiles that stand raised, in slot order; a slot whose image is
// none of the 136 tile pictures MJ_Image(0..135) is passed over.
std::vector<ui::Image*> RaisedOwnTiles();

// The tile back on the own hand line.
void LowerToHandLine(ui::Image& tile);

}  // namespace morvast
