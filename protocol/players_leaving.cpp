// Players leaving and the game over.
#include "protocol/players_leaving.h"

#include <QTime>
#include <algorithm>

#include "extras/dialogs/game_over_dialog.h"
#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/general_waits.h"
#include "ground/keep_alive_timer.h"
#include "ground/main_form.h"
#include "ground/peers.h"
#include "ground/pictures.h"
#include "ground/rings.h"
#include "platform/net/winsock.h"
#include "platform/vb/end_program.h"
#include "play/sheets/hand_end.h"
#include "play/sheets/hero_form.h"
#include "play/sheets/show_score.h"
#include "play/toolbar/toolbar.h"
#include "protocol/receive/hold.h"
#include "table/between_hands.h"
#include "table/seat_records.h"
#include "table/wealth_label.h"
#include "wire/cmd_info.h"
#include "wire/frame_fields.h"
#include "wire/player_records.h"

namespace morvast {
namespace {

constexpr long kFirstByteRaised = 8;
constexpr long kShortCountdown = 11;
constexpr long kAccount = 16;
constexpr long kAccountLast = 31;
constexpr long kGameOverText = 16;
constexpr long kGameOverTextLast = 215;
constexpr float kGameOverPauseSeconds = 2;

// The other seat at `pos` is empty: ready mark and avatar gone, its record (its coins by `cash`)
// and name cleared; the seat labels keep their captions.
void ClearOtherSeat(long pos, ClearCash cash) {
  MainForm->OK(pos).Visible = false;
  MainForm->Tou(pos).Picture = ui::Picture();
  ClearPlayerRecord(players(pos), cash);
  // HandleUserLeave finds leavers by this name and skips empty accounts, so a cleared seat is not
  // matched again until it is named anew.
  custom(pos).Name.clear();
}

void ShowLeaveLine(const QString& nickName) {
  MainForm->Sysmsg(0).Clear();
  MainForm->Sysmsg(0).AddItem(nickName + QStringLiteral("退出了游戏 ") + TimeOfDayText());
  MainForm->Sysmsg(1).Clear();
}

void EmptyLeaverSeat(std::int16_t pos) {
  between_hands::PlayersLeft();
  playerCount = static_cast<std::int16_t>(std::max(0, playerCount - 1));
  // The nickname has to be read before EmptyOtherSeat clears the record holding it.
  ShowLeaveLine(players(pos).NickName);
  EmptyOtherSeat(pos, ClearCash::CashToo, UpdateWealthLabel);
}

// Once per hand after its start: the plug-in forgets the seats and starts over.
void ReinitPlugin() {
  if (Prop_GameDllState <= 0 || handStarted == 0 || propReinitArmed == 0) return;
  // Disarmed before the calls, so a second player leaving does not restart the plug-in until
  // something arms this again.
  propReinitArmed = 0;
  for (std::int16_t k = 1; k <= 3; ++k) {
    CallProp([k](plugin::Carvesh& p) { p.rec_state(2, false, k); });
    MainForm->Tou(k).Visible = true;
  }
  CallProp([](plugin::Carvesh& p) { p.Ainit(QStringLiteral("newvnp") + QStringLiteral(".xml")); });
}

// Does nothing while readyArmed is 0. It disarms itself, and HandleUserLeave arms it again
// straight after, so the next leave can restart the count.
void RestartReadyCountdown() {
  if (readyArmed == 0) return;
  readyArmed = 0;
  anNiuPressed(2) = false;
  inHand = 0;
  between_hands::PlayersLeft();
  readyCountOn = true;
  readyTick = 0;
  countDown = Msg(kShortCountdown) == 1 ? 10 : 15;
  if (bossHidden != 0) countDown = 1;
  MainForm->Number.Caption = QString::number(countDown);
  MainForm->Number.Visible = true;
  MainForm->Time_Img.Visible = true;
  MainForm->Number.ZOrder(0);
  MainForm->Time_Img.ZOrder(0);
}

}  // namespace

void EmptyOtherSeat(std::int16_t pos, ClearCash cash, void (*showWealth)()) {
  MainFormWindow& form = MainForm.Get();
  form.Nid(pos).Caption = QString();
  form.Cash(pos).Caption = QString();
  form.Level(pos).Caption = QString();
  ClearOtherSeat(pos, cash);
  CallProp([pos](plugin::Carvesh& p) { p.ClearUser(pos); });
  if (isWealthMutiple != 0) {
    // showWealth is given no position, so the value must be 0 before it is called.
    wealth(pos) = 0;
    showWealth();
  } else {
    HideWealthLabel();
  }
}

QString TimeOfDayText() {
  const QTime now = QTime::currentTime();
  return QStringLiteral("%1:%2:%3").arg(now.hour()).arg(now.minute()).arg(now.second());
}

// The plug-in, socket and window are closed while the program still runs, as EndProgram does not
// return.
void EndOwnStay() {
  if (Prop_GameDllState > 0) ExitProp(0);
  Winsock1().Close();
  MainForm->Unload();
  vb::EndProgram(vb::ExitCode::Normal);
}

QString LeaverAccount(const MsgFrame& msg) {
  // A raised first byte is lowered again: byte 16 of 98 with byte 8 of 1 gives 97, the letter a.
  // Byte 16 of 0, or of 1 when raised, leaves no account.
  const int first = msg(kAccount) - (msg(kFirstByteRaised) == 1 ? 1 : 0);
  if (first <= 0) return QString();
  return QChar(first) + ByteText(msg, kAccount + 1, kAccountLast - kAccount);
}

void HandleUserLeave(CmdInfo&) {
  CloseSeatChangeScreen(ShuffleTimer::RunsOn);
  const QString account = LeaverAccount(Msg);
  // Ends the program, so the steps below run only when the own player stays. The empty test keeps
  // a frame without an account from matching an unnamed own seat.
  if (!account.isEmpty() && account == custom(0).Name) EndOwnStay();
  for (std::int16_t pos = 1; pos <= 3; ++pos) {
    if (!account.isEmpty() && custom(pos).Name == account) EmptyLeaverSeat(pos);
  }
  ReinitPlugin();
  // The own code goes too, so an offer for a real seat code fails the test in HandleOffer until a
  // new code is set.
  for (long k = 0; k <= 3; ++k) custom(k).Seat = 0;
  RestartReadyCountdown();
  readyArmed = -1;
  SetTimerKeepAliveEnabled(true);
}

void HandleGameOver(CmdInfo&) {
  QString text = GbkTextThrough(Msg, kGameOverText, kGameOverTextLast);
  if (text.isEmpty()) {
    text = roundDone == -1 ? QStringLiteral("有用户退出，请退出重新开始游戏!")
                           : QStringLiteral("一圈未打完,有用户退出已被扣分，请退出重新开始游戏!");
  }
  // ShowGameOver takes the dialog's text from this label, so it must be set before that call.
  frmOtherExit->Label1.Caption = text;
  readyCountOn = false;
  linkWatch = false;
  linkTick = 0;
  inHand = 0;
  sessionOver = -1;
  between_hands::PlayersLeft();
  ShowGameOver();
}

void ShowGameOver() {
  for (long pos = 1; pos <= 3; ++pos) {
    ClearOtherSeat(pos, ClearCash::Keep);
    MainForm->Sysmsg(0).Clear();
  }
  // The link watch is stopped before the socket is closed on purpose.
  linkWatch = false;
  linkTick = 0;
  readyCountOn = false;
  Winsock1().Close();
  if (MainForm->WindowState != 1) {
    Hero->Show();
    // While the plug-in shows the end of a hand, that hand's sheet is still to come and shows
    // itself.
    if (Prop_EndState != 1) ShowLatestSheet();
  }
  SleepSeconds(kGameOverPauseSeconds);
  // Emptied after the pause, so what gathered meanwhile goes too. Held frames left in place would
  // fall due once settleBusy is 0.
  ResetBuffers();
  DropHeldCommands();
  playerCount = 0;
  ShowGameOverDialog(frmOtherExit->Label1.Caption);
  hand_end::AskPropExit();
}

}  // namespace morvast
