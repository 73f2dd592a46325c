// The operation display's stand-in.
#include "operations/operation_display.h"

#include "operations/seat_pos.h"
#include "shell/ground/data.h"

namespace morvast {

void ShowOperation(std::int16_t op, std::uint8_t seatCode, const std::array<std::int16_t, 3>&) {
  if (op == OpMingGang || op == OpAnGang || op == OpBuGang) {
    normalDraw = 0;
    outClaimed = -1;
  }
  if (op == OpHu && winnerPos == -1) winnerPos = RelPosOf(seatCode);
}

}  // namespace morvast
