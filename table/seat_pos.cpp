/*
 * Turns server seat codes into places as seen from the own seat, custom(0).Seat.
 */
#include "table/seat_pos.h"

#include "ground/general.h"
#include "table/seat_records.h"

namespace morvast {

std::uint8_t RelPosOf(std::uint8_t seatCode) {
  // The mask wraps negative differences: own code 1 and seat code 2 give -1, which becomes 3,
  // right.
  return static_cast<std::uint8_t>((BitIndex(custom(0).Seat) - BitIndex(seatCode)) & 3);
}

bool IsSeatCode(std::uint8_t seatCode) {
  return seatCode == 1 || seatCode == 2 || seatCode == 4 || seatCode == 8;
}

}  // namespace morvast
