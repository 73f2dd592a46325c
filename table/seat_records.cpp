// The seat records and their companion arrays.
#include "table/seat_records.h"

#include <algorithm>

namespace morvast {

vb::VbArray<SeatInfo, 0, 3> custom;
vb::VbArray2<int16_t, 1, 3, 0, 17> revealedTiles;
vb::VbArray2<int16_t, 0, 3, 0, 7> extraRow;
vb::VbArray<int16_t, 0, 135> rightOut;
int16_t rightOutCount = 0;
vb::VbArray<std::vector<int16_t>, 0, 3> filedTiles;
vb::VbArray2<int32_t, 0, 3, 0, 16> scoreInfo;
vb::VbArray<double, 0, 3> handScore;
vb::VbArray<QString, 0, 3> seatNames;

// HandStart 3 with HandNum 13 gives 3..15; HandStart 16 with HandNum 5 is cut to 16..17. HandNum 0
// puts last one below first, so loops over the range do not run.
SlotRange ConcealedSlots(const SeatInfo& seat) {
  const long first = std::max<long>(seat.HandStart, kSlotFirst);
  const long last = std::min<long>(long{seat.HandStart} + seat.HandNum - 1, kSlotLast);
  return {first, last};
}

}  // namespace morvast
