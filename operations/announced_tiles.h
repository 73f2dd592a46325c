// The three tiles of an announced operation: TileCodes (the low byte of each word of the frame).
// For a chi or peng tiles[2] is the claimed discard; for a kong tiles[1] is the recorded tile and
// tiles[2] the fourth or added one; a win does not read them.
#pragma once

#include <array>
#include <cstdint>

namespace morvast {

using AnnouncedTiles = std::array<std::int16_t, 3>;

inline constexpr std::int16_t kRedDragon = 0x15;  // 红中

}  // namespace morvast
