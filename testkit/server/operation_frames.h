// The server's announcements of operations (command 7): chi, peng, the three kongs and the win of
// a seat (seat code 1, 2, 4 or 8 in byte 6, the operation in byte 9). The tiles travel as the
// client's replies carry them, each word tagged as laid out (0x2000 | tile code): chi the two hand
// tiles then the discard, peng and the exposed and concealed kong the tile three times, the added
// kong its tile in the last word only; a win its pattern in bytes 16..19.
#pragma once

#include <array>
#include <cstdint>

#include "testkit/server/frame.h"

namespace testkit {

inline constexpr std::uint8_t kChi = 4;
inline constexpr std::uint8_t kPeng = 8;
inline constexpr std::uint8_t kExposedKong = 16;
inline constexpr std::uint8_t kConcealedKong = 32;
inline constexpr std::uint8_t kAddedKong = 64;

// Operation `op` of the seat with its three tiles, each 0 or tagged.
ServerFrame MeldFrame(std::uint8_t seat, std::uint8_t op, const std::array<std::uint8_t, 3>& tiles);
ServerFrame ChiFrame(std::uint8_t seat, std::uint8_t first, std::uint8_t second,
                     std::uint8_t discard);
ServerFrame PengFrame(std::uint8_t seat, std::uint8_t tile);
// One of the three kongs (16, 32, 64) of the tile.
ServerFrame KongFrame(std::uint8_t seat, std::uint8_t kong, std::uint8_t tile);
ServerFrame WinFrame(std::uint8_t seat, const std::array<std::uint8_t, 4>& pattern);

}  // namespace testkit
