// The own melds.
#include "operations/own_melds.h"

#include "ground/data.h"
#include "ground/general_tiles.h"
#include "ground/main_form.h"
#include "table/scale.h"
#include "table/seat_records.h"
#include "table/tile_codes.h"
#include "table/tile_sizes.h"

namespace morvast {

namespace {

SeatInfo& Own() { return custom(0); }
ui::Image& Picture(std::int16_t image) { return MainForm->MJ_Image(image); }
ui::Image& SlotPicture(long k) { return Picture(Own().Slot(k).Image); }

void UseMeldSize() { PutTileSize(kMeldTileSizes, 0); }
void UseHandSize() { PutTileSize(kHandTileSizes, 0); }

void ShowFace(std::int16_t image, std::int16_t tile) {
  SetTilePicture(image, StandingFace(TileView::FaceUp, tile));
}

// Slot(to) := Slot(from), its image moved by `widths` hand widths (negative: to the left).
void MoveSlot(long to, long from, int widths) {
  SeatInfo& own = Own();
  own.Slot(to) = own.Slot(from);
  if (own.Slot(to).Image < 0) return;
  ui::Image& picture = SlotPicture(to);
  picture.Left = picture.Left + widths * static_cast<double>(tileW(0));
}

// The three staged tiles at their meld places, face up, each over the right edge of the one
// before; a staged slot without an image (no discard in the centre) is passed by.
void LayMeld(const AnnouncedTiles& tiles) {
  UseMeldSize();
  const SeatInfo& own = Own();
  for (long j = 0; j <= 2; ++j) {
    const long k = own.MeldEnd - 2 + j;
    const std::int16_t image = own.Slot(k).Image;
    if (image < 0) continue;
    Picture(image).Move(OwnMeldLeft(k), own.HandY, tileW(0), tileH(0));
    ShowFace(image, tiles[static_cast<std::size_t>(j)]);
    Picture(image).ZOrder(0);
  }
  UseHandSize();
}

// The tiles in front of the two taken ones move up two slots, the rest one slot.
void CloseUpAfterPair(long second) {
  const SeatInfo& own = Own();
  for (long i = second; i >= own.HandStart + 2; --i) MoveSlot(i, i - 2, 2);
  for (long i = own.HandStart + own.HandNum; i >= own.HandStart + 3; --i) MoveSlot(i, i - 1, 1);
}

// A kong's fourth tile on the meld's middle tile, face up, in front.
void LayFourth(std::int16_t image, std::int16_t tile) {
  const SeatInfo& own = Own();
  Picture(image).Move(SlotPicture(own.MeldEnd - 1).Left, own.HandY - OwnKongLift(), tileW(0),
                      tileH(0));
  ShowFace(image, tile);
  Picture(image).ZOrder(0);
}

}  // namespace

double OwnMeldLeft(long k) {
  return Own().HandX + (k + 1) * (tileW(0) - 2 * static_cast<double>(scaleX));
}

double OwnKongLift() { return 18 * static_cast<double>(scaleY); }

void ShowMyChi(long a, long b, const AnnouncedTiles& tiles) {
  LayMeld(tiles);
  for (long i = b; i >= a + 2; --i) MoveSlot(i, i - 1, 1);
  CloseUpAfterPair(a + 1);
}

void ShowMyPeng(const AnnouncedTiles& tiles) {
  LayMeld(tiles);
  const SeatInfo& own = Own();
  const std::int16_t t = tiles[0] & 0xFF;
  long p = own.HandStart;
  while (p < own.HandStart + own.HandNum - 1 &&
         !(own.Slot(p).Tile == t && own.Slot(p + 1).Tile == t))
    ++p;
  CloseUpAfterPair(p + 1);
}

void ShowMyMingGang(long a, const AnnouncedTiles& tiles) {
  UseMeldSize();
  const SeatInfo& own = Own();
  for (long k = own.MeldEnd - 2; k <= own.MeldEnd; ++k) {
    SlotPicture(k).Move(OwnMeldLeft(k), own.HandY);
    ShowFace(own.Slot(k).Image, tiles[2]);
  }
  if (outImage >= 0) LayFourth(outImage, tiles[2]);
  UseHandSize();
  for (long i = a + 2; i >= own.HandStart + 3; --i) MoveSlot(i, i - 3, 3);
}

void ShowMyAnGang(long a, const AnnouncedTiles& tiles) {
  UseMeldSize();
  SeatInfo& own = Own();
  for (long k = own.MeldEnd - 2; k <= own.MeldEnd; ++k) {
    SlotPicture(k).Move(OwnMeldLeft(k), own.HandY, tileW(0), tileH(0));
    SetTilePicture(own.Slot(k).Image, LyingBack(TileView::FaceUp));
  }
  outImage = own.Slot(a + 3).Image;
  LayFourth(outImage, tiles[2]);
  UseHandSize();
  for (long i = a + 3; i >= own.HandStart + 4; --i) own.Slot(i) = own.Slot(i - 4);
  for (long i = own.HandStart + 3; i <= own.HandStart + own.HandNum - 2; ++i) {
    own.Slot(i) = own.Slot(i + 1);
    SlotPicture(i).Move(own.HandX + i * static_cast<double>(tileW(0)), own.HandY, tileW(0),
                        tileH(0));
  }
}

void TakeFromMyHand(long a) {
  SeatInfo& own = Own();
  outImage = own.Slot(own.MeldEnd - 2).Image;
  outTile = own.Slot(a).Tile;
  UseHandSize();
  for (long i = a; i <= own.HandStart + own.HandNum - 2; ++i) MoveSlot(i, i + 1, -1);
}

}  // namespace morvast
