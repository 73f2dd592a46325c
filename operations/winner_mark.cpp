// The winner mark.
#include "operations/winner_mark.h"

#include "ground/data.h"
#include "ground/general_tiles.h"
#include "ground/main_form.h"
#include "play/sheets/score_sheet.h"
#include "table/seat_records.h"
#include "table/tile_codes.h"
#include "table/tile_sizes.h"

namespace morvast {

namespace {

void PlaceWinningTile() {
  // Runs ahead of the early return, so tileW(0) and tileH(0) hold the hand size even when no tile
  // is placed.
  PutTileSize(kHandTileSizes, 0);
  const SeatInfo& own = custom(0);
  // With 14 tiles (14 - 2) % 3 is 0 and nothing moves; with 13 it is 2 and with a single tile -1,
  // so both go on.
  if (own.HandNum < 1 || (own.HandNum - 2) % 3 == 0 || outImage < 0) return;
  const ui::Image& last = MainForm->MJ_Image(own.Slot(own.HandStart + own.HandNum - 1).Image);
  MainForm->MJ_Image(outImage).Move(last.Left + tileW(0), own.HandY, tileW(0), tileH(0));
  SetTilePicture(outImage, StandingFace(TileView::FaceUp, outTile));
}

}  // namespace

void MarkWinner(std::uint8_t rel) {
  if (winnerPos >= 0) return;
  MarkSheetWinner(rel);
  winnerPos = rel;
  if (rel == 0) PlaceWinningTile();
}

}  // namespace morvast
