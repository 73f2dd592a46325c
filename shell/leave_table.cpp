// Leaving the table.
#include "shell/leave_table.h"

#include <QFile>
#include <span>

#include "extras/chat/chat_input.h"
#include "extras/chat/speak_boxes.h"
#include "extras/dialogs/game_over_dialog.h"
#include "extras/dialogs/hover_pictures.h"
#include "extras/props/props.h"
#include "ground/boss_turn_seconds.h"
#include "ground/data.h"
#include "ground/general_waits.h"
#include "ground/keep_alive_timer.h"
#include "ground/lobby_door.h"
#include "ground/main_form.h"
#include "ground/peers.h"
#include "ground/pictures.h"
#include "ground/rings.h"
#include "platform/net/winsock.h"
#include "platform/ui/form.h"
#include "platform/vb/end_program.h"
#include "play/claims/dealer_answer.h"
#include "play/hand_resets.h"
#include "play/sheets/hand_end.h"
#include "play/sheets/hand_record.h"
#include "play/sheets/hero_form.h"
#include "play/sheets/score_form.h"
#include "play/sheets/score_sheet.h"
#include "play/toolbar/toolbar.h"
#include "protocol/receive/link_loss.h"
#include "shell/main_tick.h"
#include "shell/reconnect.h"
#include "table/between_hands.h"
#include "table/seat_records.h"
#include "wire/commands.h"
#include "wire/player_records.h"

