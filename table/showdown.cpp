// The showdown of all hands.
#include "table/showdown.h"

#include <algorithm>

#include "ground/data.h"
#include "ground/general_tiles.h"
#include "ground/main_form.h"
#include "table/hand_order.h"
#include "table/scale.h"
#include "table/seat_pos.h"
#include "table/seat_records.h"
#include "table/tile_codes.h"
#include "table/tile_sizes.h"

namespace morvast {

namespace {

constexpr int kRows = 18;
constexpr double kBesideX = 5;   // design pixels between the hand and the tile beside it
constexpr double kBesideY = 13;  // design pixels the tile beside a side hand overlaps it

// Adds up to four tiles to a seat's revealed row, the last value first: {a, b, c, 0} stores c, b,
// a. HandNum counts the tiles still to come, so a hand of 13 takes calls with 4, 4, 4 and 1 tiles
// and ends at 0.
void Reveal(std::uint8_t t, const std::array<std::int16_t, 4>& values) {
  SeatInfo& seat = custom(t);
  // Continues at the first free column, behind the tiles of earlier calls.
  int j = RevealedCount(t);
  for (int k = 0; k <= 3 && seat.HandNum > 0; ++k) {
    const std::int16_t tile = values.at(static_cast<std::size_t>(3 - k));
    if (tile == 0) continue;
    const long slot = long{seat.HandStart} + j;
    if (j >= kRows || !SlotArray::InRange(slot)) {
      // No row or slot is left: the seat's other tiles are dropped, so the table is laid out.
      seat.HandNum = 0;
      return;
    }
    revealedTiles(t, j) = tile;
    // The slot gets the tile too, because sorting and drawing later work from the slots.
    seat.Slot(slot).Tile = tile;
    --seat.HandNum;
    ++j;
  }
}

void ShowOwnFaces() {
  const SeatInfo& seat = custom(0);
  const SlotRange range = ConcealedSlots(seat);
  for (long k = range.first; k <= range.last; ++k)
    if (seat.Slot(k).Image >= 0)
      SetTilePicture(seat.Slot(k).Image, StandingFace(TileView::FaceUp, seat.Slot(k).Tile));
}

// The centre tile beside a winner's hand that is one tile short.
void PutBeside(std::uint8_t k, const ui::Image& last) {
  const SeatInfo& seat = custom(k);
  const double sx = scaleX;
  const double sy = scaleY;
  SetTilePicture(outImage, StandingFace(static_cast<TileView>(k), outTile));
  ui::Image& beside = MainForm->MJ_Image(outImage);
  const int n = RevealedCount(k);
  switch (k) {
    case 1:
      beside.Move(last.Left - kBesideX * sx, last.Top + tileH(1) - kBesideY * sy, tileW(1),
                  tileH(1));
      // ZOrder 0 brings the tile to the front, where it overlaps the end of the hand; the
      // right-hand seat below uses 1 to put it behind.
      beside.ZOrder(0);
      break;
    case 2:
      // The opposite hand runs leftwards from HandX, so the tile's place is counted down from
      // there by slots.
      beside.Move(seat.HandX - static_cast<double>(tileW(2)) * (seat.HandStart + n) - kBesideX * sx,
                  seat.HandY, tileW(2), tileH(2));
      break;
    default:
      beside.Move(last.Left - kBesideX * sx, last.Top - tileH(3) + kBesideY * sy, tileW(3),
                  tileH(3));
      beside.ZOrder(1);
      break;
  }
}

void LayOutSeat(std::uint8_t k) {
  SeatInfo& seat = custom(k);
  // HandNum is used up by now, so the length comes from the revealed row, cut to the slots from
  // HandStart to 17.
  const int n = std::min<int>(RevealedCount(k), kSlotLast + 1 - seat.HandStart);
  if (n < 1) return;
  const bool winner = k == winnerPos;
  const long lastSlot = seat.HandStart + n - 1;
  // The winner's last tile is left out of the count given to SortHand, so it stays at the end of
  // the hand and gets its picture here.
  if (winner && seat.Slot(lastSlot).Image >= 0)
    SetTilePicture(seat.Slot(lastSlot).Image,
                   StandingFace(static_cast<TileView>(k), seat.Slot(lastSlot).Tile));
  SortHand(k, static_cast<std::int16_t>(winner ? n - 1 : n));
  for (long slot = seat.HandStart; slot <= lastSlot; ++slot) {
    if (seat.Slot(slot).Image < 0) continue;
    ui::Image& image = MainForm->MJ_Image(seat.Slot(slot).Image);
    image.Width = tileW(k);
    image.Height = tileH(k);
  }
  // A full winning hand holds 3m + 2 tiles. With n = 14 the remainder is 0 and nothing is added;
  // with n = 13 it is 2, and the centre tile completes the hand.
  if (winner && (n - 2) % 3 != 0 && outImage >= 0 && seat.Slot(lastSlot).Image >= 0)
    PutBeside(k, MainForm->MJ_Image(seat.Slot(lastSlot).Image));
}

}  // namespace

// A zero ends the row, so the rows have to be cleared before a new showdown and filled without
// gaps.
int RevealedCount(long pos) {
  for (int j = 0; j < kRows; ++j)
    if (revealedTiles(pos, j) == 0) return j;
  return kRows;
}

void ShowAllHands(std::uint8_t seatCode, const std::array<std::int16_t, 4>& values) {
  // Set before the own-seat return, so even a call for the own seat switches the tile sizes.
  PutTileSizes(kShowdownTileSizes);
  const std::uint8_t t = RelPosOf(seatCode);
  if (t == 0) return;
  Reveal(t, values);
  // Each call brings part of one hand; the table is laid out only by the call that leaves none of
  // the three other seats waiting for tiles.
  for (long k = 1; k <= 3; ++k)
    if (custom(k).HandNum > 0) return;
  ShowOwnFaces();
  for (std::uint8_t k = 1; k <= 3; ++k) LayOutSeat(k);
}

}  // namespace morvast
