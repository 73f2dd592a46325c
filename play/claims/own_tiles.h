// The mouse on the own hand and on the table: the hover of an own concealed tile, the click that
// discards it, and the table click that closes the floating windows and passes on a right click.
#pragma once

#include <cstdint>

namespace morvast {

// The pointer over MJ_Image(index). Once Ready was pressed (anNiuPressed(2)), an own concealed
// tile not below its raised place gets the pointing hand; a tile at the hand line is raised by 10
// pixels (unscaled) after every raised own tile went back down. Any other picture gets the default
// pointer. In every case a dealer-raise button that shows its hover picture gets its normal one.
void MJ_Image_MouseMove(std::int16_t index);

// A press of any button on MJ_Image(index): hides huifu and Talk; while logged in, the countdown
// not run out and the server waiting for the own discard (mayDiscard and a hand of 3n + 2), a
// press on an own concealed tile discards it: the countdown stopped, the pass first when the offer
// is unanswered, the claim buttons taken down, command 2 with the tile, the tile shown in the
// centre by the client itself and the hand closed up and sorted, the tip hidden.
void MJ_Image_MouseDown(std::int16_t index);

// A press on the table surface: hides Score, Hero, huifu and Talk; a right click (button 2) with
// the pass offered and unanswered clicks the pass button.
void Pic1_MouseDown(std::int16_t button);

}  // namespace morvast