namespace morvast {

namespace {

// Brings the client from the table back to the lobby, one leave at a time. LeaveTable,
// ReturnToLobby and ReturnToLobbyWithGameOver go through RunLeave, which holds this flag up while
// a leave runs. LeaveTable's path tells the plug-in, sends the leave frame if connected, and then
// joins the others in LeaveToLobby, which resets the state and restores the lobby's window. The
// waits on the way process events, so other handlers can run in between; this flag turns a second
// leave away, and tableGeneration shows that the table has changed.
bool leaving = false;

constexpr float kPropWaitSeconds = 0.25f;

// The not-seated table: the avatars, names, coins, levels and ready marks emptied, the dealer
// buttons, speech and word pictures and the wild-tile panel hidden, the chat box emptied, the exit
// dialogs and the speech bubbles unloaded, Ready back to its picture, the wealth badge "0" and
// hidden.
void ClearSeats(MainFormWindow& form) {
  for (long pos = 0; pos <= 3; ++pos) {
    form.Tou(pos).Picture = ui::Picture();
    form.Nid(pos).Caption = QString();
    form.Cash(pos).Caption = QString();
    form.Level(pos).Caption = QString();
    form.OK(pos).Visible = false;
  }
  TakeDownDealerButtons();
  for (long i = 0; i <= 5; ++i) form.Speak(i).Visible = false;
  form.Words.Visible = false;
  form.VNP_Image.Visible = false;
  form.VN_Image.Visible = false;
  EmptyChat(form);
  ui::UnloadForms({"frmOtherExit", "frmExit"});
  for (ui::Form* box : SpeakBoxForms()) box->Unload();
  LoadGifRes(ResButton(4), QStringLiteral("GIF"), form.AnNiu(2));
  form.lbwealth.Caption = QStringLiteral("0");
  form.lbwealth.Visible = false;
  form.Imgwealth.Visible = false;
}

// Inside a run of the tick, SetTimerBongEnabled just lowers its flag: the platform timer is
// already paused and stays off at the run's end.
void StopTimers() {
  SetTimerBongEnabled(false);
  SetTimerKeepAliveEnabled(false);
}

// The exit dialog's leave (LeaveTable).
void TellPluginAndServerThenLeave() {
  if (PropRunning()) {
    CallProp([](plugin::Carvesh& prop) { prop.UpdataMyProp(false); });
    // Another handler can reset or reconnect the table during the wait. If the number was 7 and a
    // lobby connect made it 8, the table to be left is gone, and going on would throw the player
    // out of the new one.
    const std::int32_t generation = tableGeneration;
    WaitSeconds(kPropWaitSeconds);
    if (generation != tableGeneration) return;
  }
  // Cleared before SendLeaveTable waits, so a lobby question that arrives meanwhile is answered
  // with GM_NOTINHAND.
  inHand = 0;
  if (Winsock1().State() == net::SocketState::Connected) {
    linkWatch = false;
    linkTick = 0;
    SendLeaveTable();
  }
  LeaveToLobby();
}

}  // namespace

MsgFrame LeaveFrame() {
  MsgFrame frame;
  frame(frame::kCommandLow) = CmdContinue;
  frame(frame::kSeat) = custom(0).Seat;
  return frame;
}

void SendLeaveTable() {
  const MsgFrame frame = LeaveFrame();
  // The jobs and timers stop ahead of the send, so they do not keep working on this connection
  // while the wait processes events.
  StopTickJobs();
  StopTimers();
  Winsock1().SendData(std::span<const std::uint8_t>(frame.data(), frame::kSize));
  WaitSeconds(reconnected != 0 ? 0.8f : 0.4f);
  g_bCanRecon = 0;
  CloseSeatChangeScreen(ShuffleTimer::Stopped);
}

void ResetToLobby() {
  ++tableGeneration;
  StopReconnect();
  inHand = 0;
  // Connect in the lobby link sets this back to false when the client is seated again.
  anNiuPressed(2) = true;
  StopTickJobs();
  // A sheet still waiting for the plug-in's results belongs to the table left.
  hand_end::Abandon();
  scoreSheetDue = 0;
  EndLostLink();
  StopTimers();
  MainFormWindow& form = MainForm.Get();
  form.Sysmsg(0).Clear();
  form.Sysmsg(1).Clear();
  Winsock1().Close();  // closes at once: no wait for the state to leave 7
  connecting = 0;
  loggedIn = 0;
  linkFrameSent = false;
  RestoreLoginFrame();
  // Clears custom(0).Seat, which LeaveFrame reads, so a leave frame has to be built before this
  // reset.
  for (long i = 0; i <= 3; ++i) {
    seatNames(i).clear();
    custom(i).Name.clear();
    custom(i).Seat = 0;
    ClearPlayerRecord(players(i), ClearCash::CashToo);
  }
  playerCount = 0;
  between_hands::Unseated();
  timeoutCount = 0;
  bossHidden = 0;
  ForgetSavedTurnSeconds();
  EndPhraseButtonHover();
  firstReady = -1;
  EmptyHero();
  EmptyScore();
  scoreSheet = ScoreSheet();
  if (QFile::exists(HandRecordFile())) QFile::remove(HandRecordFile());
  form.WindowState = 1;
  ClearSeats(form);
  if (Prop_GameDllState > 0) ExitProp(0);
  wealth.Erase();
}

void LeaveToLobby() {
  between_hands::Unseated();
  ResetToLobby();
  SetInit();
  ResetTable();
  lobbyHwnd = FindLobby();
  // Looked up after the reset, so the socket is already closed if the program ends here.
  if (lobbyHwnd == 0) vb::EndProgram(vb::ExitCode::LobbyMissing);
  MainForm->WindowState = 1;
  RestoreLobby();
}

bool RunLeave(const std::function<void()>& leave) {
  // Refuses instead of waiting: the running leave is further up the same call stack and could not
  // finish until this call returned.
  if (leaving) return false;
  leaving = true;
  struct End {
    // As a destructor it also lowers the flag when `leave` throws; otherwise every later leave
    // would be refused.
    ~End() { leaving = false; }
  } end;
  leave();
  return true;
}

bool LeaveInProgress() { return leaving; }

void LeaveTable() { RunLeave(TellPluginAndServerThenLeave); }

// Sends no leave frame and skips the plug-in's UpdataMyProp call, unlike LeaveTable.
void ReturnToLobby() { RunLeave(LeaveToLobby); }

void ReturnToLobbyWithGameOver(const QString& text) {
  // The dialog call belongs to the leave, so another one is refused until ShowGameOverDialog
  // returns.
  RunLeave([&text] {
    LeaveToLobby();
    ShowGameOverDialog(text);
  });
}

}  // namespace morvast
