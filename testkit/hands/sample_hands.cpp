/*
 * Builds hands as counts per kind, drawing all chance from the caller's HandRng. The order and
 * number of draws therefore decide the hand: an added or moved draw changes the later hands of the
 * same seed. Tiles are added through checks for room, which keep each kind at four copies or
 * fewer.
 */
#include "testkit/hands/sample_hands.h"

namespace testkit {
namespace {

constexpr int kRanks = 9;
constexpr int kMaxCopies = 4;

// Picks kinds at random until one has at most `most` copies; a hand of 14 tiles always has one.
int KindWithRoom(HandRng& rng, int kinds, int most, const SampleHand& hand) {
  // `most` is four less the copies about to be added: 1 for a triplet, 2 for a pair, 3 for a
  // single tile. The loop never ends if no kind has that room.
  for (;;) {
    const int kind = rng.Below(kinds);
    if (hand.counts[kind] <= most) return kind;
  }
}

bool AddSequence(HandRng& rng, SampleHand& hand) {
  // The first rank is 0 to 6, so a sequence stays in its suit: suit 1 and rank 6 give the kinds
  // 15, 16 and 17.
  const int first = rng.Below(3) * kRanks + rng.Below(kRanks - 2);
  // All three kinds are checked before any is raised, so a refusal leaves the hand unchanged.
  for (int k = first; k < first + 3; ++k) {
    if (hand.counts[k] >= kMaxCopies) return false;
  }
  for (int k = first; k < first + 3; ++k) ++hand.counts[k];
  return true;
}

// A sequence or a triplet, even odds; a triplet where the sequence would hold a fifth copy.
void AddMeld(HandRng& rng, SampleHand& hand) {
  if (rng.Below(2) == 0 && AddSequence(rng, hand)) return;
  hand.counts[KindWithRoom(rng, kKinds, kMaxCopies - 3, hand)] += 3;
}

// The kind of the real tile at `index` when the tiles are laid out by kind.
int KindOfTile(const SampleHand& hand, int index) {
  int kind = 0;
  // With two tiles of kind 0 and three of kind 4, index 3 drops to 1 at kind 0, passes the empty
  // kinds and stops at 4. The index must be below RealTiles().
  for (; index >= hand.counts[kind]; ++kind) index -= hand.counts[kind];
  return kind;
}

int RandomRealKind(HandRng& rng, const SampleHand& hand) {
  return KindOfTile(hand, rng.Below(hand.RealTiles()));
}

}  // namespace

int SampleHand::RealTiles() const {
  int tiles = 0;
  for (unsigned char c : counts) tiles += c;
  return tiles;
}

std::uint64_t HandRng::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int HandRng::Below(int bound) {
  // Scales the upper 32 bits to the bound instead of taking a remainder: an upper half of
  // 0x80000000 with bound 34 gives 17.
  return static_cast<int>((Next() >> 32) * static_cast<std::uint64_t>(bound) >> 32);
}

SampleHand WinningHand(HandRng& rng, int tiles, bool pair, int wilds) {
  SampleHand hand;
  if (pair) hand.counts[KindWithRoom(rng, kKinds, kMaxCopies - 2, hand)] += 2;
  for (int melds = (tiles - (pair ? 2 : 0)) / 3; melds > 0; --melds) AddMeld(rng, hand);
  // Each pass needs a real tile left to draw, so `wilds` must not exceed the tiles dealt.
  for (; hand.wilds < wilds; ++hand.wilds) --hand.counts[RandomRealKind(rng, hand)];
  return hand;
}

SampleHand RandomHand(HandRng& rng, int tiles, int wilds) {
  SampleHand hand;
  hand.wilds = wilds;
  for (int t = wilds; t < tiles; ++t)
    ++hand.counts[KindWithRoom(rng, kKinds, kMaxCopies - 1, hand)];
  return hand;
}

void ChangeOneTile(HandRng& rng, SampleHand& hand) {
  if (hand.RealTiles() == 0) return;
  const int old = RandomRealKind(rng, hand);
  int kind = old;
  while (kind == old) kind = KindWithRoom(rng, kKinds, kMaxCopies - 1, hand);
  --hand.counts[old];
  ++hand.counts[kind];
}

int KindCode(int kind) {
  static constexpr int kFirstCode[] = {0x21, 0x41, 0x81, 0x11};
  // Kind 10 is 0x41 + 1 = 0x42; kind 33, the last honour, is 0x11 + 6 = 0x17.
  return kFirstCode[kind / kRanks] + kind % kRanks;
}

std::string Describe(const SampleHand& hand) {
  static const char* const kSuits[] = {"条", "万", "筒"};
  static const char* const kHonours[] = {"东", "南", "西", "北", "中", "发", "白"};
  std::string text;
  for (int kind = 0; kind < kKinds; ++kind) {
    const std::string name =
        kind < kSuitKinds ? std::string(kSuits[kind / kRanks]) + std::to_string(kind % kRanks + 1)
                          : kHonours[kind - kSuitKinds];
    for (int c = 0; c < hand.counts[kind]; ++c) text += name + " ";
  }
  return text + "+" + std::to_string(hand.wilds) + " wild";
}

}  // namespace testkit
