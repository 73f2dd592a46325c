// The server's hand-over frames between hands (command 16, kind in the low byte of word 3): the
// call to continue, players who left, and players short of coins. The dealer message, kind 2, is
// ContinueDealerFrame beside the hand start.
#pragma once

#include <cstdint>

#include "testkit/server/frame.h"

namespace testkit {

// ContinueAsk (kind 0): byte 11 0 after a full round, 1 when the seats will be shuffled; byte 13
// 1 opens the seat-change screen at once; the wealth multiple little-endian in 16..19.
ServerFrame ContinueAskFrame(std::uint8_t shuffle, std::uint8_t openNow = 0,
                             std::uint32_t wealthMultiple = 0);

// ContinueUserLeft (kind 1): byte 6 the mask of the seats still at the table.
ServerFrame ContinueUserLeftFrame(std::uint8_t remainingSeats);

// ContinueNoCoins (kind 3): byte 6 the mask of the seats with enough coins, byte 11 the mask of
// those that must change room.
ServerFrame ContinueNoCoinsFrame(std::uint8_t seatsWithCoins, std::uint8_t changeRoom = 0);

}  // namespace testkit
