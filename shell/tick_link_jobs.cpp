// The tick's link jobs: sending, the receive road's gate and idle count, the login frame, the link
// watch.
#include <span>

#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/lobby_door.h"
#include "ground/main_form.h"
#include "ground/peers.h"
#include "ground/rings.h"
#include "platform/net/winsock.h"
#include "platform/vb/end_program.h"
#include "protocol/receive/road.h"
#include "shell/command_line.h"
#include "shell/leave_table.h"
#include "shell/main_tick.h"
#include "shell/reconnect.h"
#include "shell/socket_events.h"
#include "shell/tick_jobs.h"
#include "table/seat_records.h"
#include "wire/commands.h"

namespace morvast::tick {
namespace {

// The login job: GM_NOTLOGGEDIN went out for the pending login; runs it has waited since.
bool loginNoticePosted = false;
std::int16_t loginWaitRuns = 0;

bool Connected() { return Winsock1().State() == net::SocketState::Connected; }

void SendOnSocket(const MsgFrame& frame) {
  Winsock1().SendData(std::span<const std::uint8_t>(frame.data(), frame::kSize));
}

// A plug-in frame (command 45) that the hand start sends later, judged by its first word / 8.
bool TakeHeldCigarette() {
  if (SendFrameByte(frame::kCommandLow) != CmdProp) return false;
  const unsigned v =
      (unsigned{SendFrameByte(ValueHigh(0))} * 256u + SendFrameByte(ValueLow(0))) / 8u;
  if (holdCigarette != 0 && v == 129) {
    holdCigarette = 0;
    return TakeSendFrame(heldCigarette);
  }
  if (inHand == 0 && holdCigaretteRender != 0 && v == 386) {
    holdCigaretteRender = 0;
    return TakeSendFrame(heldCigaretteRender);
  }
  return false;
}

void ForgetLoginWait() {
  loginNoticePosted = false;
  loginWaitRuns = 0;
}

void GiveUpLogin() {
  loginPending = false;
  ForgetLoginWait();
  Winsock1().Close();
  LeaveLostLink();
}

}  // namespace

void SendJob() {
  if (sendTick < 1 || !sendPending) return;
  sendTick = 0;
  if (SendFramesWaiting() == 0) {
    sendPending = false;
    return;
  }
  // A frame queued for the lost link, or while it is lost, is of a hand the next link never saw.
  if (linkLossPending) {
    DropSendFrames();
    sendPending = false;
    return;
  }
  if (TakeHeldCigarette()) return;
  // Not connected, or the login frame not yet out on this connection: the frame stays queued.
  if (!Connected() || !linkFrameSent || loginPending) return;
  MsgFrame frame;
  if (TakeSendFrame(frame)) SendOnSocket(frame);
}

void ReceiveJob() {
  if (recvTick < 2 || !dataArrived) return;
  if (inHand != 0 && ++handIdleCount >= kHandIdleRuns) {
    handIdleCount = 0;
    recvTick = 0;
    LeaveLostLink();
    return;
  }
  if (ReceiveOneFrame()) TakeWaitingData();
  recvTick = FrameReady() ? 1 : 0;
}

// Posts GM_NOTLOGGEDIN once for the pending login, then tests the socket on every run.
void LoginJob() {
  if (!loginPending) {
    ForgetLoginWait();
    return;
  }
  if (!loginNoticePosted) {
    if (loginTick < 4) return;
    PostLobbyMessage(GM_NOTLOGGEDIN);
    loginNoticePosted = true;
  }
  if (Connected()) {
    SendLoginFrame();
    return;
  }
  if (loginWaitRuns < kLoginWaitRuns) ++loginWaitRuns;
  const bool failed = Winsock1().State() == net::SocketState::Error;
  if ((failed || loginWaitRuns >= kLoginWaitRuns) && !reconnecting) GiveUpLogin();
}

void LinkWatchJob() {
  if (linkTick < 2 || !linkWatch) return;
  if (!Connected()) {
    CallProp([](plugin::Carvesh& p) { p.rec_state(3, false); });
    lobbyHwnd = FindLobby();
    if (lobbyHwnd == 0) vb::EndProgram(vb::ExitCode::LobbyMissing);
    if (g_bCanRecon != 0) {
      linkLossPending = true;
      LoadReconnectForm();
    }
  }
  linkTick = 0;
}

}  // namespace morvast::tick

namespace morvast {

void SendLoginFrame() {
  connecting = -1;
  tick::SendOnSocket(loginBuf);
  linkWatch = true;
  linkTick = 0;
  loginPending = false;
  loginTick = 0;
  linkFrameSent = true;
  tick::ForgetLoginWait();
  if (SendFramesWaiting() > 0) {
    sendPending = true;
    sendTick = 0;
  }
  CallProp([](plugin::Carvesh& p) { p.rec_state(3, true); });
}

void AwaitLogin() {
  loginPending = true;
  loginTick = 0;
  tick::loginWaitRuns = 0;
}

void LeaveLostLink() {
  if (Prop_GameDllState > 0) ExitProp(0);
  LeaveToLobby();
  MainForm->Sysmsg(0).Clear();
  MainForm->Sysmsg(1).Clear();
  MainForm->Sysmsg(0).AddItem(QStringLiteral("已经与服务器断开连接，请重新入座！"));
}

}  // namespace morvast
