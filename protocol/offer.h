// The operations the server offers the own seat (command 6): the claim buttons and the answer
// countdown.
#pragma once

#include "protocol/receive/handlers.h"

namespace morvast {

// HandleOffer: for the own seat only (any other changes nothing): both choosers taken down, a fresh
// answer (replySent, answerState, operationFlags 0); each claim button lit by its bit of value(0)
// (1 pass, 4 chi, 8 peng, 16, 32 or 64 kong, keeping the mask in gangKind, 128 win) with its
// offered picture, the others disabled with their plain picture; all five shown in front;
// mayDiscard on a hand of 3n + 2; the clock by Host (ZhiNan on the small table) counting byte 100's
// seconds (below 2: 8; 1 while the boss key hides the table).

}  // namespace morvast
