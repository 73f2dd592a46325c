// The complete-hand tests: the count array's groups go to the meld search library's core.
#include "play/meld_search.h"

#include <algorithm>
#include <cstdint>

#include "play/meld/meld_core.h"

namespace morvast {
namespace {

// The index of one group's counts by Horner's rule, the highest rank first; `most` keeps the
// highest count seen (a negative count reads as a huge one).
template <int Kinds>
std::uint32_t GroupIndex(const std::int32_t* counts, std::uint32_t& most, int& tiles) {
  std::uint32_t index = 0;
#pragma GCC unroll 9
  for (int k = Kinds - 1; k >= 0; --k) {
    const auto count = static_cast<std::uint32_t>(counts[k]);
    most = std::max(most, count);
    tiles += counts[k];
    index = index * melds::kDigitBase + count;
  }
  return index;
}

int Search(const TileCount& counts, std::int16_t wilds, bool pair) {
  const std::int32_t* c = counts.data();
  if ((c[8] | c[9] | c[19] | c[20] | c[30] | c[31] | c[41] | c[42] | c[43] | c[44] | c[45]) != 0) {
    return 0;  // a gap holds a tile
  }
  melds::GroupIndexes groups;
  std::uint32_t most = 0;
  groups.index[0] = GroupIndex<melds::kSuitRanks>(c + CountIndex(0x21), most, groups.tiles);
  groups.index[1] = GroupIndex<melds::kSuitRanks>(c + CountIndex(0x41), most, groups.tiles);
  groups.index[2] = GroupIndex<melds::kSuitRanks>(c + CountIndex(0x81), most, groups.tiles);
  groups.index[3] = GroupIndex<melds::kHonourKinds>(c + CountIndex(0x11), most, groups.tiles);
  return most > melds::kMaxCopies ? 0 : melds::Complete(groups, wilds, pair);
}

}  // namespace

std::int16_t IsHuHand(const TileCount& counts, std::int16_t wilds) {
  return static_cast<std::int16_t>(Search(counts, wilds, true));
}

std::int16_t IsAllMelds(const TileCount& counts, std::int16_t wilds) {
  return static_cast<std::int16_t>(Search(counts, wilds, false));
}

}  // namespace morvast
