// The deal and draw display.
#include "operations/draw_display.h"

#include "ground/data.h"
#include "ground/general_tiles.h"
#include "ground/general_waits.h"
#include "ground/main_form.h"
#include "operations/discard_rows.h"
#include "table/hand_order.h"
#include "table/scale.h"
#include "table/seat_pos.h"
#include "table/seat_records.h"
#include "table/tile_codes.h"
#include "table/tile_sizes.h"
#include "table/wall_cursors.h"

namespace morvast {

namespace {

// Moves tiles from the wall into a hand, for deal packets as well as single draws. DrawTiles first
// files the centre tile, then sets the hand sizes the placing code reads, and passes on to DrawOwn
// or DrawOther. Both find the slot with NextSlot, take a picture from the wall and count it in
// FillSlot. The shared dealState and normalDraw decide where a tile stands and which wall end it
// comes from, so they change only after the draw is laid out.
constexpr std::int16_t kDealEndDraws = 5;
constexpr std::int16_t kFullHand = 14;
constexpr double kApart = 10;        // design pixels a drawn tile of another seat stands apart
constexpr float kFaceDownPause = 1;  // seconds the complete own hand stands face down

struct Place {
  double left;
  double top;
};

// Slot k of another seat's hand line, and its place apart.
Place HandPlace(std::uint8_t p, long k, bool apart) {
  const SeatInfo& seat = custom(p);
  const double w = tileW(p);
  const double sx = scaleX;
  const double sy = scaleY;
  switch (p) {
    case 1:
      return {seat.HandX - 5 * sx * k, seat.HandY + 0.5 * w * k + (apart ? kApart * sy : 0)};
    case 2:
      return {seat.HandX - w * k - (apart ? kApart * sx : 0), static_cast<double>(seat.HandY)};
    default:
      return {seat.HandX - 5 * sx * (k + 1),
              seat.HandY - 0.5 * w * (k + 1) - (apart ? kApart * sy : 0)};
  }
}

std::int16_t TakeFromWall(bool fromEnd) { return fromEnd ? ReplacementDraw() : FrontDraw(); }

// The next concealed slot of the seat, -1 when the hand has no slot left.
long NextSlot(const SeatInfo& seat) {
  // The concealed tiles are contiguous, so HandStart 4 with HandNum 10 fills slots 4 to 13 and
  // gives 14 here.
  const long k = long{seat.HandStart} + seat.HandNum;
  return SlotArray::InRange(k) ? k : -1;
}

void FillSlot(SeatInfo& seat, long k, std::int16_t image) {
  seat.Slot(k).Image = image;
  seat.Slot(k).State = SlotConcealed;
  ++seat.HandNum;
}

void DrawOther(std::uint8_t p, std::int16_t count, bool fromEnd) {
  SeatInfo& seat = custom(p);
  for (int n = 0; n < count; ++n) {
    const long k = NextSlot(seat);
    // Skips before TakeFromWall, so a tile without a slot does not move the wall cursor.
    if (k < 0) continue;
    // HandNum does not count this tile yet, hence the + 1: a single draw onto 13 tiles stands
    // apart even during the deal.
    const bool apart = fromEnd || (count == 1 && (dealState > 0 || seat.HandNum + 1 == kFullHand));
    const std::int16_t i = TakeFromWall(fromEnd);
    ui::Image& image = MainForm->MJ_Image(i);
    const Place place = HandPlace(p, k, apart);
    image.Move(place.left, place.top, tileW(p), tileH(p));
    SetTilePicture(i, StandingBack(static_cast<TileView>(p)));
    if (p != 2) image.ZOrder(p == 1 ? 0 : 1);
    FillSlot(seat, k, i);
  }
}

void PlaceOwn(long k, std::int16_t code, double offset, bool fromEnd) {
  SeatInfo& seat = custom(0);
  const std::int16_t i = TakeFromWall(fromEnd);
  seat.Slot(k).Tile = code;
  SetTilePicture(i, StandingFace(TileView::OwnHand, code));
  MainForm->MJ_Image(i).Move(seat.HandX + static_cast<double>(tileW(0)) * k + offset, seat.HandY,
                             tileW(0), tileH(0));
  FillSlot(seat, k, i);
}

// The tiles already held back in one closed line; after a wall-end draw they are sorted too.
void CloseOwnLine(bool fromEnd) {
  SeatInfo& seat = custom(0);
  const SlotRange held = ConcealedSlots(seat);
  for (long k = held.first; k <= held.last; ++k)
    if (seat.Slot(k).Image >= 0)
      MainForm->MJ_Image(seat.Slot(k).Image)
          .Move(seat.HandX + static_cast<double>(tileW(0)) * k, seat.HandY);
  if (fromEnd) SortHand(0, seat.HandNum);
}

// The complete own hand stands face down for a moment, then sorted face up.
void TurnOwnHand() {
  SeatInfo& seat = custom(0);
  const SlotRange held = ConcealedSlots(seat);
  for (long k = held.first; k <= held.last; ++k)
    if (seat.Slot(k).Image >= 0) SetTilePicture(seat.Slot(k).Image, StandingBack(TileView::FaceUp));
  SleepSeconds(kFaceDownPause);
  SortHand(0, seat.HandNum);
}

void DrawOwn(std::int16_t count, const DrawnTiles& tiles, bool fromEnd) {
  SeatInfo& seat = custom(0);
  // A packet places all four codes of the array, whatever count says, and closes no gap between
  // them.
  if (count != 1) {
    for (std::size_t j = 0; j < tiles.size(); ++j)
      if (const long k = NextSlot(seat); k >= 0) PlaceOwn(k, tiles.at(j), 0, false);
    return;
  }
  // Must come before NextSlot and PlaceOwn, so that only the tiles already held are closed up and
  // the new one stays half a width apart on their right.
  if (dealState > 0) CloseOwnLine(fromEnd);
  const double half = tileW(0) / 2.0;
  if (const long k = NextSlot(seat); k >= 0)
    PlaceOwn(k, tiles[3], fromEnd || dealState > 0 ? half : 0, fromEnd);
  // HandNum already includes the tile just placed. Thirteen tiles complete the hand when Zhuang is
  // 0; otherwise it takes fourteen.
  const bool complete = seat.HandNum == kFullHand || (seat.HandNum == 13 && seat.Zhuang == 0);
  if (dealState < 0 && complete) TurnOwnHand();
}

}  // namespace

void DrawTiles(std::uint8_t seatCode, std::int16_t count, const DrawnTiles& tiles) {
  // Has to run before outClaimed is cleared, because it reads that flag to leave a tile taken by a
  // kong unfiled.
  FileCentreTile(seatCode, count);
  outClaimed = 0;
  const std::uint8_t p = RelPosOf(seatCode);
  PutTileSizes(kHandTileSizes);
  const bool fromEnd = count == 1 && normalDraw == 0;
  if (p == 0)
    DrawOwn(count, tiles, fromEnd);
  else
    DrawOther(p, count, fromEnd);
  // Counts the single draws of all seats together. The fifth is itself still laid out with the old
  // dealState, since the change comes after the placing.
  if (count == 1 && drawCount < INT16_MAX && ++drawCount == kDealEndDraws) dealState = 1;
  // A wall-end draw therefore holds for one call; the next kong has to set normalDraw to 0 again.
  normalDraw = -1;
}

}  // namespace morvast
