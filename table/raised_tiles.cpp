// The raised own tile.
#include "table/raised_tiles.h"

#include <cstdint>

#include "ground/main_form.h"
#include "table/seat_records.h"

namespace morvast {

namespace {

constexpr std::int16_t kLastTileImage = 135;

}  // namespace

std::vector<ui::Image*> RaisedOwnTiles() {
  const SeatInfo& seat = custom(0);
  const SlotRange hand = ConcealedSlots(seat);
  std::vector<ui::Image*> raised;
  for (long k = hand.first; k <= hand.last; ++k) {
    const std::int16_t image = seat.Slot(k).Image;
    if (image < 0 || image > kLastTileImage) continue;
    ui::Image& tile = MainForm->MJ_Image(image);
    // Only the position tells a raised tile, and the match is exact: with HandY 600 just a Top of
    // 590 counts.
    if (tile.Top == seat.HandY - kTileLift) raised.push_back(&tile);
  }
  return raised;
}

// Sets the line itself instead of adding kTileLift, so lowering a tile twice does no harm.
void LowerToHandLine(ui::Image& tile) { tile.Top = custom(0).HandY; }

}  // namespace morvast
