// The controls of an open offer.
#include "play/claims/controls.h"

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "platform/vb/numbers.h"
#include "table/scale.h"
#include "table/seat_voices.h"
#include "table/tile_sizes.h"

namespace morvast {

namespace {

// Shows, hides and resets the controls of an open offer along with the countdown state behind
// them. Stopping and starting a countdown both set countDown and turnCountOn together with the
// clock's visibility, so the number on screen and the running state change in step.
// CloseOfferUnanswered combines these helpers to end an offer without sending a reply.
constexpr std::int32_t kGreen = 0xFF00;
constexpr double kSmallNumberFont = 12;
constexpr double kChooserShrink = 0.8;

void TakeDown(ui::Image& control) {
  control.Enabled = false;
  control.Visible = false;
}

}  // namespace

void DisableClaimButton(long k) {
  ui::Image& button = MainForm->Operation(k);
  LoadGifRes(ResOperation(3 * k), QStringLiteral("GIF"), button);
  button.Enabled = false;
}

void TakeDownClaimButton(long k) {
  DisableClaimButton(k);
  MainForm->Operation(k).Visible = false;
}

void TakeDownChoosers() {
  for (long k = 0; k <= 5; ++k) TakeDown(MainForm->Chi(k));
  for (long k = 0; k <= 4; ++k) TakeDown(MainForm->Gang(k));
}

void ShowChooserPicture(ui::Image& picture, long row, long column, long topButton,
                        long leftButton) {
  const MainFormWindow& form = MainForm.Get();
  picture.Height = kChooserShrink * tileH(0);
  picture.Width = kChooserShrink * tileW(0);
  // Height must be set first, because the row step is taken from it. It is already shrunk and is
  // shrunk again here, so rows overlap: a tile height of 78 gives a picture of about 62 and a step
  // of about 50.
  picture.Top = form.Operation(topButton).Top - kChooserShrink * picture.Height * row;
  picture.Left = form.Operation(leftButton).Left + picture.Width * column;
  picture.Visible = true;
  picture.ZOrder(0);
  picture.Enabled = true;
}

void HideClaimButtons(long first, long last, long kept) {
  // The default `kept` of -1 matches no button, so the whole range is hidden.
  for (long k = first; k <= last; ++k)
    if (k != kept) MainForm->Operation(k).Visible = false;
}

void HideClock() {
  MainForm->Number.Visible = false;
  MainForm->Time_Img.Visible = false;
}

void StopAnswerCountdown() {
  countDown = turnSeconds;
  turnCountOn = false;
  HideClock();
}

void CloseOfferUnanswered() {
  for (long k = 0; k <= 4; ++k) TakeDownClaimButton(k);
  TakeDownChoosers();
  StopAnswerCountdown();
  HideTip();
  operationFlags.Erase();
  // A value above 0 makes Operation_Click refuse a late click.
  answerState = 1;
  mayDiscard = 0;
}

void StartChooserCountdown() {
  // Whole-number division: 15 seconds give 7.
  countDown = static_cast<std::int16_t>(vb::IntDiv(turnSeconds, 2));
  turnCountOn = true;
  turnTick = 0;
  ShowAnswerCountdown();
}

void PlaceCountdownClock() {
  MainFormWindow& form = MainForm.Get();
  const double sx = scaleX;
  const double sy = scaleY;
  form.Time_Img.Left = form.Host.Left - 10 * sx;
  form.Time_Img.Top = form.Host.Top + form.Host.Height + 10 * sy;
  form.Number.Left = form.Time_Img.Left + 48 * sx;
  form.Number.Top = form.Time_Img.Top + 5 * sy;
  // Moving Time_Img changes the base of Number's Left, so that is worked out again; the Top set
  // above still holds.
  if (SmallScreen()) {
    form.Time_Img.Left = form.ZhiNan.Left;
    form.Number.FontSize = kSmallNumberFont;
    form.Number.Left = form.Time_Img.Left + 48 * sx + 2;
  }
}

void ShowAnswerCountdown() {
  MainFormWindow& form = MainForm.Get();
  form.Number.Caption = QString::number(countDown);
  form.Number.ForeColor = kGreen;
  form.Number.Visible = true;
  form.Time_Img.Visible = true;
  // Number is brought forward after Time_Img, otherwise the clock picture would cover the digits.
  form.Time_Img.ZOrder(0);
  form.Number.ZOrder(0);
}

void HideTip() {
  if (TipShown == 0) return;
  TipShown = 0;
  MainForm->img_Tip.Visible = false;
}

void UseHandTileSize() { PutTileSize(kHandTileSizes, 0); }

void PlayOwnVoice(const QString& clip) { PlaySeatClip(0, clip); }

}  // namespace morvast
