// The toolbar and the seat-change screen.
#include "play/toolbar.h"

#include "protocol/commands.h"
#include "protocol/frame_writer.h"
#include "shell/ground/data.h"
#include "shell/ground/main_form.h"
#include "shell/ground/pictures.h"
#include "shell/leave_table.h"
#include "table/hand_resets.h"
#include "table/seat_records.h"

namespace morvast {

namespace {

// Milliseconds between two runs of TimerShuffle_Timer. The caption cycle has four texts, so a full
// round takes 4 x 300 = 1200 ms.
constexpr int kShuffleInterval = 300;
constexpr std::int16_t kReady = 2;

void PressReady() {
  // Tested ahead of the pressed flag, so a Ready that is already latched still leads to the lobby
  // once the session is over.
  if (sessionOver != 0) {  // the game is over: back to the lobby
    RunLeave(LeaveToLobby);
    return;
  }
  if (anNiuPressed(2)) return;
  MainFormWindow& form = MainForm.Get();
  firstReady = 0;
  LoadGifRes(ResButton(6), QStringLiteral("GIF"), form.AnNiu(2));
  form.OK(0).Visible = true;
  form.OK(0).ZOrder(0);
  readyCountOn = false;
  form.Time_Img.Visible = false;
  form.Number.Visible = false;
  anNiuPressed(2) = true;
  // ResetTableForReady sets tableCleared to -1, so a table already cleared for the coming hand is
  // not reset a second time here.
  if (tableCleared == 0) ResetTableForReady();
  SendContinueReady();
}

}  // namespace

void ShowSeatChangeScreen() {
  MainFormWindow& form = MainForm.Get();
  form.ImgShuffle.Visible = true;
  form.ImgShuffle.ZOrder(0);
  form.LblShuffle.Caption = shuffleText(0);
  form.LblShuffle.Visible = true;
  form.LblShuffle.ZOrder(0);
  form.TimerShuffle.Interval = kShuffleInterval;
  form.TimerShuffle.Enabled = true;
  form.WebBrowser2->Navigate(gameAdUrl);
  form.WebBrowser2->BringToFront();
  form.WebBrowser2->SetVisible(true);
  // Text 0 is already showing and the first tick writes text 0 again before stepping on, so it
  // stays for about two intervals, 600 ms, and text 1 follows.
  shuffleStep = 0;
  shuffleShown = -1;
}

void OpenSeatChange() {
  for (long k = 0; k <= 3; ++k) custom(k).Seat = 0;
  ShowSeatChangeScreen();
  shufflePending = 0;
}

void ResetTableForReady() {
  ClearTable();
  ResetTable();
  SetInitOnReady();
  tableCleared = -1;
}

void SendContinueReady() {
  CmdInfo ready;
  ready.Cmd = CmdContinue;
  ready.Seat = custom(0).Seat;
  ready.value(3) = ContinueReady;
  SendCmd(ready);
  // This has to stay behind the building of the frame: OpenSeatChange sets custom(0).Seat to 0,
  // and ready.Seat would then carry 0 instead of the own seat code.
  if (shufflePending != 0 && seatShuffle != 0) OpenSeatChange();
}

void HideSeatChangeScreen() {
  MainFormWindow& form = MainForm.Get();
  form.LblShuffle.Visible = false;
  form.ImgShuffle.Visible = false;
  form.WebBrowser2->SetVisible(false);
}

void AnNiu_Click(std::int16_t index) {
  if (index == kReady) PressReady();
}

void TimerShuffle_Timer() {
  MainForm->LblShuffle.Caption = shuffleText(shuffleStep);
  shuffleStep = static_cast<std::int16_t>((shuffleStep + 1) % 4);
}

}  // namespace morvast
