// The complete-hand tests: the count array's groups go to the meld search library's core.
#include "play/model/meld_search.h"

#include <algorithm>
#include <cstdint>

#include "play/meld/meld_core.h"

namespace morvast {
namespace {

// The index of one group's counts by Horner's rule, the highest rank first; `most` keeps the
// highest count seen (a negative count reads as a huge one). The tiles are only read when no count
// is above 4, so a larger count adds 5: no sum of counts can overflow.
template <int Kinds>
std::uint32_t GroupIndex(const std::int32_t* counts, std::uint32_t& most, int& tiles) {
  std::uint32_t index = 0;
#pragma GCC unroll 9
  for (int k = Kinds - 1; k >= 0; --k) {
    const auto count = static_cast<std::uint32_t>(counts[k]);
    most = std::max(most, count);
    tiles += static_cast<int>(std::min<std::uint32_t>(count, melds::kMaxCopies + 1));
    index = index * melds::kDigitBase + count;
  }
  return index;
}

}  // namespace

CountedTiles::CountedTiles(const TileCount& counts) {
  const std::int32_t* c = counts.data();
  std::uint32_t most = 0;
  groups_.index[0] = GroupIndex<melds::kSuitRanks>(c + CountIndex(0x21), most, groups_.tiles);
  groups_.index[1] = GroupIndex<melds::kSuitRanks>(c + CountIndex(0x41), most, groups_.tiles);
  groups_.index[2] = GroupIndex<melds::kSuitRanks>(c + CountIndex(0x81), most, groups_.tiles);
  groups_.index[3] = GroupIndex<melds::kHonourKinds>(c + CountIndex(0x11), most, groups_.tiles);
  const bool gapFilled =
      (c[8] | c[9] | c[19] | c[20] | c[30] | c[31] | c[41] | c[42] | c[43] | c[44] | c[45]) != 0;
  possible_ = most <= melds::kMaxCopies && !gapFilled;
}

std::int16_t CountedTiles::IsHuHand(std::int16_t wilds) const {
  return static_cast<std::int16_t>(possible_ && melds::Complete(groups_, wilds, true));
}

std::int16_t CountedTiles::IsAllMelds(std::int16_t wilds) const {
  return static_cast<std::int16_t>(possible_ && melds::Complete(groups_, wilds, false));
}

std::int16_t IsHuHand(const TileCount& counts, std::int16_t wilds) {
  return CountedTiles(counts).IsHuHand(wilds);
}

std::int16_t IsAllMelds(const TileCount& counts, std::int16_t wilds) {
  return CountedTiles(counts).IsAllMelds(wilds);
}

}  // namespace morvast
