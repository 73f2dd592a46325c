// The tile in the centre.
#include "operations/centre_tile.h"

#include "ground/data.h"
#include "ground/general_tiles.h"
#include "ground/main_form.h"
#include "table/hand_order.h"
#include "table/scale.h"
#include "table/seat_records.h"
#include "table/tile_codes.h"
#include "table/tile_sizes.h"

namespace morvast {

namespace {

// Slot(k) := Slot(k + 1) from the discarded slot up; each moved picture goes to its slot's place.
void CloseGap(SeatInfo& seat, long slot) {
  // HandNum must still count the discarded tile: with HandStart 1 and HandNum 14 the last step is
  // k = 13, which reads slot 14.
  for (long k = slot; k <= seat.HandStart + seat.HandNum - 2; ++k) {
    seat.Slot(k) = seat.Slot(k + 1);
    const std::int16_t image = seat.Slot(k).Image;
    // A negative image number names no picture to move.
    if (image >= 0) MainForm->MJ_Image(image).Move(seat.HandX + k * tileW(0), seat.HandY);
  }
}

}  // namespace

void PutInCentre(ui::Image& image, std::int16_t width, std::int16_t height) {
  const double w = image.Width;
  const double h = image.Height;
  image.Move((kTableWidth * double{scaleX} - w) / 2, (kTableHeight * double{scaleY} - h) / 2, width,
             height);
}

void ShowOwnDiscard(long slot) {
  SeatInfo& seat = custom(0);
  // Read before CloseGap overwrites the slot.
  const std::int16_t image = seat.Slot(slot).Image;
  PutTileSize(kStandardTileSizes, 0);
  SetTilePicture(image, LyingFace(TileView::FaceUp, seat.Slot(slot).Tile));
  outImage = image;
  outSeat = 0;
  ui::Image& tile = MainForm->MJ_Image(image);
  PutInCentre(tile, tileW(0), tileH(0));
  tile.ZOrder(1);
  // The hand sizes go back before CloseGap, which spaces the moved pictures by tileW(0).
  PutTileSize(kHandTileSizes, 0);
  CloseGap(seat, slot);
  SortHand(0, static_cast<std::int16_t>(seat.HandNum - 1));
  // Lowered last, because CloseGap needs the old count and SortHand is given the new one as
  // HandNum - 1.
  --seat.HandNum;
}

}  // namespace morvast
