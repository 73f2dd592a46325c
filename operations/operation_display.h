// The display of an operation the server announces (command 7): chi, peng, the three kongs and the
// win, of any seat.
#pragma once

#include <array>
#include <cstdint>

#include "wire/operate_codes.h"

namespace morvast {

// Shows operation `op` (an OperateCode) of the seat `seatCode` with its three tiles (the low byte
// of each word is the TileCode), in this order: the meld size set into tileW and tileH; a kong's
// record and wall shift; another seat's bubble, word picture and voice, or the own win voice; a
// kong's replacement draw (normalDraw 0, outClaimed -1); the meld; the hand's first winner
// marked; the left and right seats' stacking repaired. The own claim ends with the own
// announcement (ClearOwnClaim). For another seat every step after its bubble is passed over when
// it fails; the steps before, and every step of the own seat, let failures reach the caller (the
// dispatcher's error exit).
void ShowOperation(std::int16_t op, std::uint8_t seatCode,
                   const std::array<std::int16_t, 3>& tiles);

}  // namespace morvast
