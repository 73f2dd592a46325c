/*
 * Puts the shared table state into the middle of a hand and stages own claims, so that a test can
 * announce an operation and look at the result. The other seats' tiles go through the real draw,
 * while the own hand and the centre tile are written straight into slots, images and outTile. A
 * staged claim reads both, so DealOwn and PutInCentre come before it, and Announce comes last.
 * Staging copies hand tiles into the meld slots but leaves the hand as it was; taking them out is
 * the work of ShowOperation.
 */
#include "tests/operations/operation_table.h"

#include "ground/data.h"
#include "ground/general_tiles.h"
#include "ground/main_form.h"
#include "operations/draw_display.h"
#include "operations/operation_display.h"
#include "platform/vb/numbers.h"
#include "table/own_claim.h"
#include "table/scale.h"
#include "table/seat_records.h"
#include "table/tile_codes.h"
#include "table/tile_sizes.h"
#include "table/wall_cursors.h"

namespace morvast::testing {

namespace {

SlotInfo& Own(long k) { return custom(0).Slot(k); }
long MeldEnd() { return custom(0).MeldEnd; }

// The own MeldEnd is the last of the next meld's three slots: with 3 the copies go to slots 1 and
// 2, and to 3 when three are given. The copy brings the state of the hand slot with it, so the
// state is set afterwards.
void StageCopies(const std::vector<long>& from, std::int16_t state) {
  for (std::size_t j = 0; j < from.size(); ++j) {
    SlotInfo& staged = Own(MeldEnd() - 2 + static_cast<long>(j));
    staged = Own(from[j]);
    staged.State = state;
  }
}

void StageDiscard(std::int16_t state) { Own(MeldEnd()) = {state, outTile, outImage}; }

void Claim(std::int16_t op, std::int16_t t0, std::int16_t t1, std::int16_t t2) {
  ownClaim.operation = op;
  ownClaim.tiles(0) = t0;
  ownClaim.tiles(1) = t1;
  ownClaim.tiles(2) = t2;
}

}  // namespace

OperationTable::OperationTable(float scale) : PlayTable(scale) {
  dealState = 1;
  outImage = -1;
}

// Three draws of four and one single draw give each seat 13 tiles, 39 in all. They take images 0
// to 38, clear of the own images from 60 and the centre image 90.
void OperationTable::DealOthers() {
  wallHead = 0;
  for (std::uint8_t seat : {kRightSeat, kOppositeSeat, kLeftSeat}) {
    for (int r = 0; r < 3; ++r) DrawTiles(seat, 4, {});
    normalDraw = -1;
    dealState = -1;
    DrawTiles(seat, 1, {});
    dealState = 1;
  }
}

void OperationTable::DealOwn(const std::vector<std::int16_t>& tiles) {
  // The hand sizes must be set before the loop, which reads tileW and tileH for each image.
  PutTileSizes(kHandTileSizes);
  SeatInfo& own = custom(0);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const long k = 4 + static_cast<long>(i);
    const auto image = static_cast<std::int16_t>(kFirstOwnImage + i);
    own.Slot(k) = {SlotConcealed, tiles[i], image};
    MainForm->MJ_Image(image).Move(OwnLeft(k), own.HandY, tileW(0), tileH(0));
    SetTilePicture(image, StandingFace(TileView::OwnHand, tiles[i]));
  }
  own.HandNum = static_cast<std::int16_t>(tiles.size());
}

void OperationTable::PutInCentre(std::int16_t tile) {
  outTile = tile;
  // The same image serves every call, so a second call brings it back to the centre from wherever
  // a meld has laid it.
  outImage = kCentreImage;
  MainForm->MJ_Image(kCentreImage).Move(494, 351, 30, 36);
  SetTilePicture(kCentreImage, LyingFace(TileView::FaceUp, tile));
}

// The claim keeps slot order with the discard last, not rank order: slots holding 0x82 and 0x84
// with 0x83 in the centre give 0x82, 0x84, 0x83.
void OperationTable::StageChi(long a, long b) {
  StageCopies({a, b}, SlotChi);
  StageDiscard(SlotChi);
  chiChoice(0) = static_cast<std::int16_t>(a);
  chiChoice(1) = static_cast<std::int16_t>(b);
  Claim(4, Own(a).Tile, Own(b).Tile, outTile);
}

// The hand must hold two tiles of the centre's kind side by side, since the search ends at such a
// pair and nowhere else.
void OperationTable::StagePeng() {
  const SeatInfo& own = custom(0);
  long p = own.HandStart;
  while (!(Own(p).Tile == outTile && Own(p + 1).Tile == outTile)) ++p;
  StageCopies({p, p + 1}, SlotPeng);
  StageDiscard(SlotPeng);
  Claim(8, outTile, outTile, outTile);
}

// The three hand tiles fill the meld slots. The discard is the fourth and gets no slot.
void OperationTable::StageMingGang(long a) {
  StageCopies({a, a + 1, a + 2}, SlotMingGang);
  gangChoice(0) = static_cast<std::int16_t>(a);
  Claim(16, Own(a).Tile, Own(a).Tile, Own(a).Tile);
}

// Slot a + 3 must hold the fourth tile; it isn't staged.
void OperationTable::StageAnGang(long a) {
  StageCopies({a, a + 1, a + 2}, SlotAnGang);
  gangChoice(0) = static_cast<std::int16_t>(a);
  Claim(32, Own(a).Tile, Own(a).Tile, Own(a).Tile);
}

// One copy goes to the first meld slot, and the tile stands last in the claim, as in the
// announcement of operation 64.
void OperationTable::StageBuGang(long a) {
  StageCopies({a}, SlotBuGang);
  gangChoice(0) = static_cast<std::int16_t>(a);
  Claim(64, 0, 0, Own(a).Tile);
}

// The scaled width is made whole before it is multiplied, so neighbouring slots stand a whole
// number apart on the small table too, where 48 x 0.78125 is 37.5.
double OperationTable::OwnLeft(long k) {
  return custom(0).HandX + static_cast<double>(vb::ToInteger(48 * static_cast<double>(scaleX))) * k;
}

void Announce(std::int16_t op, std::uint8_t seat, std::int16_t t0, std::int16_t t1,
              std::int16_t t2) {
  ShowOperation(op, seat, {t0, t1, t2});
}

}  // namespace morvast::testing
