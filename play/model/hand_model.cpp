/*
 * Holds the single hand model and its reliability flag, with the reset and a count of concealed
 * tiles.
 */
#include "play/model/hand_model.h"

namespace morvast {

HandInfo myHand;
bool myHandReliable = true;

void ClearInfo(HandInfo& hand) {
  hand = HandInfo{};
  hand.FirstTurn = -1;
}

std::int16_t CountTile(const HandInfo& hand, std::int32_t tile) {
  // The tag is part of the comparison: for 0x21 only 0x1021 counts, and a laid-out 0x2021 does
  // not.
  const std::int32_t concealed = kConcealedTag + TileCodeOf(tile);
  std::int16_t count = 0;
  for (long i = 0; i < hand.TileNum; ++i) {
    if (hand.Tile(i) == concealed) ++count;
  }
  return count;
}

}  // namespace morvast
