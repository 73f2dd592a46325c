// The other seats' melds.
#include "operations/other_melds.h"

#include "ground/data.h"
#include "ground/general_tiles.h"
#include "ground/main_form.h"
#include "operations/meld_aside.h"
#include "platform/vb/guard.h"
#include "table/scale.h"
#include "table/seat_records.h"
#include "table/tile_codes.h"
#include "table/tile_sizes.h"
#include "wire/operate_codes.h"

namespace morvast {

namespace {

using vb::Step;

// Lays out the melds of the three other seats by moving slot records and then their pictures. Each
// seat keeps its hand at HandStart with HandNum tiles, while MeldEnd is the last slot of the next
// meld to be laid; LayOutClaim and LayOutKong advance both ends by three, and LayOutAddedKong only
// shortens the hand. Picture work sits in separate steps, so one failure does not stop the next,
// and the counters change outside them. The meld sizes must be in tileW and tileH beforehand, and
// RepairStacking runs once the meld is laid.
constexpr double kKongLift = 18;   // a kong's fourth tile above the middle one, times scaleY
constexpr double kAddedLift = 17;  // an added tile above the peng's middle one (left, right)

ui::Image& Picture(std::int16_t image) { return MainForm->MJ_Image(image); }
ui::Image& SlotPicture(const SeatInfo& seat, long s) { return Picture(seat.Slot(s).Image); }
TileView View(std::uint8_t rel) { return static_cast<TileView>(rel); }

struct Place {
  double left;
  double top;
};

// Slots are counted from HandX and HandY, and side tiles overlap. With tileH 50 and scale 1 the
// left seat's tiles lie 33 apart, so slot 2 stands 66 below HandY and 10 to the left of HandX.
Place MeldPlace(std::uint8_t rel, long s) {
  const SeatInfo& seat = custom(rel);
  const double sx = scaleX;
  const double sy = scaleY;
  switch (rel) {
    case 1:
      return {seat.HandX - 5 * sx * s, seat.HandY + s * (tileH(1) - 17 * sy)};
    case 2:
      return {seat.HandX - s * static_cast<double>(tileW(2)), static_cast<double>(seat.HandY)};
    default:
      return {seat.HandX - 5 * sx * s - 10 * sx, seat.HandY - s * (tileH(3) - 17 * sy)};
  }
}

// The left seat's meld tiles come to the front as placed, the right seat's go to the back.
void StackPlaced(std::uint8_t rel, ui::Image& picture) {
  if (rel != 2) picture.ZOrder(rel == 1 ? 0 : 1);
}

void ShowFace(std::uint8_t rel, std::int16_t image, std::int16_t tile) {
  SetTilePicture(image, StandingFace(View(rel), tile));
}

// The third concealed tile, moved behind the last one, stands apart from it.
void PlaceMovedTile(std::uint8_t rel) {
  const SeatInfo& seat = custom(rel);
  // Expects HandStart and HandNum as LayOutClaim leaves them, so that v is the slot the moved tile
  // was copied to.
  const long v = long{seat.HandStart} + seat.HandNum - 1;
  const double sx = scaleX;
  if (rel == 2) {
    Step([&] { SlotPicture(seat, v).Left = seat.HandX - (v + 1.3) * tileW(2); });
    return;
  }
  // Measured from the neighbour in half widths, downwards for the left seat and upwards for the
  // right: a width of 40 gives 26 pixels.
  const double drop = (rel == 1 ? 1.3 : -1.3) * tileW(rel) / 2;
  Step([&] { SlotPicture(seat, v).Left = SlotPicture(seat, v - 1).Left - 5 * sx; });
  Step([&] { SlotPicture(seat, v).Top = SlotPicture(seat, v - 1).Top + drop; });
}

void LayOutClaim(std::uint8_t rel, std::int16_t op, const AnnouncedTiles& tiles) {
  SeatInfo& seat = custom(rel);
  // The order protects slots that overlap. With HandStart 4, MeldEnd 4 and HandNum 13, slots 4 and
  // 5 are copied to 2 and 3 before slot 4 receives outImage, and slot 6 goes to 17, just past the
  // hand. The hand is then slots 7 to 17, eleven tiles.
  Step([&] { seat.Slot(seat.MeldEnd - 2) = seat.Slot(seat.HandStart); });
  Step([&] { seat.Slot(seat.MeldEnd - 1) = seat.Slot(seat.HandStart + 1); });
  Step([&] { seat.Slot(seat.MeldEnd).Image = outImage; });
  // Only a peng gets its state and codes written here; FindPeng needs both to match a later added
  // kong.
  if (op == OpPeng)
    for (long j = 0; j <= 2; ++j)
      Step([&] {
        SlotInfo& slot = seat.Slot(seat.MeldEnd - 2 + j);
        slot.State = SlotPeng;
        slot.Tile = tiles[static_cast<std::size_t>(j)];
      });
  Step([&] { seat.Slot(seat.HandStart + seat.HandNum) = seat.Slot(seat.HandStart + 2); });
  seat.HandNum -= 2;
  seat.HandStart += 3;
  for (long j = 0; j <= 2; ++j) {
    const long s = seat.MeldEnd - 2 + j;
    Step([&] { ShowFace(rel, seat.Slot(s).Image, tiles[static_cast<std::size_t>(j)]); });
    const Place place = MeldPlace(rel, s);
    Step([&] { SlotPicture(seat, s).Move(place.left, place.top, tileW(rel), tileH(rel)); });
    Step([&] { StackPlaced(rel, SlotPicture(seat, s)); });
  }
  // Advanced only after the loop, which still finds the new meld through the old MeldEnd.
  seat.MeldEnd += 3;
  PlaceMovedTile(rel);
}

void Resize(ui::Image& picture, std::uint8_t rel) {
  picture.Height = tileH(rel);
  picture.Width = tileW(rel);
}

// A kong's fourth tile, outImage, lies on the middle tile 18 pixels (scaled) higher, face up.
void LayFourthTile(std::uint8_t rel, std::int16_t tile) {
  const SeatInfo& seat = custom(rel);
  // Needs MeldEnd before it is advanced. The side seats copy the place of the middle tile, which
  // must therefore have been moved already; the opposite seat computes it from HandX.
  const long middle = seat.MeldEnd - 1;
  const double lift = kKongLift * scaleY;
  if (rel == 2) {
    Step([&] { Picture(outImage).Left = seat.HandX - middle * static_cast<double>(tileW(2)); });
    Step([&] { Picture(outImage).Top = seat.HandY - lift; });
  } else {
    Step([&] { Picture(outImage).Top = SlotPicture(seat, middle).Top - lift; });
    Step([&] { Picture(outImage).Left = SlotPicture(seat, middle).Left; });
    Step([&] { Picture(outImage).ZOrder(0); });
  }
  Step([&] { ShowFace(rel, outImage, tile); });
}

void LayOutKong(std::uint8_t rel, std::int16_t op, const AnnouncedTiles& tiles) {
  SeatInfo& seat = custom(rel);
  // Copies in reverse, so that no slot is overwritten before it is read when HandStart equals
  // MeldEnd: with both at 4, slot 4 stays, 5 goes to 3 and 6 goes to 2.
  for (long j = 0; j <= 2; ++j)
    Step([&] { seat.Slot(seat.MeldEnd - j) = seat.Slot(seat.HandStart + j); });
  // A concealed kong takes its fourth tile from the end of the hand; for an exposed one outImage
  // is already the discard in the centre.
  if (op == OpAnGang) Step([&] { outImage = seat.Slot(seat.HandStart + seat.HandNum - 1).Image; });
  Step([&] { Picture(outImage).ZOrder(0); });
  seat.HandNum -= 3;
  seat.HandStart += 3;
  for (long s = seat.MeldEnd - 2; s <= seat.MeldEnd; ++s)
    Step([&] { Resize(SlotPicture(seat, s), rel); });
  Step([&] { Resize(Picture(outImage), rel); });
  for (long j = 0; j <= 2; ++j) {
    const long s = seat.MeldEnd - 2 + j;
    const Place place = MeldPlace(rel, s);
    if (rel == 2) {
      Step([&] { SlotPicture(seat, s).Left = place.left; });
      Step([&] { SlotPicture(seat, s).Top = place.top; });
    } else {
      Step([&] { SlotPicture(seat, s).Top = place.top; });
      Step([&] { SlotPicture(seat, s).Left = place.left; });
      Step([&] { StackPlaced(rel, SlotPicture(seat, s)); });
    }
    Step([&] {
      const std::int16_t image = seat.Slot(s).Image;
      // The three tiles of a concealed kong lie on their faces, and only the fourth, laid on top
      // afterwards, shows what it is.
      if (op == OpAnGang)
        SetTilePicture(image, LyingBack(View(rel)));
      else
        ShowFace(rel, image, tiles[static_cast<std::size_t>(j)]);
    });
  }
  LayFourthTile(rel, tiles[2]);
  // HandStart + HandNum has stayed the same so far, so this drops the last slot, whose picture
  // became the fourth tile. A hand of 14 ends with 10, as does one of 13 after an exposed kong.
  if (op == OpAnGang) seat.HandNum -= 1;
  seat.MeldEnd += 3;
}

// The seat's peng of the tile among the melds laid in play (first slots 2, 5, 8, ...); -1 none.
long FindPeng(const SeatInfo& seat, std::int16_t tile) {
  // MeldEnd already belongs to the next meld, so the last one laid starts at MeldEnd - 5: with
  // MeldEnd 10 the slots tried are 2 and 5.
  for (long k = 2; k <= seat.MeldEnd - 5; k += 3)
    if (seat.Slot(k).Tile == tile && seat.Slot(k).State == SlotPeng) return k;
  return -1;
}

void LayOnPeng(std::uint8_t rel, long k, std::int16_t tile) {
  const SeatInfo& seat = custom(rel);
  const long middle = k + 1;
  const double sx = scaleX;
  const double sy = scaleY;
  ui::Image& added = Picture(outImage);
  switch (rel) {
    case 1:
      // For a peng at slot 2 the middle is 3; with tileH 50 and scale 1 the tile lies 3 * 33 - 17
      // = 82 below HandY.
      added.Move(seat.HandX - 5 * sx * middle,
                 seat.HandY + middle * (tileH(1) - kAddedLift * sy) - kAddedLift * sy);
      break;
    case 2:
      added.Move(seat.HandX - middle * static_cast<double>(tileW(2)), seat.HandY - kKongLift * sy);
      break;
    default:
      added.Move(SlotPicture(seat, middle).Left,
                 seat.HandY - middle * (tileH(3) - kAddedLift * sy) - kAddedLift * sy);
  }
  ShowFace(rel, outImage, tile);
}

void LayOutAddedKong(std::uint8_t rel, const AnnouncedTiles& tiles) {
  SeatInfo& seat = custom(rel);
  // The first slot of the next meld serves as a temporary place. MeldEnd is not advanced, so the
  // next chi, peng or kong writes over it.
  const long staged = seat.MeldEnd - 2;
  Step([&] { seat.Slot(staged) = seat.Slot(seat.HandStart + seat.HandNum - 1); });
  // Hidden while it is resized and placed; the last step shows it again, even when the placing
  // failed.
  Step([&] { SlotPicture(seat, staged).Visible = false; });
  Step([&] { outImage = seat.Slot(staged).Image; });
  outTile = tiles[2];
  seat.HandNum -= 1;
  Step([&] { Picture(outImage).ZOrder(0); });
  Step([&] { Resize(Picture(outImage), rel); });
  Step([&] {
    // Has to precede LayAside, which raises ExtraZhongNum; slot 0 thus keeps the first such tile,
    // and RestackLeftColumns tests it.
    if (tiles[2] == kRedDragon && seat.ExtraZhongNum == 0) seat.Slot(0) = seat.Slot(staged);
  });
  Step([&] {
    const long k = FindPeng(seat, tiles[2]);
    if (k >= 0)
      LayOnPeng(rel, k, tiles[2]);
    else
      LayAside(rel, outImage, tiles[2]);
  });
  Step([&] { Picture(outImage).Visible = true; });
}

void Restack(std::int16_t image, int position) {
  Step([&] { Picture(image).ZOrder(position); });
}

// The left seat's column of laid-aside tiles after its added kong.
void RestackLeftColumns() {
  const SeatInfo& seat = custom(1);
  if (seat.Slot(1).Image >= 0) Restack(seat.Slot(1).Image, 1);
  for (long i = 1; i < seat.ExtraHunNum; ++i) Step([&] { Restack(extraRow(1, i + 4), 0); });
  if (seat.Slot(0).Image < 0) return;
  // Sends all entries to the back first, then raises those from ExtraHunNum on. With ExtraHunNum 1
  // and ExtraZhongNum 3, entries 1 and 2 come forward again and entry 2 ends in front.
  for (long i = 0; i < seat.ExtraZhongNum; ++i) Step([&] { Restack(extraRow(1, i), 1); });
  for (long i = seat.ExtraHunNum; i < seat.ExtraZhongNum; ++i)
    Step([&] { Restack(extraRow(1, i), 0); });
}

}  // namespace

void LayOutOtherMeld(std::uint8_t rel, std::int16_t op, const AnnouncedTiles& tiles) {
  switch (op) {
    case OpChi:
    case OpPeng:
      return LayOutClaim(rel, op, tiles);
    case OpMingGang:
    case OpAnGang:
      return LayOutKong(rel, op, tiles);
    case OpBuGang:
      return LayOutAddedKong(rel, tiles);
    // A win lays out no tiles.
    default:
      return;
  }
}

void RepairStacking(std::uint8_t rel, std::int16_t op) {
  if (rel != 1 && rel != 3) return;
  const SlotRange concealed = ConcealedSlots(custom(rel));
  // Going through the slots in order leaves the left seat's last tile frontmost and the right
  // seat's last tile rearmost.
  for (long k = concealed.first; k <= concealed.last; ++k)
    Restack(custom(rel).Slot(k).Image, rel == 1 ? 0 : 1);
  if (rel == 1 && op == OpBuGang) RestackLeftColumns();
}

}  // namespace morvast
