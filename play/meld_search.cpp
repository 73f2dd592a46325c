// The complete-hand tests: the counts are put into the exported interface's order and handed to
// the meld search library.
#include "play/meld_search.h"

#include <array>

#include "play/meld/morvast_melds.h"

namespace morvast {
namespace {

// Where the groups start in TileCount, in the exported order: 条, 万, 筒, then the honours.
constexpr std::array<int, 4> kGroupStart{CountIndex(0x21), CountIndex(0x41), CountIndex(0x81),
                                         CountIndex(0x11)};
constexpr std::array<int, 4> kGroupKinds{9, 9, 9, 7};
constexpr std::array<int, 11> kGaps{8, 9, 19, 20, 30, 31, 41, 42, 43, 44, 45};
constexpr int kKinds = 34;

using KindCounts = std::array<unsigned char, kKinds>;

// False when a count is below 0 or above 4, or a gap holds a tile.
bool ToKindCounts(const TileCount& counts, KindCounts& kinds) {
  int kind = 0;
  for (std::size_t g = 0; g < kGroupStart.size(); ++g) {
    for (int r = 0; r < kGroupKinds[g]; ++r) {
      const int position = kGroupStart[g] + r;
      const std::int32_t count = counts(position);
      if (count < 0 || count > 4) return false;
      kinds[kind++] = static_cast<unsigned char>(count);
    }
  }
  for (int gap : kGaps) {
    if (counts(gap) != 0) return false;
  }
  return true;
}

template <int (*Search)(const unsigned char*, int)>
std::int16_t AskSearch(const TileCount& counts, std::int16_t wilds) {
  KindCounts kinds;
  if (!ToKindCounts(counts, kinds)) return 0;
  return static_cast<std::int16_t>(Search(kinds.data(), wilds));
}

}  // namespace

std::int16_t IsHuHand(const TileCount& counts, std::int16_t wilds) {
  return AskSearch<morvast_complete_hand>(counts, wilds);
}

std::int16_t IsAllMelds(const TileCount& counts, std::int16_t wilds) {
  return AskSearch<morvast_all_melds>(counts, wilds);
}

}  // namespace morvast
