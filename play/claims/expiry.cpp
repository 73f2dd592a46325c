// The answer when time runs out.
#include "play/claims/expiry.h"

#include "ground/data.h"
#include "ground/general_tiles.h"
#include "ground/lobby_door.h"
#include "ground/main_form.h"
#include "ground/rings.h"
#include "operations/centre_tile.h"
#include "platform/vb/end_program.h"
#include "play/claims/controls.h"
#include "play/claims/replies.h"
#include "table/own_claim.h"
#include "table/seat_records.h"
#include "table/tile_codes.h"
#include "table/tile_sizes.h"

namespace morvast {

namespace {

// Answers for a player whose time ran out. TimeOutPlay runs Answer under EndOnError; Answer clears
// the controls, stops if a claim was already sent, passes if nothing was, and calls
// DiscardLastTile when the hand owes a discard. With HandStart 4 and HandNum 11 that tile is in
// slot 14, which is looked up before HandNum drops.
void DiscardLastTile() {
  SeatInfo& seat = custom(0);
  mayDiscard = 0;
  PutTileSize(kStandardTileSizes, 0);
  const SlotInfo last = seat.Slot(seat.HandStart + seat.HandNum - 1);
  SendDiscard(last.Tile);
  outImage = last.Image;
  outSeat = 0;
  SetTilePicture(last.Image, LyingFace(TileView::FaceUp, last.Tile));
  ui::Image& tile = MainForm->MJ_Image(last.Image);
  tile.Height = tileH(0);
  tile.Width = tileW(0);
  PutInCentre(tile, tileW(0), tileH(0));
  tile.ZOrder(1);
  --seat.HandNum;
  ownDiscardShown = -1;
}

void Answer() {
  for (long k = 0; k <= 4; ++k) TakeDownClaimButton(k);
  TakeDownChoosers();
  if (claimSent != 0) return;
  // The pass goes out before the discard, so the open offer is answered first.
  PassIfUnanswered();
  if ((custom(0).HandNum - 2) % 3 != 0) return;
  DiscardLastTile();
}

}  // namespace

void TimeOutPlay() { EndOnError(vb::ExitCode::TimeOutFailure, "TimeOutPlay", Answer); }

}  // namespace morvast
