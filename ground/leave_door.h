// The door to leaving the table for the floors below its owner and the reconnect: the toolbar, the
// two leave dialogs and the reconnect's give-up ask, and the owner (shell/leave_table.cpp, which
// defines these) runs each leave as the one leave in progress, from its first step to its end. A
// leave asked while one runs (inside its waits) runs nothing.
#pragma once

#include <QString>

namespace morvast {

// The exit dialog's leave: while the plug-in runs UpdataMyProp(False) and a 0.25 s wait that
// processes events (the leave stops there when the table was left or seated anew meanwhile); no
// hand; on a connected socket the link watch stopped and the leave frame sent; then LeaveToLobby.
void LeaveTable();

// Back to the lobby without a word to the server, by LeaveToLobby (Ready once the game is over,
// the game-over dialog's imgOK).
void ReturnToLobby();

// The reconnect's give-up: back to the lobby by LeaveToLobby, then the game-over dialog shows
// `text`.
void ReturnToLobbyWithGameOver(const QString& text);

// A leave runs (inside its waits).
bool LeaveInProgress();

}  // namespace morvast
