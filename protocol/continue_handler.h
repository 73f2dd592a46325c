// The hand-over between hands (command 16), a case of the dispatcher: by its kind in value(3) the
// call to continue (ContinueAsk), players who left (ContinueUserLeft), the coming hand's dealer
// (ContinueDealer) or players short of coins (any other kind). It reads the record and the frame
// in Msg; a fault reaches the dispatcher's error exit.
#pragma once

#include "protocol/receive/handlers.h"

namespace morvast {

// HandleContinue: ContinueAsk: value(1) 0 marks a full round played (roundDone), 1 a shuffle of the
// seats (seatShuffle). Once per hand (readyArmed) the ready wait starts: the two ticker lines, the
// Ready latch released, the 12 s countdown under Host, the seat-change screen placed, and opened at
// once when value(2) is 1. Unless value(2) is 1 the wealth multiple of bytes 16..19 (saturated) is
// shown, or hidden when 0.
// ContinueDealer: the dealer's wind in Zhuang and its Zhuang flag, the table window brought back
// from minimised or maximised (not while the boss key hides it), reconnectId from bytes 268..271,
// the seat-change screen hidden, readyArmed set.

// A ticker line that still holds only a text of the ready call (its own two, and the seating's
// "游戏将在15秒内开始") emptied: the hand they called for has started.
void TakeDownReadyCall();

}  // namespace morvast
