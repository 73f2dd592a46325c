// The seats of a table restore.
#include "operations/restore_seats.h"

#include <vector>

#include "ground/data.h"
#include "ground/general_tiles.h"
#include "ground/main_form.h"
#include "operations/announced_tiles.h"
#include "operations/meld_aside.h"
#include "operations/other_melds.h"
#include "operations/own_melds.h"
#include "table/hand_order.h"
#include "table/meld_split.h"
#include "table/seat_records.h"
#include "table/tile_codes.h"
#include "table/tile_sizes.h"

namespace morvast {

namespace {

constexpr double kColumnStep = 18;  // plain pixels between the tiles of a column
constexpr double kSideStep = 5;     // plain pixels a side seat's tile stands left of the one before
constexpr double kOverlap = 17;     // plain pixels a side seat's meld tile overlaps the one before
constexpr double kLeftMeldX = 10;   // plain pixels the left seat's melds stand right of its slots
constexpr double kRightColumnX = 15;  // the right seat's second column stands left of its HandX

struct Place {
  double left;
  double top;
};

TileView View(std::uint8_t pos) { return static_cast<TileView>(pos); }
ui::Image& Picture(std::int16_t image) { return MainForm->MJ_Image(image); }

void PlaceTile(std::uint8_t pos, std::int16_t image, Place place) {
  Picture(image).Move(place.left, place.top, tileW(pos), tileH(pos));
}

// The n-th tile of the second column (tiles equal to dealState).
Place SecondColumnPlace(std::uint8_t pos, int n) {
  const SeatInfo& seat = custom(pos);
  const double up = kColumnStep * n;
  switch (pos) {
    case 0:
      return {seat.HandX + tileW(0) - 2.0, seat.HandY - up};
    case 1:
      return {seat.HandX - kSideStep, seat.HandY + tileH(1) - kOverlap - up};
    case 2:
      return {static_cast<double>(seat.HandX - tileW(2)), seat.HandY - up};
    default:
      return {seat.HandX - kRightColumnX, seat.HandY - tileH(3) + kOverlap - up};
  }
}

void LaySecondColumn(std::uint8_t pos, std::int16_t tile, RestoreImages& images) {
  SeatInfo& seat = custom(pos);
  const std::int16_t n = seat.ExtraHunNum;
  if (n >= kAsideColumnRoom) return;
  const std::int16_t image = images.TakeHeld();
  if (image < 0) return;
  PlaceTile(pos, image, SecondColumnPlace(pos, n));
  SetTilePicture(image, StandingFace(View(pos), tile));
  Picture(image).ZOrder(pos == 1 ? 1 : 0);
  extraRow(pos, n + kAsideColumnRoom) = image;
  ++seat.ExtraHunNum;
}

void LayFirstColumn(std::uint8_t pos, RestoreImages& images) {
  if (custom(pos).ExtraZhongNum >= kAsideColumnRoom) return;
  const std::int16_t image = images.TakeHeld();
  if (image < 0) return;
  Picture(image).Width = tileW(pos);
  Picture(image).Height = tileH(pos);
  LayAside(pos, image, kRedDragon);
}

// The laid-out tiles that go to neither column, in frame order.
std::vector<std::int16_t> LayColumns(std::uint8_t pos, const std::vector<std::int16_t>& laidOut,
                                     RestoreImages& images) {
  std::vector<std::int16_t> melds;
  for (std::int16_t tile : laidOut) {
    if (tile == kRedDragon)
      LayFirstColumn(pos, images);
    else if (tile == dealState)
      LaySecondColumn(pos, tile, images);
    else
      melds.push_back(tile);
  }
  return melds;
}

// Slot s of another seat's melds; m = s + 2 is MeldEnd before its tile.
Place OtherMeldPlace(std::uint8_t pos, long s) {
  const SeatInfo& seat = custom(pos);
  const double m = static_cast<double>(s) + 2;
  switch (pos) {
    case 1:
      return {seat.HandX - kSideStep * m + kLeftMeldX, seat.HandY + s * (tileH(1) - kOverlap)};
    case 2:
      return {seat.HandX - static_cast<double>(s) * tileW(2), static_cast<double>(seat.HandY)};
    default:
      return {seat.HandX - kSideStep * m, seat.HandY - s * (tileH(3) - kOverlap)};
  }
}

void LayMeldTile(std::uint8_t pos, std::int16_t image, long s, std::int16_t tile) {
  const SeatInfo& seat = custom(pos);
  if (pos == 0)
    PlaceTile(pos, image, {OwnMeldLeft(s), static_cast<double>(seat.HandY)});
  else
    PlaceTile(pos, image, OtherMeldPlace(pos, s));
  SetTilePicture(image, StandingFace(View(pos), tile));
  if (pos != 2) Picture(image).ZOrder(pos == 3 ? 1 : 0);
}

// A kong's fourth tile on the image `below`: the own seat's 18 x scaleY above the hand line, the
// others' 17 plain pixels above `below`.
void LayOnTop(std::uint8_t pos, std::int16_t image, std::int16_t below, std::int16_t tile) {
  const ui::Image& base = Picture(below);
  const double top = pos == 0 ? custom(0).HandY - OwnKongLift() : base.Top - kOverlap;
  PlaceTile(pos, image, {base.Left, top});
  SetTilePicture(image, StandingFace(View(pos), tile));
  Picture(image).ZOrder(0);
}

void LayMelds(std::uint8_t pos, std::vector<std::int16_t> tiles, RestoreImages& images) {
  SortTileCodes(tiles, static_cast<std::uint8_t>(tiles.size()));
  SeatInfo& seat = custom(pos);
  std::vector<std::int16_t> laid;  // the image of each tile in laying order, -1 when not shown
  for (const LaidTile& tile : LaidOutOrder(tiles)) {
    const std::int16_t below = laid.size() >= 2 ? laid[laid.size() - 2] : -1;
    const long s = seat.MeldEnd - 2;
    const bool room = tile.onTop ? below >= 0 : SlotArray::InRange(s);
    const std::int16_t image = room ? images.TakeHeld() : -1;
    laid.push_back(image);
    if (image < 0) continue;
    if (tile.onTop) {
      LayOnTop(pos, image, below, tile.tile);
      continue;
    }
    SlotInfo& slot = seat.Slot(s);
    slot.Image = image;
    slot.Tile = tile.tile;
    if (tile.peng) slot.State = SlotPeng;
    LayMeldTile(pos, image, s, tile.tile);
    ++seat.MeldEnd;
    ++seat.HandStart;
  }
}

// Concealed slot s of the seat (the side seats step down by half a tile's width).
Place ConcealedPlace(std::uint8_t pos, long s) {
  const SeatInfo& seat = custom(pos);
  const double k = static_cast<double>(s);
  switch (pos) {
    case 0:
      return {seat.HandX + k * tileW(0), static_cast<double>(seat.HandY)};
    case 1:
      return {seat.HandX - kSideStep * k, seat.HandY + k * tileW(1) / 2};
    case 2:
      return {seat.HandX - k * tileW(2), static_cast<double>(seat.HandY)};
    default:
      return {seat.HandX - kSideStep * (k + 1), seat.HandY - (k + 1) * tileW(3) / 2};
  }
}

void LayConcealed(std::uint8_t pos, const std::vector<std::int16_t>& tiles, RestoreImages& images) {
  PutTileSize(kHandTileSizes, pos);
  SeatInfo& seat = custom(pos);
  for (std::int16_t tile : tiles) {
    const long s = long{seat.HandStart} + seat.HandNum;
    if (!SlotArray::InRange(s)) return;
    const std::int16_t image = images.TakeHeld();
    if (image < 0) return;
    ++seat.HandNum;
    seat.Slot(s).Image = image;
    seat.Slot(s).Tile = tile;
    PlaceTile(pos, image, ConcealedPlace(pos, s));
    SetTilePicture(image,
                   pos == 0 ? StandingFace(TileView::OwnHand, tile) : StandingBack(View(pos)));
    if (pos == 1 || pos == 3) Picture(image).ZOrder(pos == 1 ? 0 : 1);
  }
}

void BringToFront(std::uint8_t pos, long first, long last) {
  for (long row = first; row <= last; ++row) Picture(extraRow(pos, row)).ZOrder(0);
}

// The side seats' concealed tiles as after a meld in play, then their columns over them.
void RepairColumns(std::uint8_t pos) {
  RepairStacking(pos, 0);
  const SeatInfo& seat = custom(pos);
  const long hun = seat.ExtraHunNum;
  if (pos == 1 && hun > 1) BringToFront(pos, kAsideColumnRoom + 1, kAsideColumnRoom + hun - 1);
  if (pos != 3) return;
  BringToFront(pos, kAsideColumnRoom, kAsideColumnRoom + hun - 1);
  BringToFront(pos, 0, seat.ExtraZhongNum - 1);
}

}  // namespace

void LayOutRestoredSeat(std::uint8_t pos, const RestoreSeatFrame& frame, RestoreImages& images) {
  PutTileSize(kMeldTileSizes, pos);
  LayMelds(pos, LayColumns(pos, frame.laidOut, images), images);
  LayConcealed(pos, frame.concealed, images);
  RepairColumns(pos);
}

}  // namespace morvast
