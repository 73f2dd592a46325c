// The discard display.
#include "operations/discard_display.h"

#include "ground/data.h"
#include "ground/general_tiles.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "ground/sound.h"
#include "operations/centre_tile.h"
#include "platform/vb/guard.h"
#include "table/seat_pos.h"
#include "table/seat_records.h"
#include "table/seat_voices.h"
#include "table/tile_codes.h"
#include "table/tile_sizes.h"

namespace morvast {

namespace {

// Speaks and shows a discard the server announces. ShowDiscard stores the tile and seat, takes the
// one-time chanOut mark and hands both to Announce; then one tile goes to the centre, the last
// concealed one for another seat or the last slot with that code for the own seat. The result is
// left in outImage, where -1 means no tile is there for the next draw to file.
constexpr std::int16_t kBubbleTicks = 40;
const QString kChanClip = QStringLiteral("37");

// The clip's suit digit: the suit bit with 万 (4) and 筒 (8) exchanged.
int SuitDigit(int suit) {
  if (suit == 4) return 8;
  if (suit == 8) return 4;
  return suit;
}

// The suit digit comes first, then the rank: 0x45 has suit bits 4, which become 8, and rank 5, so
// the clip is "85".
QString TileClip(std::int16_t tile) {
  return QString::number(SuitDigit((tile >> 4) & 0x0F)) + QString::number(tile & 0x0F);
}

// For p 1 to 3 this uses Speak(3) to Speak(5), apart from Speak(0) to Speak(2), which PlaceBubble
// uses for operations.
void ShowChanBubble(std::uint8_t p) {
  seatSpeakOn(p) = -1;
  seatSpeakTicks(p) = kBubbleTicks;
  ui::Image& bubble = MainForm->Speak(p + 2);
  if (LoadGifRes(ResSpeak(p + 8), QStringLiteral("GIF"), bubble) == 0) return;
  bubble.Visible = true;
  bubble.ZOrder(0);
}

void Announce(std::uint8_t p, std::int16_t tile, bool marked) {
  if (SoundOn == 0) return;
  if (marked && p != 0) vb::Step([&] { ShowChanBubble(p); });
  const QString clip = marked ? kChanClip : TileClip(tile);
  vb::Step([&] { PlaySound(VoiceClip(p, clip + QStringLiteral(".wav")), 0); });
}

// Another seat's last concealed tile goes face up to the centre.
void TakeFromHand(std::uint8_t p, std::int16_t tile) {
  SeatInfo& seat = custom(p);
  const long last = seat.HandStart + seat.HandNum - 1;
  if (seat.HandNum < 1 || !SlotArray::InRange(last) || seat.Slot(last).Image < 0) {
    outImage = -1;
    return;
  }
  PutTileSize(kStandardTileSizes, p);
  outImage = seat.Slot(last).Image;
  vb::Step([&] { SetTilePicture(outImage, LyingFace(static_cast<TileView>(p), tile)); });
  ui::Image& image = MainForm->MJ_Image(outImage);
  vb::Step([&] { PutInCentre(image, tileW(p), tileH(p)); });
  vb::Step([&] { image.ZOrder(p == 3 ? 1 : 0); });
  // Stands outside the steps, so the hand shrinks even if a picture step failed.
  --seat.HandNum;
}

// An own discard the server made: the last own concealed slot holding the tile.
void TakeOwnDiscard(std::int16_t tile) {
  const SlotRange range = ConcealedSlots(custom(0));
  for (long k = range.last; k >= range.first; --k) {
    if (custom(0).Slot(k).Tile != tile || custom(0).Slot(k).Image < 0) continue;
    vb::Step([&] { ShowOwnDiscard(k); });
    // ShowOwnDiscard has moved the slots and lowered HandNum, so the range is stale and the search
    // must end here.
    return;
  }
  outImage = -1;
}

}  // namespace

void ShowDiscard(std::uint8_t seatCode, std::int16_t tile) {
  outTile = tile;
  const std::uint8_t p = RelPosOf(seatCode);
  const bool marked = chanOut != 0;
  chanOut = 0;
  Announce(p, tile, marked);
  outSeat = p;
  if (p != 0) {
    TakeFromHand(p, tile);
    return;
  }
  if (ownDiscardShown == 0) TakeOwnDiscard(tile);
  // Cleared in both cases, so a discard the client showed itself suppresses only one announcement.
  ownDiscardShown = 0;
}

}  // namespace morvast
