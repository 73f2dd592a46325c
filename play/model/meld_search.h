// The count array of the hand analysis and the two complete-hand tests on it. No module state;
// fixed-size storage only, nothing allocated.
#pragma once

#include <array>
#include <cstdint>

#include "platform/vb/vb_array.h"
#include "play/meld/meld_core.h"

namespace morvast {

// Counts of the hand's tiles by kind: position 0 the wild tiles (not read by the tests, which take
// the number apart), 1..7 the honours 东 南 西 北 中 发 白, 条 rank r at 9 + r, 万 at 20 + r, 筒 at
// 31 + r. The positions between the groups (8, 9, 19, 20, 30, 31, 41..45) stay 0, so no sequence
// runs from one group into the next.
using TileCount = vb::VbArray<std::int32_t, 0, 45>;

// The position of every byte value as a TileCode, -1 for no tile; CountIndex reads it.
inline constexpr std::array<signed char, 256> kCountIndexOfCode = [] {
  std::array<signed char, 256> positions{};
  for (int code = 0; code < 256; ++code) {
    const int rank = code & 0x0F;
    const int suit = code & 0xF0;
    int position = -1;
    if (suit == 0x10 && rank >= 1 && rank <= 7) position = rank;
    if (suit == 0x20 && rank >= 1 && rank <= 9) position = 9 + rank;
    if (suit == 0x40 && rank >= 1 && rank <= 9) position = 20 + rank;
    if (suit == 0x80 && rank >= 1 && rank <= 9) position = 31 + rank;
    positions[code] = static_cast<signed char>(position);
  }
  return positions;
}();

// The TileCount position of a TileCode (honours 1..7, 条 万 筒 1..9); -1 for a code that is no
// tile.
constexpr int CountIndex(std::int32_t tileCode) {
  return tileCode >= 0 && tileCode < 256 ? kCountIndexOfCode[tileCode] : -1;
}

// 1 when the counted tiles with `wilds` wild tiles (each standing for any tile) split into one
// pair and melds, else 0. Counts that no hand holds (below 0 or above 4, a filled gap, more than 14
// tiles with the wild tiles) give 0.
std::int16_t IsHuHand(const TileCount& counts, std::int16_t wilds);
// The same for melds alone.
std::int16_t IsAllMelds(const TileCount& counts, std::int16_t wilds);

// Both tests on one count array, read once, for several numbers of wild tiles.
class CountedTiles {
 public:
  explicit CountedTiles(const TileCount& counts);
  std::int16_t IsHuHand(std::int16_t wilds) const;
  std::int16_t IsAllMelds(std::int16_t wilds) const;

 private:
  melds::GroupIndexes groups_;
  bool possible_;  // every count as a hand can hold it
};

}  // namespace morvast
