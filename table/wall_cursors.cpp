// The wall cursors' rules.
#include "table/wall_cursors.h"

#include "table/wall_building.h"
#include "table/wall_layout.h"

namespace morvast {

std::int16_t wallHead = 0;
std::int16_t wallTail = 0;
std::int16_t fanPaiPos = 0;
std::int16_t fanPaiMoved = 0;
std::int16_t wallShiftPos = 0;
std::int16_t handStartHead = 0;

std::int16_t WallPlace(int place) {
  // C++ % keeps the sign of its left operand, so -2 stays -2; adding 136 gives 134, and the second
  // % folds 136 and above back.
  return static_cast<std::int16_t>(((place % kWallPlaces) + kWallPlaces) % kWallPlaces);
}

std::int16_t FrontDraw() {
  const std::int16_t taken = wallHead;
  wallHead = WallPlace(wallHead + 1);
  return taken;
}

std::int16_t NextTailPlace(std::int16_t tail, bool& passedTurned) {
  // Even places are upper tiles: 10 goes to 11, then to 8, and 1 wraps to 134.
  const std::int16_t next = WallPlace(tail % 2 == 0 ? tail + 1 : tail - 3);
  if (next != fanPaiPos) return next;
  passedTurned = true;
  return WallPlace(fanPaiPos + 1);
}

std::int16_t ReplacementDraw() {
  const std::int16_t taken = wallTail;
  bool passedTurned = false;
  wallTail = NextTailPlace(wallTail, passedTurned);
  if (passedTurned) fanPaiMoved = -1;
  // MoveFanTile reads wallTail, so the cursor has to advance first.
  if (fanPaiMoved != 0) MoveFanTile(fanPaiPos);
  return taken;
}

void KongShift() {
  // Setting the low bit turns 20 into 21, so the two images moved are 21 and 20.
  const int start = WallPlace(wallShiftPos) | 1;
  ShiftWall(WallSide(start), 2, start);
  wallShiftPos = WallPlace(wallShiftPos - 2);
}

}  // namespace morvast
