// The lobby link: the table window's procedure and the four lobby messages.
#include "shell/lobby_link.h"

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/peers.h"
#include "ground/pictures.h"
#include "ground/rings.h"
#include "ground/state_dump.h"
#include "platform/bus/messages.h"
#include "platform/net/winsock.h"
#include "play/claims/controls.h"
#include "play/hand_resets.h"
#include "protocol/receive/link_loss.h"
#include "shell/leave_table.h"
#include "shell/main_tick.h"
#include "shell/reconnect.h"
#include "shell/socket_events.h"
#include "table/between_hands.h"

namespace morvast {

bus::WindowProc OldWndProc;

namespace {

bool SocketConnected() { return Winsock1().State() == net::SocketState::Connected; }

// Tells the server when the socket is connected, then brings the client into the not-seated state;
// asked inside a leave's wait, it only answers.
void LeaveForLobby() {
  RunLeave([] {
    if (SocketConnected()) {
      linkWatch = false;
      linkTick = 0;
      SendLeaveTable();
    }
    ResetToLobby();
  });
  PostLobbyMessage(GM_NOTINHAND);
}

void AskHand() {
  if (FindLobby() == 0) return;
  PostLobbyMessage(inHand != 0 ? GM_INHAND : GM_NOTINHAND);
}

void AskLeave() {
  if (FindLobby() == 0) return;
  if (connecting != 0) {
    PostLobbyMessage(GM_CONNECTING);
  } else if (inHand != 0) {
    PostLobbyMessage(GM_INHAND);
  } else {
    LeaveForLobby();
  }
}

void Connect() {
  ++tableGeneration;
  StopReconnect();
  directRecv = -1;
  connecting = -1;
  if (ProxyType == 0 || ProxyType == 5) {
    ResetBuffers();
    EndLostLink();
    if (tableCleared == 0) {
      ClearTable();
      ResetTable();
      SetInit();
      between_hands::TableReset();
    }
  }
  ConnectToServer();
  anNiuPressed(2) = false;
  LoadGifRes(ResButton(4), QStringLiteral("GIF"), MainForm->AnNiu(2));
  HideClock();
}

// The four lobby messages; false for any other.
bool HandleLobbyMessage(std::uint32_t msg) {
  switch (msg) {
    case LM_ASKHAND:
      AskHand();
      return true;
    case LM_ASKLEAVE:
      AskLeave();
      return true;
    case LM_LEAVE:
      LeaveForLobby();
      return true;
    case LM_CONNECT:
      Connect();
      return true;
    default:
      return false;
  }
}

}  // namespace

std::int32_t subwndproc(bus::Handle hWnd, std::uint32_t msg, std::int32_t wParam,
                        std::int32_t lParam) {
  if (!HandleLobbyMessage(msg)) return bus::CallWindowProc(OldWndProc, hWnd, msg, wParam, lParam);
  WriteStateDump();
  return 0;
}

}  // namespace morvast
