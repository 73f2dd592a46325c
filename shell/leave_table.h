// Leaving the table: the leave frame to the server, the not-seated state, and the one leave in
// progress. The floors below and the reconnect ask through the door (ground/leave_door.h), defined
// here.
#pragma once

#include <functional>

#include "ground/leave_door.h"
#include "wire/msg_frame.h"

namespace morvast {

// ContinueLeave: command 16 with the own seat code in byte 6, every other byte 0 (no token).
MsgFrame LeaveFrame();

// Stops the tick's jobs and both timers, sends the leave frame straight on the socket, waits 0.8 s
// after a reconnect (else 0.4 s) processing events, then clears g_bCanRecon and closes the
// seat-change screen. The caller has checked that the socket is connected.
void SendLeaveTable();

// The not-seated state: every job of the tick off, both timers stopped, a running reconnect
// stopped (its attempts counted from 0 again), the ticker emptied, the socket closed, no hand, no
// settlement, not logged in, the seats, seat names and player records emptied (accounts, areas,
// voice codes and ids kept), the phrase buttons' hover ended, the table window minimised and its
// controls emptied, the plug-in told to exit, loginBuf the login frame again; tableGeneration
// raised, so a handler waiting inside it stops. The program keeps running until the lobby's
// LM_CONNECT seats it again.
void ResetToLobby();

// The leave sequence of the dialogs, Ready after the game's end and the reconnect's give-up:
// tableCleared 0, ResetToLobby, SetInit, ResetTable; then the table window minimised and the
// lobby's window restored, or the program's end when the lobby's window is missing
// (ExitCode::LobbyMissing).
void LeaveToLobby();

// Runs `leave` as the one leave in progress, from its first step to its end; a leave asked while
// one runs (inside its waits) runs nothing and gets false, its caller only answers.
bool RunLeave(const std::function<void()>& leave);

}  // namespace morvast
