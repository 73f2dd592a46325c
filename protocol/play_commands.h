// The commands that play a hand on the table: the deal (1), the discards (2), the draws (5), the
// operations (7) and the showdown (15). Discards, draws, operations and showdown frames whose seat
// code is not 1, 2, 4 or 8 are ignored whole.
#pragma once

#include "protocol/receive/handlers.h"

namespace morvast {

// HandleDeal: ends an open dealer-raise offer, deals min(value(1), 12) \ 4 rounds of four packets
// (own, right, opposite, left) from the twelve own codes of bytes 16..39 (rank, suit bit), then
// clears the hand's 铲 marks and the first two win-pattern bytes.
// HandleDiscard: the discard sound, the 铲 mark of byte 9 = 3, and the discard display of value(3).
// HandleDraw: one tile drawn by the seat; value(3) is the own drawn tile.
// HandleOperate: a win keeps bytes 16..19 in huPattern; then the operation display.
// HandleShowHand: the revealed tiles value(0..3) of one seat.

}  // namespace morvast
