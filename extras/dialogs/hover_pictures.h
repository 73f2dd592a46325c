// Hover pictures and tooltips of the table's picture buttons. A button keeps a flag while it shows
// its hover picture, so the picture is loaded once per hover; the pointer on the table surface (or,
// for the phrase buttons and Bank, on the location strip under them) brings the normal pictures
// back. The toolbar's flags are anNiuHover, the dealer-raise buttons' operZHover (module Data).
#pragma once

#include <cstdint>

#include "platform/ui/image.h"

namespace morvast {

// -1 while imgword1, imgword2 or Bank shows its hover picture.
extern std::int16_t word1Hover;
extern std::int16_t word2Hover;
extern std::int16_t bankHover;

// The resource id AnNiu(index) shows, normal or under the pointer: 0 and 1 ResButton(2i), 2
// ResButton(4) before the first start (handCount <= 0 and firstReady set) else ResButton(6), 3..8
// ResButton(2i + 2); the hover picture is the next entry.
QString AnNiuPicture(std::int16_t index, bool hover);

void AnNiu_MouseMove(std::int16_t index);
// Bank's hover picture; the flag is set only when the picture loaded, so a failure tries again.
void Bank_MouseMove();
void imgword1_MouseMove();
void imgword2_MouseMove();
// operZ(index)'s hover picture (operZ(0) by laZhuangCount 1 or 2, none for another count);
// operZHover := index + 1.
void operZ_MouseMove(std::int16_t index);
// The dealer-raise button that shows its hover picture (operZHover) gets its normal one (operZ(0)
// by laZhuangCount 1 or 2, no picture for another count); operZHover := 0.
void EndDealerButtonHover();
// imgword1, imgword2 and Bank, in this order, back to their normal pictures where flagged.
void imgLocation_MouseMove();
// The phrase buttons' flags cleared and their normal pictures back (also on leaving the table).
void EndPhraseButtonHover();

// The table surface: every toolbar button back to normal; with the Ready latch set, the first
// raised own tile the pointer (x, y in Pic1's pixels) is not over (the tile and the 10-pixel
// strip below it, strictly inside) lowered back to the hand line; the player card hidden; Bank and
// the dealer-raise buttons back to normal. The table window's wiring runs the title buttons' own
// step after it.
void Pic1_MouseMove(double x, double y);

// The doubling badges' tooltips while their rules are on: imgBeishu and lblDifen get
// "骰子加倍 ×" & lblDifen's caption, Imgwealth and lbwealth "财富加倍 ×" & lbwealth's caption.
void DiceDouble_MouseMove();
void Wealth_MouseMove();

}  // namespace morvast
