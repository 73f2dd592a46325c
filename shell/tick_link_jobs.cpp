// The tick's link jobs: sending, receiving with the held frames, the login frame, the link watch.
#include <deque>
#include <span>

#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/lobby_door.h"
#include "ground/main_form.h"
#include "ground/peers.h"
#include "ground/rings.h"
#include "ground/state_dump.h"
#include "platform/net/winsock.h"
#include "platform/vb/end_program.h"
#include "play/claims/controls.h"
#include "play/claims/dealer_answer.h"
#include "play/hand_resets.h"
#include "play/sheets/hand_end.h"
#include "protocol/dispatcher.h"
#include "protocol/frame_reader.h"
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

// The hold's memory bound (about 1.1 MB). No table sends that many frames during one settlement:
// one more and the link counts as lost.
constexpr std::size_t kHeldFramesBound = 4096;

// The login job: GM_NOTLOGGEDIN went out for the pending login; runs it has waited since.
bool loginNoticePosted = false;
std::int16_t loginWaitRuns = 0;

std::deque<MsgFrame> heldCommands;

// The link watch handed a lost link over to the reconnect; its end (EndLostLink) is still to come.
bool linkLost = false;

bool Connected() { return Winsock1().State() == net::SocketState::Connected; }

void SendOnSocket(const MsgFrame& frame) {
  Winsock1().SendData(std::span<const std::uint8_t>(frame.data(), frame::kSize));
}

std::uint8_t SendByte(long offset) { return sendBuf((sendRead + offset) % kRingBytes); }

// A plug-in frame (command 45) that the hand start sends later, judged by its first word / 8.
bool TakeHeldCigarette() {
  if (SendByte(frame::kCommandLow) != CmdProp) return false;
  const unsigned v = (unsigned{SendByte(ValueHigh(0))} * 256u + SendByte(ValueLow(0))) / 8u;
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

bool IsHeldCommand(long cmd) { return cmd == CmdContinue || cmd == CmdUserLeave; }

// The frames that pass the held commands: the settlement's own, so the settlement can finish, and
// after a lost link the new link's reconnect reply, which ends the lost link's hold.
bool PassesHold(long cmd) {
  const bool settlement =
      cmd == CmdSettle || cmd == CmdShowHand || cmd == CmdScoreSheet || cmd == CmdPropScore;
  return settlement || (linkLost && cmd == CmdReconnectReply);
}

void Dispatch(bool replay) {
  if (inHand != 0) handIdleCount = 0;
  if (replay) {
    ProcessReplayedCmd(recvInfo);
  } else {
    ProcessCmd(recvInfo);
  }
  WriteStateDump();
}

// The hold is past its bound: its frames and the ring's unread ones are dropped with the link, and
// the link watch takes the lost link's road (the reconnect, then the table restore).
void LoseOverfullLink() {
  heldCommands.clear();
  DropUnreadFrames();
  Winsock1().Close();
}

void Hold(const MsgFrame& frame) {
  if (heldCommands.size() >= kHeldFramesBound) {
    LoseOverfullLink();
    return;
  }
  heldCommands.push_back(frame);
  const CmdInfo info = DecodeCmdInfo(frame);
  const bool otherSeat = IsHeldCommand(info.Cmd) && (info.Seat & 15) != custom(0).Seat;
  if (otherSeat && !TimerKeepAliveEnabled()) SetTimerKeepAliveEnabled(true);
}

// Reads and dispatches (or holds) one frame: held frames first, in arrival order, once settleBusy
// has cleared. While a settlement runs, a command 16 or 21 and every frame behind it are held whole
// (nothing of them runs before their turn), but the settlement's own frames are always read and
// dispatched. The hold ends with the score sheet, or with its link: a lost link's frames are read
// to their end, and its reconnect reply passes what they left held and drops it (EndLostLink).
// True when the frame was taken from the ring, which then has room for more of the socket's bytes.
bool ReceiveOneFrame() {
  if (settleBusy == 0 && !heldCommands.empty()) {
    const MsgFrame held = heldCommands.front();
    heldCommands.pop_front();
    ReadHeldFrame(held);
    Dispatch(true);
    return false;
  }
  if (RecvFramesWaiting() == 0) return false;
  const long cmd = recvBuf((recvRead + frame::kCommandLow) % kRingBytes);
  const bool holding = settleBusy != 0 && (!heldCommands.empty() || IsHeldCommand(cmd));
  if (holding && !PassesHold(cmd)) {
    MsgFrame frame;
    if (!TakeFrameToHold(frame)) return false;
    Hold(frame);
    return true;
  }
  if (!ReceiveMsg()) return false;
  Dispatch(false);
  return true;
}

bool FrameReady() { return RecvFramesWaiting() > 0 || (settleBusy == 0 && !heldCommands.empty()); }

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

// Posts GM_NOTLOGGEDIN once for the pending login, then tests the socket on every run.

}  // namespace

void SendJob() {
  if (sendTick < 1 || !sendPending) return;
  sendTick = 0;
  if (SendFramesWaiting() == 0) {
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
  if ((failed || loginWaitRuns >= kLoginWaitRuns) && !ReconnectRunning()) GiveUpLogin();
}

void LinkWatchJob() {
  if (linkTick < 2 || !linkWatch) return;
  if (!Connected()) {
    CallProp([](plugin::Carvesh& p) { p.rec_state(3, false); });
    lobbyHwnd = FindLobby();
    if (lobbyHwnd == 0) vb::EndProgram(vb::ExitCode::LobbyMissing);
    if (g_bCanRecon != 0) {
      linkLost = true;
      LoadReconnectForm();
    }
  }
  linkTick = 0;
}

}  // namespace morvast::tick

namespace morvast {

std::size_t HeldCommandsWaiting() { return tick::heldCommands.size(); }

void DropHeldCommands() { tick::heldCommands.clear(); }

bool LinkLossPending() { return tick::linkLost; }

void EndLostLink() {
  tick::linkLost = false;
  DropHeldCommands();
  hand_end::LinkLost();
  CloseOfferUnanswered();
  EndDealerOffer();
  readyCountOn = false;
}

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
