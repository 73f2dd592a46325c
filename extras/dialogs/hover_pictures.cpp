// Hover pictures and tooltips.
#include "extras/dialogs/hover_pictures.h"

#include "extras/dialogs/player_card.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "table/raised_tiles.h"

namespace morvast {

std::int16_t word1Hover = 0;
std::int16_t word2Hover = 0;
std::int16_t bankHover = 0;

namespace {

constexpr long kBankNormal = 450, kBankHover = 451;
constexpr long kWord1Normal = 500, kWord1Hover = 501;
constexpr long kWord2Normal = 502, kWord2Hover = 503;
constexpr std::int16_t kReady = 2;

const QString kGif = QStringLiteral("GIF");

// ResOperZ's hover entry of operZ(index), -1 for none.
long OperZHoverEntry(std::int16_t index) {
  // Button 0 has two faces chosen by laZhuangCount, hence two hover entries, 4 and 5; buttons 1
  // and 2 follow with 6 and 7.
  if (index == 0) return laZhuangCount == 1 ? 4 : laZhuangCount == 2 ? 5 : -1;
  return index + 5;
}

// A cleared flag means the normal picture is already back, so the stream of pointer moves over the
// surface loads nothing more.
void EndHover(std::int16_t& flag, long normal, ui::Image& button) {
  if (flag == 0) return;
  flag = 0;
  LoadGifRes(normal, kGif, button);
}

bool Inside(const ui::Image& tile, double x, double y) {
  // The lower edge is extended by kTileLift to cover the strip a raised tile has left. Without it,
  // a pointer resting there would count as outside and the tile would drop from under it.
  return x > tile.Left && x < tile.Left + tile.Width && y > tile.Top &&
         y < tile.Top + tile.Height + kTileLift;
}

// The first raised own tile the pointer is not over goes back to the hand line.
void LowerRaisedTile(double x, double y) {
  // Returns after lowering one tile, so several raised tiles come down over successive pointer
  // moves, and the list is not walked further once a tile has changed.
  for (ui::Image* tile : RaisedOwnTiles()) {
    if (Inside(*tile, x, y)) continue;
    LowerToHandLine(*tile);
    return;
  }
}

// While the rule is on, the badge and its value label get the rule's words and the value.
void ShowRuleTip(std::int32_t rule, const QString& words, ui::Image& badge, ui::Label& value) {
  if (rule == 0) return;
  const QString tip = words + value.Caption();
  badge.ToolTipText = tip;
  value.ToolTipText = tip;
}

}  // namespace

// Index 2 has two pairs of pictures, 4/5 and 6/7, which is why later buttons are shifted by 2:
// index 1 gives 2 and hover 3, index 3 gives 2 * 3 + 2 = 8 and hover 9.
QString AnNiuPicture(std::int16_t index, bool hover) {
  long entry = 2 * index + 2;
  if (index < kReady) entry = 2 * index;
  if (index == kReady) entry = handCount <= 0 && firstReady != 0 ? 4 : 6;
  return ResButton(entry + (hover ? 1 : 0));
}

void AnNiu_MouseMove(std::int16_t index) {
  if (anNiuHover(index)) return;
  // Set before the load and whatever its result, unlike bankHover, so a picture that fails is not
  // tried again until the hover has ended.
  anNiuHover(index) = true;
  LoadGifRes(AnNiuPicture(index, true), kGif, MainForm->AnNiu(index));
}

void Bank_MouseMove() {
  if (bankHover != 0) return;
  if (LoadGifRes(kBankHover, kGif, MainForm->Bank) == 1) bankHover = -1;
}

void imgword1_MouseMove() {
  if (word1Hover != 0) return;
  word1Hover = -1;
  LoadGifRes(kWord1Hover, kGif, MainForm->imgword1);
}

void imgword2_MouseMove() {
  if (word2Hover != 0) return;
  word2Hover = -1;
  LoadGifRes(kWord2Hover, kGif, MainForm->imgword2);
}

void operZ_MouseMove(std::int16_t index) {
  if (operZHover == index + 1) return;
  ui::Image& button = MainForm->operZ(index);
  // Stored as index + 1 so that 0 can mean no button. It is set even when there is no hover
  // picture, which ends the work for further moves on the same button.
  operZHover = static_cast<std::int16_t>(index + 1);
  if (const long entry = OperZHoverEntry(index); entry >= 0)
    LoadGifRes(ResOperZ(entry), kGif, button);
}

void EndDealerButtonHover() {
  if (operZHover == 0) return;
  const long button = operZHover - 1;
  long picture = -1;
  // laZhuangCount is read again here rather than remembered from the start of the hover, so button
  // 0 gets the picture for the count now in force.
  if (button == 0 && laZhuangCount == 1) picture = 0;
  if (button == 0 && laZhuangCount == 2) picture = 1;
  if (button == 1) picture = 2;
  if (button == 2) picture = 3;
  ui::Image& control = MainForm->operZ(button);
  if (picture < 0)
    control.Picture = ui::Picture();
  else
    LoadGifRes(ResOperZ(picture), kGif, control);
  operZHover = 0;
}

void EndPhraseButtonHover() {
  MainFormWindow& form = MainForm.Get();
  EndHover(word1Hover, kWord1Normal, form.imgword1);
  EndHover(word2Hover, kWord2Normal, form.imgword2);
}

void imgLocation_MouseMove() {
  EndPhraseButtonHover();
  EndHover(bankHover, kBankNormal, MainForm->Bank);
}

void Pic1_MouseMove(double x, double y) {
  MainFormWindow& form = MainForm.Get();
  // All nine flags are checked because moving straight from one toolbar button to the next sets
  // the second flag without clearing the first.
  for (std::int16_t i = 0; i <= 8; ++i) {
    if (!anNiuHover(i)) continue;
    anNiuHover(i) = false;
    LoadGifRes(AnNiuPicture(i, false), kGif, form.AnNiu(i));
  }
  if (anNiuPressed(kReady)) LowerRaisedTile(x, y);
  if (Information.IsLoaded() && Information->Visible) Information->Hide();
  EndHover(bankHover, kBankNormal, form.Bank);
  EndDealerButtonHover();
}

void DiceDouble_MouseMove() {
  MainFormWindow& form = MainForm.Get();
  ShowRuleTip(isDiceDouble, QStringLiteral("骰子加倍 ×"), form.imgBeishu, form.lblDifen);
}

void Wealth_MouseMove() {
  MainFormWindow& form = MainForm.Get();
  ShowRuleTip(isWealthMutiple, QStringLiteral("财富加倍 ×"), form.Imgwealth, form.lbwealth);
}

}  // namespace morvast
