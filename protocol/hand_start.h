// The two commands that open every hand: the hand start (command 4: the dealer's seat code, four
// dice, byte 16 the dice-doubling switch) and the wild tile (command 14: two dice, the wild tile in
// value(2), the tile turned up in the wall in value(3)). Cases of the dispatcher: they read the
// record and the frame in Msg. Dice are taken as 1..6 (0 as 1, above 6 as 6).
//
// Both wait processing events while the walls rise and the dice roll: when the table is left or
// seated anew inside a wait (tableGeneration changed), they stop there quietly.
#pragma once

#include "protocol/receive/handlers.h"

namespace morvast {

// HandleHandStart: sends the held prop frames, starts the hand's bookkeeping, resets the table
// (SetInitOnReady first when the table was not reset for this hand), builds the walls, finds the
// dealer, rolls the dice and computes wallHead and wallTail, shows the room-rule badges, the
// compass and the dealer label. No seat with the dealer's code: a message box, the lobby's window
// restored and the program ended (ExitCode::DealerMissing).

// HandleWildTile: computes fanPaiPos and wallShiftPos from the dice and wallTail, rolls the two
// dice, turns the wall tile face up, shows both tiles in the wild-tile panel (a code that is no
// tile: its picture hidden, the wall tile face down) and opens the wall behind the turned tile.

}  // namespace morvast
