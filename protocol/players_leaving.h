// Players leaving and the game over: command 21 (a player left the table), command 22 (the game at
// this table is over, with a text) and the game-over screen both end in. Cases of the dispatcher:
// they read the record and the frame in Msg.
#pragma once

#include <QString>

#include "protocol/receive/handlers.h"
#include "wire/player_records.h"

namespace morvast {

// HandleUserLeave: command 21: the leaver's position emptied, the seat codes voided, the ready
// countdown restarted (10 s when byte 11 is 1, else 15; 1 while the boss key hides the table), the
// keep-alive started. The own account leaving ends the program in the orderly way (exit 0), without
// a word.

// HandleGameOver: command 22: the text (bytes 16..215, GBK; one of two fixed texts by roundDone
// when empty) on the game-over dialog, then ShowGameOver.

// The leaver's account of a command 21 frame: byte 16 (one less when byte 8 is 1; empty when that
// would be below 0), then bytes 17..31 up to the first zero byte, one character per byte.
QString LeaverAccount(const MsgFrame& msg);

// The game-over screen (its caller has set the dialog's text): the other seats' records cleared
// (coins kept), no link watch and no ready countdown, the socket closed; unless the table window is
// minimised, the finished hands shown with the latest settled hand's sheet beside them (while the
// plug-in is busy with the end of a hand, that hand's sheet once it comes); 2 s in which nothing
// runs, both rings and the held commands dropped, the dialog shown; the plug-in exits, or once the
// score sheet is shown while it is busy with the end of a hand.
void ShowGameOver();

// The other seat at `pos` (1..3) is emptied: ready mark, avatar and seat labels, its record (its
// coins by `cash`) and name; the plug-in is told (ClearUser); while the wealth rule is on its
// wealth is 0 and `showWealth` shows the badge, else the badge is hidden.
void EmptyOtherSeat(std::int16_t pos, ClearCash cash, void (*showWealth)());

// The own stay ends the program in the orderly way (exit 0), without a word to the player or the
// lobby: ExitProp(0) while the plug-in runs, the socket closed, the table window unloaded.
[[noreturn]] void EndOwnStay();

// The time of day as hour:minute:second, plain numbers without leading zeros ("9:5:7").
QString TimeOfDayText();

}  // namespace morvast
