// The server's frames that open a hand: the dealer message (command 16, kind 2), the hand start
// (command 4) and the wild tile (command 14). Seat codes are 1, 2, 4, 8; dice and tile codes go
// into the low bytes of the words (bytes 9, 11, 13, 15), any byte value allowed.
#pragma once

#include <array>
#include <cstdint>

#include "testkit/server/commands.h"
#include "testkit/server/frame.h"

namespace testkit {

// ContinueDealer: the dealer's seat code in byte 6, the reconnect id little-endian in 268..271.
ServerFrame ContinueDealerFrame(std::uint8_t dealerSeat, std::uint32_t reconnectId = 0);

// The dealer's seat code, the four dice, byte 16 the dice-doubling switch.
ServerFrame HandStartFrame(std::uint8_t dealerSeat, const std::array<std::uint8_t, 4>& dice,
                           std::uint8_t doubling = 0);

// Two dice, the wild tile (混) and the tile turned up in the wall.
ServerFrame WildTileFrame(std::uint8_t e0, std::uint8_t e1, std::uint8_t hunPai,
                          std::uint8_t fanPai);

}  // namespace testkit
