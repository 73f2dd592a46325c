/*
 * Reaches the lobby's window through one replaceable set of bus functions, built on first use; a
 * missing window ends the program for a restore or minimise, while a post is simply dropped.
 */
#include "ground/lobby_door.h"

#include "ground/data.h"
#include "platform/bus/messages.h"
#include "platform/bus/system_messages.h"
#include "platform/vb/guard.h"

namespace morvast {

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

void RestoreLobbyAndEnd(vb::ExitCode code) {
  // A failing restore does not keep the program from ending.
  vb::Step(RestoreLobby);
  // Reached even when the restore raised an error; with no lobby the program has already ended,
  // with LobbyMissing instead of code.
  vb::EndProgram(code);
}

}  // namespace morvast
