/*
 * Converts between tile codes and kind numbers and does the arithmetic on kinds, where each suit
 * fills nine numbers in a row and the honours follow.
 */
#include "testkit/table/tiles.h"

namespace testkit {
namespace {

constexpr int kRanks = 9;
constexpr int kHonours = 7;

}  // namespace

int KindOf(std::uint8_t code) {
  const int rank = code & 0x0F;
  switch (code >> 4) {
    case 1:
      return rank >= 1 && rank <= kHonours ? kSuitKinds + rank - 1 : -1;
    case 2:
    case 4:
    case 8: {
      if (rank < 1 || rank > kRanks) return -1;
      const int suit = (code >> 4) == 2 ? 0 : (code >> 4) == 4 ? 1 : 2;
      // Code 0x45 has suit 1 and rank 5, so its kind is 1 x 9 + 5 - 1 = 13.
      return suit * kRanks + rank - 1;
    }
    default:
      return -1;
  }
}

std::uint8_t CodeOf(int kind) { return static_cast<std::uint8_t>(KindCode(kind)); }

bool InSuit(int kind) { return kind < kSuitKinds; }

int RankOf(int kind) { return InSuit(kind) ? kind % kRanks + 1 : kind - kSuitKinds + 1; }

std::uint8_t WildAfter(std::uint8_t turned) {
  const int kind = KindOf(turned);
  if (!InSuit(kind)) return CodeOf(kSuitKinds + (kind - kSuitKinds + 1) % kHonours);
  // Kind 26 keeps its suit's start, 18, while its rank wraps to 0, giving kind 18.
  return CodeOf(kind / kRanks * kRanks + (kind % kRanks + 1) % kRanks);
}

SampleHand CountTiles(const std::vector<std::uint8_t>& tiles, std::uint8_t wildA,
                      std::uint8_t wildB) {
  SampleHand hand;
  // Wild tiles are taken out before the kind lookup; another code that is no tile gives -1, an
  // index that at() refuses.
  for (const std::uint8_t tile : tiles) {
    if (tile == wildA || tile == wildB)
      ++hand.wilds;
    else
      ++hand.counts.at(static_cast<std::size_t>(KindOf(tile)));
  }
  return hand;
}

}  // namespace testkit
