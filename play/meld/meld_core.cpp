// The meld search: one table entry per group of kinds (the three suits and the honours), then the
// groups put together. Melds never cross a group, so a split of the hand is a split of each group,
// one of them holding the pair, or a pair of two wild tiles beside them.
#include <algorithm>
#include <cstdint>

#include "play/meld/meld_needs.h"
#include "play/meld/morvast_melds.h"

namespace morvast::melds {
namespace {

constexpr int kKinds = 3 * kSuitRanks + kHonourKinds;
constexpr int kMaxTiles = 14;

std::uint32_t StateIndex(const unsigned char* counts, int kinds) {
  std::uint32_t index = 0;
  for (int k = kinds - 1; k >= 0; --k) index = index * kDigitBase + counts[k];
  return index;
}

// Whether the tiles, all in all 3n + 2 with the pair or 3n without, are as a hand can hold them.
bool Plausible(const unsigned char* counts, int wilds, bool pair) {
  if (counts == nullptr || wilds < 0 || wilds > kMaxTiles) return false;
  int tiles = wilds;
  bool overfull = false;
  for (int k = 0; k < kKinds; ++k) {
    tiles += counts[k];
    overfull |= counts[k] > kMaxCopies;
  }
  return !overfull && tiles <= kMaxTiles && tiles % 3 == (pair ? 2 : 0);
}

// With the count of tiles right, wild tiles left over after the fewest needed make triplets.
int Complete(const unsigned char* counts, int wilds, bool pair) {
  if (!Plausible(counts, wilds, pair)) return 0;
  const std::uint8_t groups[] = {
      kSuitNeeds[StateIndex(counts, kSuitRanks)],
      kSuitNeeds[StateIndex(counts + kSuitRanks, kSuitRanks)],
      kSuitNeeds[StateIndex(counts + 2 * kSuitRanks, kSuitRanks)],
      kHonourNeeds[StateIndex(counts + 3 * kSuitRanks, kHonourKinds)],
  };
  int melds = 0;
  for (std::uint8_t group : groups) melds += MeldsNeed(group);
  int need = melds;
  if (pair) {
    need = melds + 2;
    for (std::uint8_t group : groups)
      need = std::min(need, melds - MeldsNeed(group) + PairNeed(group));
  }
  return need <= wilds ? 1 : 0;
}

}  // namespace
}  // namespace morvast::melds

extern "C" int morvast_complete_hand(const unsigned char counts[34], int wilds) {
  return morvast::melds::Complete(counts, wilds, true);
}

extern "C" int morvast_all_melds(const unsigned char counts[34], int wilds) {
  return morvast::melds::Complete(counts, wilds, false);
}
