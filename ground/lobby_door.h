// The door to the lobby program on the lobby bus: its window is found by its caption and looked up
// anew on every use. Every message in either direction carries wParam 0 and lParam 0. The table
// window's procedure that answers the lobby is the lobby link's (shell/lobby_link.h).
#pragma once

#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/bus/handles.h"
#include "platform/vb/end_program.h"
#include "platform/vb/error_report.h"

namespace morvast {

// Lobby to client.
inline constexpr std::uint32_t LM_CONNECT = 22;
inline constexpr std::uint32_t LM_ASKLEAVE = 771;
inline constexpr std::uint32_t LM_LEAVE = 1024;
inline constexpr std::uint32_t LM_ASKHAND = 1125;

// Client to lobby.
inline constexpr std::uint32_t GM_NOTLOGGEDIN = 22;
inline constexpr std::uint32_t GM_CONNECTED = 771;
inline constexpr std::uint32_t GM_NOTINHAND = 1024;
inline constexpr std::uint32_t GM_INHAND = 1125;
inline constexpr std::uint32_t GM_CONNECTING = 1126;
inline constexpr std::uint32_t GM_HANDSTART = 1127;

// The bus calls of the door; the real bus by default, replaced by tests.
struct LobbyBus {
  std::function<bus::Handle(const QString& caption)> FindWindow;
  std::function<std::int32_t(bus::Handle, std::uint32_t, std::int32_t, std::int32_t)> PostMessage;
  std::function<std::int32_t(bus::Handle, std::uint32_t, std::int32_t, std::int32_t)> SendMessage;
};
LobbyBus RealLobbyBus();
void SetLobbyBus(LobbyBus lobbyBus);

// The lobby's window handle, 0 when it is missing.
bus::Handle FindLobby();

// Restores (or minimises) the lobby's window and returns after the lobby has handled it; when the
// window is missing the program ends at once (ExitCode::LobbyMissing).
void RestoreLobby();
void MinimiseLobby();
// Posts msg to the lobby's window; nothing when it is missing.
void PostLobbyMessage(std::uint32_t msg);

// Restores the lobby's window (a missing lobby ends the program there), then ends the program with
// the code.
[[noreturn]] void RestoreLobbyAndEnd(vb::ExitCode code);

// Runs body and returns what it returns; a run-time error in it writes the error exit's line
// naming `origin` (platform/vb/error_report.h), restores the lobby's window and ends the program
// with the code. The test terminator's ProgramEnded passes through.
template <typename Body>
decltype(auto) EndOnError(vb::ExitCode code, const char* origin, Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (const vb::ProgramEnded&) {
    throw;
  } catch (const std::exception& error) {
    vb::WriteErrorExitLine(code, origin, &error);
    RestoreLobbyAndEnd(code);
  } catch (...) {
    vb::WriteErrorExitLine(code, origin, nullptr);
    RestoreLobbyAndEnd(code);
  }
}

}  // namespace morvast
