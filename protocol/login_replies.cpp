// Login and reconnect replies and the coin commands.
#include "protocol/login_replies.h"

#include <algorithm>

#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/keep_alive_timer.h"
#include "ground/lobby_door.h"
#include "ground/main_form.h"
#include "ground/rings.h"
#include "platform/ui/app.h"
#include "platform/vb/end_program.h"
#include "platform/vb/numbers.h"
#include "play/model/save_info.h"
#include "play/sheets/hand_end.h"
#include "protocol/receive/link_loss.h"
#include "wire/cmd_info.h"
#include "wire/frame_fields.h"
#include "wire/player_records.h"

namespace morvast {

namespace {

constexpr long kRoomFlags = 8;  // bit 0 local hand model, bit 1 wide base score
constexpr long kTimeoutLimit = 9;
constexpr long kTurnTime = 11;  // low 4 bits, units of 2 s
constexpr long kPageAddress = 16;
constexpr long kPageAddressBytes = 100;
constexpr long kCoinSign = 16;
constexpr long kCoinAmount = 17;  // 8 bytes, little-endian
constexpr long kCoinAccount = 25;
constexpr long kCoinAccountLast = 41;

// Runs for each login reply before its kind is read, so a refusal clears the old session too.
// These flags use 0 for false and -1 for true: readyArmed is left set while the assignments around
// it clear.
void ResetSession() {
  holdCigarette = 0;
  holdCigaretteRender = 0;
  heldCigarette.Erase();
  heldCigaretteRender.Erase();
  propReinitArmed = 0;
  hand_end::ReleaseSettlement();
  handStarted = 0;
  sessionScore.Erase();
  handCount = 0;
  readyArmed = -1;
  roundDone = 0;
  connecting = 0;
}

void ShowOneTickerLine(const QString& text) {
  MainForm->Sysmsg(0).Clear();
  MainForm->Sysmsg(1).Clear();
  MainForm->Sysmsg(0).AddItem(text);
}

void LoginAccepted() {
  loggedIn = -1;
  PostLobbyMessage(GM_CONNECTED);
  timeoutLimit = Msg(kTimeoutLimit);
  localOpMode = vb::ToFlag((Msg(kRoomFlags) & 1) != 0);
  wideBaseScore = vb::ToFlag((Msg(kRoomFlags) & 2) != 0);
  ShowOneTickerLine(QStringLiteral("连接服务器成功！"));
  MainForm->Sysmsg(1).Clear();
  MainForm->Sysmsg(1).AddItem(QStringLiteral("欢迎进入Morvast麻将 ") + serviceAddress);
  // Masking keeps the result within 0 to 30 seconds: a byte of 26 has low bits 10 and gives 20.
  turnSeconds = static_cast<std::int16_t>((Msg(kTurnTime) & 15) * 2);
  g_bCanRecon = -1;
  // An unusable address comes back empty; the browser and gameAdUrl then keep what they had.
  tablePageUrl = TablePageAddress(Msg);
  if (!tablePageUrl.isEmpty()) {
    MainForm->WebBrowser1->Navigate(tablePageUrl);
    MainForm->WebBrowser1->SetVisible(true);
    gameAdUrl = tablePageUrl + QStringLiteral(".gamead");
  }
}

// Does not return, so HandleLogin needs no exit after it. The lobby is told and restored first,
// because nothing here runs once the program has ended.
[[noreturn]] void LoginRefusedExit(const QString& text) {
  PostLobbyMessage(GM_NOTLOGGEDIN);
  ShowOneTickerLine(text);
  RestoreLobby();
  vb::EndProgram(vb::ExitCode::LoginRefused);
}

// The sum is floored at 0 and the part below is dropped, not owed: 50 coins with a change of -80
// become 0, and a later +30 gives 30.
void AddCoins(std::int16_t pos, double change) {
  const double coins = std::max(0.0, players(pos).Cash + change);
  players(pos).Cash = coins;
  MainForm->Cash(pos).Caption = CoinsCaption(coins);
}

// The range test turns down spaces and control characters anywhere in the text. An empty text
// passes all_of but has neither prefix, so it is refused as well.
bool IsPageAddress(const QString& text) {
  const bool printable = std::all_of(
      text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; });
  return printable && (text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                       text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive));
}

}  // namespace

QString TablePageAddress(const MsgFrame& msg) {
  const QString text = ByteText(msg, kPageAddress, kPageAddressBytes);
  return IsPageAddress(text) ? text : QString();
}

// The sign travels apart from the amount: bytes 17 and 18 of 44 and 1 with the rest 0 make 44 +
// 256 = 300, and byte 16 of 1 turns that into -300. A double holds every whole number exactly only
// up to 2^53.
double CoinChange(const MsgFrame& msg) {
  const double change = Uint64Field(msg, kCoinAmount);
  return msg(kCoinSign) != 0 ? -change : change;
}

QString CoinAccount(const MsgFrame& msg) {
  return GbkTextThrough(msg, kCoinAccount, kCoinAccountLast);
}

QString CoinsCaption(double coins) { return vb::FormatDouble(coins) + QStringLiteral("金币"); }

void HandleLogin(CmdInfo& info) {
  SetTimerKeepAliveEnabled(true);
  ResetSession();
  if (info.value(3) == LoginOk) {
    LoginAccepted();
  } else if (info.value(3) == LoginStartFail) {
    LoginRefusedExit(QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！"));
  } else {
    LoginRefusedExit(QStringLiteral("验证错误，请重新登陆游戏！"));
  }
}

void HandleReconnectReply(CmdInfo& info) {
  if (info.value(3) == 1) {
    if (linkLossPending) EndLostLink();
    loggedIn = -1;
    reconnected = -1;
    connecting = 0;
    reconnectTries = 0;
    ShowOneTickerLine(QStringLiteral("正在重连服务器，请等待...！"));
    sendPending = true;
    CallProp([](plugin::Carvesh& p) { p.rec_state(3, true); });
    return;
  }
  // Reached by failed reconnects only, as success returned above. The plug-in is stopped first,
  // since the message box holds this path until the player closes it.
  if (Prop_GameDllState > 0) ExitProp(0);
  ui::MsgBox(QStringLiteral("重连服务器失败，退出后请重新入座！"), ui::vbOKOnly);
  RestoreLobby();
  vb::EndProgram(vb::ExitCode::ReconnectFailed);
}

void HandlePropScore(CmdInfo&) {
  if (!PropRunning()) return;
  hand_end::PropScore();
  CallProp([](plugin::Carvesh& p) { p.Rec_MSG(ToPluginFrame(Msg)); });
}

void HandleMyCoins(CmdInfo&) { AddCoins(0, CoinChange(Msg)); }

// Position 0 is not searched, as own changes come through HandleMyCoins. The search stops at the
// first match, so one frame changes one record at most.
void HandleUserCoins(CmdInfo&) {
  const QString account = CoinAccount(Msg);
  for (std::int16_t pos = 1; pos <= 3; ++pos) {
    if (players(pos).Account == account) {
      AddCoins(pos, CoinChange(Msg));
      return;
    }
  }
}

}  // namespace morvast
