// The lobby link: the lookups and messages to the lobby's window, and the table window's procedure.
#include "shell/lobby_link.h"

#include "platform/bus/messages.h"
#include "platform/bus/system_messages.h"
#include "platform/net/winsock.h"
#include "platform/vb/end_program.h"
#include "shell/composition_root.h"
#include "shell/ground/data.h"
#include "shell/ground/main_form.h"
#include "shell/ground/pictures.h"
#include "shell/ground/rings.h"
#include "shell/ground/state_dump.h"
#include "shell/leave_table.h"
#include "shell/main_tick.h"
#include "shell/reconnect.h"
#include "shell/socket_events.h"
#include "table/hand_resets.h"

namespace morvast {

bus::WindowProc OldWndProc;

namespace {

LobbyBus& Bus() {
  static LobbyBus lobbyBus = RealLobbyBus();
  return lobbyBus;
}

void SendSysCommand(std::int32_t command) {
  const bus::Handle lobby = FindLobby();
  if (lobby == 0) vb::EndProgram(vb::ExitCode::LobbyMissing);
  Bus().SendMessage(lobby, bus::WM_SYSCOMMAND, command, 0);
}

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
    DropHeldCommands();
    if (tableCleared == 0) {
      ClearTable();
      ResetTable();
      SetInit();
      tableCleared = -1;
    }
  }
  ConnectToServer();
  anNiuPressed(2) = false;
  LoadGifRes(ResButton(4), QStringLiteral("GIF"), MainForm->AnNiu(2));
  MainForm->Number.Visible = false;
  MainForm->Time_Img.Visible = false;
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

LobbyBus RealLobbyBus() { return LobbyBus{bus::FindWindow, bus::PostMessage, bus::SendMessage}; }

void SetLobbyBus(LobbyBus lobbyBus) { Bus() = std::move(lobbyBus); }

bus::Handle FindLobby() { return Bus().FindWindow(lobbyCaption); }

void RestoreLobby() { SendSysCommand(bus::SC_RESTORE); }

void MinimiseLobby() { SendSysCommand(bus::SC_MINIMIZE); }

void PostLobbyMessage(std::uint32_t msg) {
  const bus::Handle lobby = FindLobby();
  if (lobby != 0) Bus().PostMessage(lobby, msg, 0, 0);
}

std::int32_t subwndproc(bus::Handle hWnd, std::uint32_t msg, std::int32_t wParam,
                        std::int32_t lParam) {
  if (!HandleLobbyMessage(msg)) return bus::CallWindowProc(OldWndProc, hWnd, msg, wParam, lParam);
  WriteStateDump();
  return 0;
}

}  // namespace morvast
