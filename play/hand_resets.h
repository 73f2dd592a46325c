// The resets of the table before a hand and when leaving it (module NewGame). The reset for the
// coming hand runs ClearTable, ResetTable, then SetInit or SetInitOnReady; leaving runs
// ResetToLobby, SetInit, ResetTable; every hand start runs ResetTable before the walls rise. None
// waits or fails on its own.
#pragma once

namespace morvast {

// The display: no tile in the centre, the standard tile sizes, the tiles, claim buttons and
// wild-tile panel hidden, the seat names and the dealer label emptied.
void ClearTable();

// The per-hand state of the four seat records (slots empty, counters of a fresh hand) and of the
// hand's companion variables; also handStarted := 0.
void SetInit();
// The same, keeping handStarted (the player pressed Ready).
void SetInitOnReady();

// Hides the rest of the table's per-hand items, lays the walls out at their places with the
// standard sizes, writes the seat origins and empties the slots' tiles. The chat-log and
// quick-phrase windows are hidden (loaded hidden on their first use).
void ResetTable();

}  // namespace morvast
