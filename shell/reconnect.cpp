// Reconnecting after a lost link.
#include "shell/reconnect.h"

#include "ground/data.h"
#include "ground/leave_door.h"
#include "ground/main_form.h"
#include "ground/peers.h"
#include "ground/rings.h"
#include "ground/state_dump.h"
#include "platform/net/winsock.h"
#include "shell/command_line.h"
#include "shell/proxy_connection.h"
#include "shell/socket_events.h"
#include "wire/commands.h"
#include "wire/session_token.h"

namespace morvast {

namespace {

constexpr long kReconnectIdAt = 268;

MsgFrame& KeptLogin() {
  static MsgFrame kept;
  return kept;
}

void GiveUp() {
  ReturnToLobbyWithGameOver(QStringLiteral("网络已断开,请退出大厅重新登陆游戏"));
  WriteStateDump();
}

// A connection of this attempt is up and its frame about to leave (the login job's next runs), or
// the SOCKS5 exchange still runs (bounded by itself).
bool AttemptUnderWay() {
  const bool connected = Winsock1().State() == net::SocketState::Connected;
  return (connected && loginPending) || ProxyExchangeRunning();
}

// Every 3 s: over once the reconnect frame left on a connected socket; else, unless the attempt is
// still under way, another attempt, or the give-up after the last one. A leave running (inside its
// waits) stops the reconnect itself.
void TimerCount_Timer() {
  if (LeaveInProgress() || AttemptUnderWay()) return;
  if (Winsock1().State() == net::SocketState::Connected && linkFrameSent) {
    frmReconnect.Unload();
  } else if (reconnectTries < kReconnectAttempts) {
    ++reconnectTries;
    Reconnect(loginBuf);
  } else {
    GiveUp();
    return;
  }
  WriteStateDump();
}

}  // namespace

void frmReconnectForm::Form_Load() {
  reconnecting = true;
  reconnectCountdown = 0;
  TimerCount.OnTimer = TimerCount_Timer;
  TimerCount.Enabled = true;
}

void frmReconnectForm::Form_Unload(int&) {
  reconnecting = false;
  TimerCount.Enabled = false;
}

void KeepLoginFrame(const MsgFrame& login) { KeptLogin() = login; }

void RestoreLoginFrame() { loginBuf = KeptLogin(); }

MsgFrame ReconnectFrame(const MsgFrame& login) {
  MsgFrame frame = login;
  frame(frame::kCommandLow) = CmdReconnect;
  frame(frame::kSessionToken) = sessionToken(0);
  frame(frame::kSessionToken + 1) = sessionToken(1);
  for (long i = 0; i < 4; ++i)
    frame(kReconnectIdAt + i) = static_cast<std::uint8_t>(reconnectId >> (8 * i));
  return frame;
}

void LoadReconnectForm() {
  loggedIn = 0;
  linkWatch = false;
  linkTick = 0;
  linkFrameSent = false;
  frmReconnect.Get();
}

void StopReconnect() {
  frmReconnect.Unload();
  reconnectTries = 0;
}

void Reconnect(MsgFrame& frame) {
  MainForm->Sysmsg(0).Clear();
  MainForm->Sysmsg(1).Clear();
  MainForm->Sysmsg(0).AddItem(QStringLiteral("正在重新连接服务器..."));
  frame = ReconnectFrame(KeptLogin());
  directRecv = -1;
  Winsock1().Close();
  ConnectToServer();
}

}  // namespace morvast
