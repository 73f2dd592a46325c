// The server's frames that play a hand: the deal (command 1), a discard (2), a draw (5), an offer
// to the own seat (6), an operation (7) and a seat's revealed tiles (15). Seat codes are 1, 2, 4,
// 8 in byte 6; tile codes are suit bit * 16 + rank (0x41 一万) in the low bytes of the words.
#pragma once

#include <array>
#include <cstdint>

#include "testkit/server/commands.h"
#include "testkit/server/frame.h"

namespace testkit {

inline constexpr std::uint8_t kPass = 1;
inline constexpr std::uint8_t kWin = 128;

// The own twelve tiles (bytes 16 + 2i rank, 17 + 2i suit bit) and the count in value(1).
ServerFrame DealFrame(const std::array<std::uint8_t, 12>& ownTiles, std::uint8_t count = 12);
// The seat's discard in value(3); byte 9 = 3 marks it 铲.
ServerFrame DiscardFrame(std::uint8_t seat, std::uint8_t tile, bool chan = false);
// One tile drawn by the seat; value(3) the drawn tile (the own seat's, 0 for the others).
ServerFrame DrawFrame(std::uint8_t seat, std::uint8_t tile = 0);
// The operations offered in byte 9 (1 pass, 4 chi, 8 peng, 16/32/64 kong, 128 win) and the
// answer's seconds in byte 100.
ServerFrame OfferFrame(std::uint8_t seat, std::uint8_t mask, std::uint8_t seconds);
// Operation `op` of the seat with its tiles in value(1..3); a win's pattern in bytes 16..19.
ServerFrame OperateFrame(std::uint8_t seat, std::uint8_t op,
                         const std::array<std::uint8_t, 3>& tiles = {},
                         const std::array<std::uint8_t, 4>& pattern = {});
// Four of the seat's revealed tiles in value(0..3) (0: none).
ServerFrame ShowHandFrame(std::uint8_t seat, const std::array<std::uint8_t, 4>& tiles);

}  // namespace testkit
