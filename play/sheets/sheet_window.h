// What the two sheet windows, Hero and Score, share: their seat columns and the look of their
// lists.
#pragma once

#include "platform/ui/list_box.h"

namespace morvast {

// The seat columns, by RelPos.
inline constexpr int kSheetSeats = 4;

// A sheet's list placed (pixels), on light orange, in bold 宋体 of that size.
void PlaceSheetList(ui::ListBox& list, double left, double top, double width, double height,
                    double fontSize);

}  // namespace morvast
