// Added-kong tiles without a peng.
#include "operations/meld_aside.h"

#include "ground/general_tiles.h"
#include "ground/main_form.h"
#include "operations/announced_tiles.h"
#include "table/seat_records.h"
#include "table/tile_codes.h"

namespace morvast {

namespace {

constexpr double kColumnStep = 18;    // plain pixels between the column's tiles
constexpr double kRightColumnX = 10;  // the right seat's column stands left of its HandX

}  // namespace

void LayAside(std::uint8_t rel, std::int16_t image, std::int16_t tile) {
  const auto view = static_cast<TileView>(rel);
  SeatInfo& seat = custom(rel);
  const std::int16_t n = seat.ExtraZhongNum;
  if (tile != kRedDragon || n < 0 || n >= kAsideColumnRoom) {
    SetTilePicture(image, StandingFace(view, tile));
    return;
  }
  ui::Image& picture = MainForm->MJ_Image(image);
  picture.Move(seat.HandX - (rel == 3 ? kRightColumnX : 0), seat.HandY - kColumnStep * n);
  SetTilePicture(image, StandingFace(view, tile));
  picture.ZOrder(rel == 1 && n == 0 ? 1 : 0);
  extraRow(rel, n) = image;
  ++seat.ExtraZhongNum;
}

}  // namespace morvast
