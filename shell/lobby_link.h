// The window-message link with the lobby program: the lobby's window is found by its caption on the
// lobby bus and looked up anew on every use; its messages reach the table window's procedure
// `subwndproc`. Every message in either direction carries wParam 0 and lParam 0.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "platform/bus/handles.h"
#include "platform/bus/window.h"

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

// The table window's procedure before subwndproc replaced it.
extern bus::WindowProc OldWndProc;

// The bus calls of the link; the real bus by default, replaced by tests.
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

// The table window's procedure: the four lobby messages are handled (result 0), every other message
// goes to OldWndProc with its result returned. Runs nested when a message arrives inside a wait.
std::int32_t subwndproc(bus::Handle hWnd, std::uint32_t msg, std::int32_t wParam,
                        std::int32_t lParam);

}  // namespace morvast
