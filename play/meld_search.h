// The count array of the hand analysis and the two complete-hand tests on it. No module state;
// fixed-size storage only, nothing allocated.
#pragma once

#include <cstdint>

#include "platform/vb/vb_array.h"

namespace morvast {

// Counts of the hand's tiles by kind: position 0 the wild tiles (not read by the tests, which take
// the number apart), 1..7 the honours 东 南 西 北 中 发 白, 条 rank r at 9 + r, 万 at 20 + r, 筒 at
// 31 + r. The positions between the groups (8, 9, 19, 20, 30, 31, 41..45) stay 0, so no sequence
// runs from one group into the next.
using TileCount = vb::VbArray<std::int32_t, 0, 45>;

namespace count_index {
constexpr int Position(int code) {
  const int rank = code & 0x0F;
  switch (code & ~0x0F) {
    case 0x10:
      return rank >= 1 && rank <= 7 ? rank : -1;
    case 0x20:
      return rank >= 1 && rank <= 9 ? 9 + rank : -1;
    case 0x40:
      return rank >= 1 && rank <= 9 ? 20 + rank : -1;
    case 0x80:
      return rank >= 1 && rank <= 9 ? 31 + rank : -1;
    default:
      return -1;
  }
}
struct Table {
  signed char position[256];
  constexpr Table() : position{} {
    for (int code = 0; code < 256; ++code)
      position[code] = static_cast<signed char>(Position(code));
  }
};
inline constexpr Table kTable;
}  // namespace count_index

// The TileCount position of a TileCode (honours 1..7, 条 万 筒 1..9); -1 for a code that is no
// tile.
constexpr int CountIndex(std::int32_t tileCode) {
  return tileCode >= 0 && tileCode < 256 ? count_index::kTable.position[tileCode] : -1;
}

// 1 when the counted tiles with `wilds` wild tiles (each standing for any tile) split into one
// pair and melds, else 0. Counts that no hand holds (below 0 or above 4, a filled gap, more than 14
// tiles with the wild tiles) give 0.
std::int16_t IsHuHand(const TileCount& counts, std::int16_t wilds);
// The same for melds alone.
std::int16_t IsAllMelds(const TileCount& counts, std::int16_t wilds);

}  // namespace morvast
