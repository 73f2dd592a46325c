// The hand-over's two ends of a stay at the table (command 16): players who left, and players
// short of coins. Both read the record and Msg; both can end in the game-over screen.
#pragma once

#include "wire/cmd_info.h"

namespace morvast {

// ContinueUserLeft: Seat is the mask of the seats still at the table (15: nobody left). While the
// own seat code is a seat code and is the highest leaver, the own stay ends (exit 0). Otherwise
// the leavers' nicknames in seat order, joined by "、", go to the upper ticker line and to the
// game-over dialog, worded by roundDone, and the game-over screen follows.
void OnContinueUserLeft(const CmdInfo& info);

// Players short of coins (any kind but 0..2): Seat is the mask of the seats with enough coins. The
// upper ticker line names them (the others in seat order, then the own account). When the own
// player is short, the dialog tells it to change room (its bit set in value(1)) or to claim the
// allowance, the game-over screen follows, the network stops for good (no reconnect, no
// keep-alive) and the other seats are emptied. Always: no ready countdown, no hand, the table
// not reset.
void OnContinueNoCoins(const CmdInfo& info);

}  // namespace morvast
