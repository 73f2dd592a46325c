// The meld search: one table entry per group, then the groups put together. Melds never cross a
// group, so a split of the hand is a split of each group, one of them holding the pair, or a pair
// of two wild tiles beside them.
#include "play/meld/meld_core.h"

#include <algorithm>
#include <cstring>

#include "play/meld/morvast_melds.h"

namespace morvast::melds {
namespace {

constexpr int kKinds = 3 * kSuitRanks + kHonourKinds;

// Eight counts at a time: a byte above 4 sets its top bit in the byte itself or once 123 is added
// (carries only leave a byte that is already caught); the byte sum by halves.
constexpr std::uint64_t kTopBits = 0x8080808080808080ull;
constexpr std::uint64_t kAboveFour = 0x7B7B7B7B7B7B7B7Bull;
constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFull;

// False for a count above 4; else the counts' sum and group indexes.
bool GroupsOf(const unsigned char* counts, GroupIndexes& groups) {
  constexpr int kWords = kKinds / 8;  // the last two counts follow them
  std::uint64_t words[kWords];
  std::memcpy(words, counts, sizeof words);
  std::uint64_t overfull = 0;
  std::uint64_t halves = 0;
  for (std::uint64_t word : words) {
    overfull |= (word | (word + kAboveFour)) & kTopBits;
    halves += (word & kEvenBytes) + (word >> 8 & kEvenBytes);
  }
  const unsigned fa = counts[kKinds - 2];
  const unsigned bai = counts[kKinds - 1];
  if (overfull != 0 || fa > kMaxCopies || bai > kMaxCopies) return false;
  groups.tiles = static_cast<int>((halves * 0x0001000100010001ull) >> 48) + fa + bai;
  const unsigned char* honours = counts + 3 * kSuitRanks;
  std::uint32_t tiao = 0, wan = 0, tong = 0, honour = 0;
  for (int k = kSuitRanks - 1; k >= 0; --k) {
    tiao = tiao * kDigitBase + counts[k];
    wan = wan * kDigitBase + counts[kSuitRanks + k];
    tong = tong * kDigitBase + counts[2 * kSuitRanks + k];
    if (k < kHonourKinds) honour = honour * kDigitBase + honours[k];
  }
  groups.index[0] = tiao;
  groups.index[1] = wan;
  groups.index[2] = tong;
  groups.index[3] = honour;
  return true;
}

int CompleteExported(const unsigned char* counts, int wilds, bool pair) {
  GroupIndexes groups;
  if (counts == nullptr || !GroupsOf(counts, groups)) return 0;
  return Complete(groups, wilds, pair);
}

}  // namespace

// With the count of tiles right, wild tiles left over after the fewest needed make triplets.
int Complete(const GroupIndexes& groups, int wilds, bool pair) {
  const int tiles = groups.tiles + wilds;
  if (wilds < 0 || tiles > kMaxTiles || tiles % 3 != (pair ? 2 : 0)) return 0;
  const std::uint8_t entries[kGroups] = {
      kSuitNeeds[groups.index[0]],
      kSuitNeeds[groups.index[1]],
      kSuitNeeds[groups.index[2]],
      kHonourNeeds[groups.index[3]],
  };
  int melds = 0;
  for (std::uint8_t entry : entries) melds += MeldsNeed(entry);
  int need = melds;
  if (pair) {
    need = melds + 2;
    for (std::uint8_t entry : entries) {
      need = std::min(need, melds - MeldsNeed(entry) + PairNeed(entry));
    }
  }
  return need <= wilds ? 1 : 0;
}

}  // namespace morvast::melds

extern "C" int morvast_complete_hand(const unsigned char counts[34], int wilds) {
  return morvast::melds::CompleteExported(counts, wilds, true);
}

extern "C" int morvast_all_melds(const unsigned char counts[34], int wilds) {
  return morvast::melds::CompleteExported(counts, wilds, false);
}
