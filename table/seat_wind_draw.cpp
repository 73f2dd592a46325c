/*
 * Plays the short seat-wind animation on four borrowed tile pictures and shows the compass for the
 * own seat. The draw is for show: the seat index passed in fixes the wind, and chance only picks
 * which of the four backs turns over. It runs start to finish in one blocking call and leaves the
 * pictures hidden but resized and moved, so a later user of MJ_Image(0..3) has to place them
 * again. The compass depends on custom(0).Seat alone.
 */
#include "table/seat_wind_draw.h"

#include "ground/general.h"
#include "ground/general_tiles.h"
#include "ground/general_waits.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "ground/sound.h"
#include "platform/vb/guard.h"
#include "platform/vb/numbers.h"
#include "platform/vb/rnd.h"
#include "table/scale.h"
#include "table/seat_records.h"
#include "table/tile_sizes.h"

namespace morvast {
namespace {

constexpr long kDrawTiles = 4;
constexpr float kTurnWait = 0.5f;

constexpr int kBackRank = 8;  // of the honours: the back of a standing tile

// The standing tile of a seat's wind: 南 西 北 东 by seat index (the honours' ranks 2, 3, 4, 1).
std::int16_t StandingWind(std::int16_t seatIndex) {
  static constexpr int kWindRank[] = {2, 3, 4, 1};
  if (seatIndex < 0 || seatIndex > 3) vb::RaiseSubscript(seatIndex, 0, 3);
  return TilePic(TileView::OwnHand, 0, kWindRank[seatIndex]);
}

void StandBacks() {
  // Half the table width less two tile widths centres the row of four.
  const double left = vb::ToInteger(kTableWidth * scaleX / 2.0 - 2.0 * tileW(0));
  const double top = vb::ToInteger(kTableHeight * scaleY / 2.0 - tileH(0));
  for (long i = 0; i < kDrawTiles; ++i) {
    ui::Image& tile = MainForm->MJ_Image(i);
    tile.Height = tileH(0);
    tile.Width = tileW(0);
    tile.Left = left + static_cast<double>(i) * tileW(0);
    tile.Top = top;
    SetTilePicture(static_cast<std::int16_t>(i), TilePic(TileView::FaceUp, 0, kBackRank));
    tile.Visible = true;
  }
}

}  // namespace

void ShowSeatDraw(std::int16_t seatIndex) {
  // Looked up first, so that a bad index raises its error before the sound or any picture.
  const std::int16_t wind = StandingWind(seatIndex);
  if (SoundOn == -1) PlaySound(SoundFile(3), 0);
  StandBacks();
  SleepSeconds(kTurnWait);
  vb::Randomize();
  // Rnd stays below 1, so the truncated product is 0 to 3; 0.99 gives 3.
  SetTilePicture(static_cast<std::int16_t>(vb::Rnd() * kDrawTiles), wind);
  SleepSeconds(kTurnWait);
  for (long i = 0; i < kDrawTiles; ++i) MainForm->MJ_Image(i).Visible = false;
}

void ShowCompass() {
  // Has to run before the picture step, which takes the bit index of this code. Each step is
  // guarded on its own, so a failed picture load still lets the compass become visible.
  vb::Step([] {
    if (custom(0).Seat == 0) custom(0).Seat = 1;
  });
  vb::Step([] {
    LoadGifRes(ResCompass(BitIndex(custom(0).Seat)), QStringLiteral("GIF"), MainForm->ZhiNan);
  });
  vb::Step([] { MainForm->ZhiNan.Visible = true; });
}

}  // namespace morvast
