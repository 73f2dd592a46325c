// The display of an operation the server announces (chi, peng, the kongs, the win).
#pragma once

#include <array>
#include <cstdint>

#include "protocol/operate_codes.h"

namespace morvast {

// Stand-in: built by the operation display. Only what the draws and the showdown rely on: a kong
// (16, 32, 64) makes the next single draw a replacement draw that files nothing (normalDraw 0,
// outClaimed -1); the hand's first win sets winnerPos to the winner's RelPos.
void ShowOperation(std::int16_t op, std::uint8_t seatCode,
                   const std::array<std::int16_t, 3>& tiles);

}  // namespace morvast
