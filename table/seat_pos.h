// The relative position of a server seat as the display procedures compute it.
#pragma once

#include <cstdint>

namespace morvast {

// (BitIndex(custom(0).Seat) - BitIndex(seatCode)) And 3: 0 own, 1 left, 2 opposite, 3 right.
std::uint8_t RelPosOf(std::uint8_t seatCode);

// One of the four seat codes 1, 2, 4, 8.
bool IsSeatCode(std::uint8_t seatCode);

}  // namespace morvast
