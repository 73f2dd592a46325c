// The hand-over between hands.
#include "protocol/continue_handler.h"

#include "ground/data.h"
#include "ground/general.h"
#include "ground/lobby_door.h"
#include "ground/main_form.h"
#include "play/claims/controls.h"
#include "play/toolbar/toolbar.h"
#include "protocol/continue_endings.h"
#include "table/between_hands.h"
#include "table/scale.h"
#include "table/seat_records.h"
#include "table/wealth_label.h"
#include "wire/cmd_info.h"
#include "wire/commands.h"
#include "wire/frame_fields.h"

namespace morvast {

namespace {

constexpr std::int16_t kReadySeconds = 12;
constexpr long kWealthMultiple = 16;
constexpr long kReconnectId = 268;
// The caption takes one character at the dealer's bit index; an index past the end would give an
// empty caption, not an error.
const QString kDealerWinds = QStringLiteral("南西北东南西北");

// StartReadyWait writes these texts and TakeDownReadyCall compares against them, so both must take
// them from here or the ready call is no longer recognised and stays on the ticker.
QString ReadyCallLine(long line) {
  return line == 0 ? QStringLiteral("请点击【继续】按钮继续游戏！")
                   : QStringLiteral("游戏将在15秒内开始");
}

// Clearing first leaves exactly one entry, the state TakeDownReadyCall tests for.
void ShowTickerLine(long line, const QString& text) {
  MainForm->Sysmsg(line).Clear();
  MainForm->Sysmsg(line).AddItem(text);
}

// ImgShuffle and LblShuffle at their place, WebBrowser2 below the picture, as wide and twice as
// high.
void PlaceSeatChangeScreen() {
  MainFormWindow& form = MainForm.Get();
  ui::Image& picture = form.ImgShuffle;
  // The picture is placed first, since the label and the browser take their positions from it.
  picture.Left = 136 * scaleX;
  picture.Top = 520 * scaleY;
  form.LblShuffle.Left = picture.Left;
  form.LblShuffle.Top = picture.Top + 6 * scaleY;
  between_hands::ScreenPlaced();
  form.WebBrowser2->Move(picture.Left, picture.Top + picture.Height, picture.Width,
                         2 * picture.Height);
}

void StartReadyWait(const CmdInfo& info) {
  // Disarmed at once, so a repeated call to continue does not restart the countdown;
  // OnContinueDealer arms it again.
  readyArmed = 0;
  inHand = 0;
  ShowTickerLine(0, ReadyCallLine(0));
  anNiuPressed(2) = false;
  ShowTickerLine(1, ReadyCallLine(1));
  readyCountOn = true;
  readyTick = 0;
  // Set before ShowAnswerCountdown, which displays this value.
  countDown = kReadySeconds;
  PlaceCountdownClock();
  ShowAnswerCountdown();
  if (info.value(1) == 1) between_hands::ShuffleAnnounced();
  PlaceSeatChangeScreen();
  // Opened only after it has been placed, so that it appears in the right position.
  if (info.value(2) == 1) ShowSeatChangeScreen();
}

void OnContinueAsk(const CmdInfo& info) {
  // -1 stands for true. Other values of value(1) leave roundDone as it is, so a round once marked
  // as played stays marked here.
  if (info.value(1) == 0) roundDone = -1;
  if (readyArmed != 0) StartReadyWait(info);
  // With the seat-change screen requested, the wealth multiple from the previous call is kept and
  // its display is not touched.
  if (info.value(2) == 1) return;
  isWealthMutiple = Count32Field(Msg, kWealthMultiple);
  ShowWealthMultiple(isWealthMutiple);
}

void BringTableBack() {
  MainFormWindow& form = MainForm.Get();
  // WindowState 0 is the normal window, which needs no restoring and must not take the focus
  // again.
  if (form.WindowState == 0 || bossHidden != 0) return;
  form.WindowState = 0;
  MinimiseLobby();
  form.SetFocus();
}

void OnContinueDealer(const CmdInfo& info) {
  MainForm->Zhuang.Caption = kDealerWinds.mid(BitIndex(info.Seat), 1);
  // Only the first seat with the dealer's code is flagged; if none has it, no flag changes, but
  // the steps after the loop still run.
  for (long j = 0; j <= 3; ++j) {
    if (custom(j).Seat != info.Seat) continue;
    custom(j).Zhuang = -1;
    break;
  }
  BringTableBack();
  reconnectId = Uint32Field(Msg, kReconnectId);
  HideSeatChangeScreen();
  // Arms the next ready wait: the first ContinueAsk after this dealer message starts the
  // countdown.
  readyArmed = -1;
}

}  // namespace

void HandleContinue(CmdInfo& info) {
  switch (info.value(3)) {
    case ContinueAsk:
      return OnContinueAsk(info);
    case ContinueUserLeft:
      return OnContinueUserLeft(info);
    case ContinueDealer:
      return OnContinueDealer(info);
    // Every other kind counts as a shortage of coins, so a new kind needs its own case above.
    default:
      return OnContinueNoCoins(info);
  }
}

void TakeDownReadyCall() {
  for (long line = 0; line <= 1; ++line) {
    ui::ListBox& ticker = MainForm->Sysmsg(line);
    // Both lines are checked against both texts, because either text may stand on either line. A
    // ticker with more entries, or any other text, is left alone.
    const bool call = ticker.ListCount() == 1 &&
                      (ticker.List(0) == ReadyCallLine(0) || ticker.List(0) == ReadyCallLine(1));
    if (call) ticker.Clear();
  }
}

}  // namespace morvast
