// The names row of the hand's score sheet: the colour of each player's name by RelPos (VB colour
// numbers), which the Score window shows. The settlement completes the sheet around it.
#pragma once

#include "platform/ui/color.h"
#include "platform/vb/vb_array.h"

namespace morvast {

inline constexpr ui::Color kNameColor = ui::RGB(255, 255, 128);  // light yellow, before a win
inline constexpr ui::Color kWinnerNameColor = 0xFF;              // red
inline constexpr ui::Color kLoserNameColor = 0xFF00;             // green

extern vb::VbArray<ui::Color, 0, 3> sheetNameColor;

// The winner's name red, the three others green, shown on Score.ID(0..3) (loading Score hidden
// when it is not loaded).
void MarkSheetWinner(long rel);

}  // namespace morvast
