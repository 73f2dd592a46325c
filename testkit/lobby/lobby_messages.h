// The numbers of the messages between the lobby and the table client (every one with wParam and
// lParam 0), and the system messages the client sends the lobby.
#pragma once

#include <cstdint>

namespace testkit {

// Lobby to client.
inline constexpr std::uint32_t LM_CONNECT = 22;
inline constexpr std::uint32_t LM_ASKLEAVE = 771;
inline constexpr std::uint32_t LM_LEAVE = 1024;
inline constexpr std::uint32_t LM_ASKHAND = 1125;

// Client to lobby (posted).
inline constexpr std::uint32_t GM_NOTLOGGEDIN = 22;
inline constexpr std::uint32_t GM_CONNECTED = 771;
inline constexpr std::uint32_t GM_NOTINHAND = 1024;
inline constexpr std::uint32_t GM_INHAND = 1125;
inline constexpr std::uint32_t GM_CONNECTING = 1126;
inline constexpr std::uint32_t GM_HANDSTART = 1127;

// System messages (the client sends WM_SYSCOMMAND to restore or minimise the lobby).
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr std::int32_t SC_MINIMIZE = 0xF020;
inline constexpr std::int32_t SC_RESTORE = 0xF120;

}  // namespace testkit
