// The mark of the hand's first winner: the names on the score sheet and, for the own win on another
// seat's tile, the winning tile beside the own hand.
#pragma once

#include <cstdint>

namespace morvast {

// Only while winnerPos < 0: the sheet's winner at rel (Score.ID colours), winnerPos := rel; for
// rel 0 tileW(0), tileH(0) := the hand size and, when the own hand holds 3n + 1 tiles and a tile
// lies in the centre, that tile (outImage, face of outTile) one hand width right of the last
// concealed tile. Later wins of the hand change nothing. Failures reach the caller.
void MarkWinner(std::uint8_t rel);

}  // namespace morvast
