/*
 * Brings the table to the state before a hand. The scale is set first, because scale_ is declared
 * ahead of the session and so is constructed before it; the constructor's body then seats the
 * players, clears the table and resets it, in that order.
 */
#include "testkit/session/play_table.h"

#include <ostream>

#include "ground/data.h"
#include "ground/main_form.h"
#include "platform/vbtime/clock.h"
#include "play/hand_resets.h"
#include "table/scale.h"
#include "table/seat_records.h"

namespace morvast::testing {

void PrintTo(const Box& b, std::ostream* out) {
  *out << b.left << ", " << b.top << ", " << b.width << " x " << b.height;
}

Box BoxOf(const ui::Image& image) { return {image.Left, image.Top, image.Width, image.Height}; }

ui::Image& Tile(int place) { return MainForm->MJ_Image(place); }

TableScale::TableScale(float scale) { scaleX = scaleY = scale; }

void SeatAtCodeFour() {
  const std::uint8_t seats[] = {4, 2, 1, 8};
  for (long pos = 0; pos <= 3; ++pos) custom(pos).Seat = seats[pos];
  // -1 is Visual Basic's True.
  loggedIn = -1;
}

PlayTable::PlayTable(float scale) : scale_(scale) {
  vbtime::SetTimeScaleForTests(20);
  SeatAtCodeFour();
  ClearTable();
  SetInit();
  ResetTable();
}

}  // namespace morvast::testing
