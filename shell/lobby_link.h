// The window-message link with the lobby program: the lobby's messages reach the table window's
// procedure `subwndproc`; the client's own go through the lobby door (ground/lobby_door.h).
#pragma once

#include <cstdint>

#include "ground/lobby_door.h"
#include "platform/bus/window.h"

namespace morvast {

// The table window's procedure before subwndproc replaced it.
extern bus::WindowProc OldWndProc;

// The table window's procedure: the four lobby messages are handled (result 0), every other message
// goes to OldWndProc with its result returned. Runs nested when a message arrives inside a wait.
std::int32_t subwndproc(bus::Handle hWnd, std::uint32_t msg, std::int32_t wParam,
                        std::int32_t lParam);

}  // namespace morvast
