// The meld search against a brute force that tries every tile kind for each wild tile, on seeded
// hands: winning hands with tiles turned wild, random hands, and winning hands with one tile
// changed. Melds never cross a group (a suit, or the honours), so the brute force puts the wild
// tiles into the groups in every way, tries every kind of the group for each, and asks a plain
// backtracking split of each group.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <unordered_map>

#include "play/meld/morvast_melds.h"
#include "play/meld_search.h"
#include "testkit/hands/sample_hands.h"
#include "tests/play/analysis/counts.h"

namespace morvast::testing {
namespace {

using testkit::HandRng;
using testkit::SampleHand;

constexpr int kMaxWilds = 4;
constexpr int kGroups = 4;

struct Group {
  int first;  // exported kind
  int kinds;
  bool sequences;
};
constexpr std::array<Group, kGroups> kGroupsOfKinds{
    {{0, 9, true}, {9, 9, true}, {18, 9, true}, {27, 7, false}}};

using GroupCounts = std::array<int, 9>;

bool SplitsIntoMelds(GroupCounts& c, const Group& group, int from) {
  while (from < group.kinds && c[from] == 0) ++from;
  if (from == group.kinds) return true;
  bool splits = false;
  if (c[from] >= 3) {
    c[from] -= 3;
    splits = SplitsIntoMelds(c, group, from);
    c[from] += 3;
  }
  if (!splits && group.sequences && from + 2 < group.kinds && c[from + 1] > 0 && c[from + 2] > 0) {
    for (int k = from; k < from + 3; ++k) --c[k];
    splits = SplitsIntoMelds(c, group, from);
    for (int k = from; k < from + 3; ++k) ++c[k];
  }
  return splits;
}

bool SplitsWithPair(GroupCounts& c, const Group& group) {
  for (int k = 0; k < group.kinds; ++k) {
    if (c[k] < 2) continue;
    c[k] -= 2;
    const bool splits = SplitsIntoMelds(c, group, 0);
    c[k] += 2;
    if (splits) return true;
  }
  return false;
}

// Bit w: the group with w wild tiles added splits into melds (into one pair and melds).
struct GroupAnswers {
  unsigned melds = 0;
  unsigned pair = 0;
};

// Every multiset of wild kinds from `fromKind` on, each tried once.
void TryWilds(GroupCounts& c, const Group& group, int placed, int fromKind, GroupAnswers& answers) {
  if (SplitsIntoMelds(c, group, 0)) answers.melds |= 1u << placed;
  if (SplitsWithPair(c, group)) answers.pair |= 1u << placed;
  if (placed == kMaxWilds) return;
  for (int k = fromKind; k < group.kinds; ++k) {
    ++c[k];
    TryWilds(c, group, placed + 1, k, answers);
    --c[k];
  }
}

class BruteForce {
 public:
  int Answer(const SampleHand& hand, bool pair) {
    std::array<GroupAnswers, kGroups> groups;
    for (int g = 0; g < kGroups; ++g) groups[g] = AnswersOf(hand, g);
    // Melds alone: no group holds the pair; else each group in turn.
    const int firstPairGroup = pair ? 0 : kNoPair;
    const int lastPairGroup = pair ? kGroups - 1 : kNoPair;
    const int w = hand.wilds;
    for (int w0 = 0; w0 <= w; ++w0) {
      for (int w1 = 0; w0 + w1 <= w; ++w1) {
        for (int w2 = 0; w0 + w1 + w2 <= w; ++w2) {
          const std::array<int, kGroups> wilds{w0, w1, w2, w - w0 - w1 - w2};
          for (int pairGroup = firstPairGroup; pairGroup <= lastPairGroup; ++pairGroup) {
            if (Splits(groups, wilds, pairGroup)) return 1;
          }
        }
      }
    }
    return 0;
  }

 private:
  static constexpr int kNoPair = -1;

  // Every group splits with its share of the wild tiles, the one `pairGroup` with the pair.
  static bool Splits(const std::array<GroupAnswers, kGroups>& groups,
                     const std::array<int, kGroups>& wilds, int pairGroup) {
    for (int g = 0; g < kGroups; ++g) {
      const unsigned answers = g == pairGroup ? groups[g].pair : groups[g].melds;
      if ((answers >> wilds[g] & 1u) == 0) return false;
    }
    return true;
  }

  GroupAnswers AnswersOf(const SampleHand& hand, int g) {
    const Group& group = kGroupsOfKinds[g];
    GroupCounts c{};
    // Three bits per count; the suits share their answers, the honours have a key space apart.
    std::uint64_t key = group.sequences ? 0 : std::uint64_t{1} << 32;
    for (int k = 0; k < group.kinds; ++k) {
      c[k] = hand.counts[group.first + k];
      key |= static_cast<std::uint64_t>(c[k]) << (3 * k);
    }
    auto [entry, fresh] = cache_.try_emplace(key);
    if (fresh) TryWilds(c, group, 0, 0, entry->second);
    return entry->second;
  }

  std::unordered_map<std::uint64_t, GroupAnswers> cache_;
};

struct Shape {
  int tiles;
  bool pair;
};
// A full hand, the hands left after one and two kongs, and the melds alone of a pattern test.
constexpr std::array<Shape, 4> kShapes{{{14, true}, {11, true}, {8, true}, {12, false}}};

SampleHand MakeHand(HandRng& rng, const Shape& shape, int wilds) {
  switch (rng.Below(4)) {
    case 0:
      return testkit::RandomHand(rng, shape.tiles, wilds);
    case 1: {
      SampleHand hand = testkit::WinningHand(rng, shape.tiles, shape.pair, wilds);
      testkit::ChangeOneTile(rng, hand);
      return hand;
    }
    default:
      return testkit::WinningHand(rng, shape.tiles, shape.pair, wilds);
  }
}

TEST(MeldOracleTest, TheSearchAnswersAsTryingEveryKindForEachWildTile) {
  constexpr std::uint64_t kFirstSeed = 0x5EED0000;
  constexpr int kHands = 1'000'000;
  constexpr int kReported = 20;
  BruteForce bruteForce;
  int mismatches = 0;
  std::array<std::array<int, 2>, kMaxWilds + 1> answered{};  // by wilds, by answer
  for (int i = 0; i < kHands; ++i) {
    const std::uint64_t seed = kFirstSeed + static_cast<std::uint64_t>(i);
    HandRng rng(seed);
    const Shape& shape = kShapes[rng.Below(static_cast<int>(kShapes.size()))];
    const SampleHand hand = MakeHand(rng, shape, rng.Below(kMaxWilds + 1));
    const int expected = bruteForce.Answer(hand, shape.pair);
    const TileCount counts = CountsOfHand(hand);
    const auto wilds = static_cast<std::int16_t>(hand.wilds);
    const int search = shape.pair ? IsHuHand(counts, wilds) : IsAllMelds(counts, wilds);
    const int exported = shape.pair ? morvast_complete_hand(hand.counts.data(), hand.wilds)
                                    : morvast_all_melds(hand.counts.data(), hand.wilds);
    ++answered[hand.wilds][expected];
    if (search == expected && exported == expected) continue;
    if (++mismatches <= kReported) {
      ADD_FAILURE() << "seed " << seed << ": " << testkit::Describe(hand)
                    << (shape.pair ? ", pair and melds" : ", melds alone") << ": brute force "
                    << expected << ", search " << search << ", exported " << exported;
    }
  }
  EXPECT_EQ(mismatches, 0);
  for (int w = 0; w <= kMaxWilds; ++w) {
    EXPECT_GT(answered[w][0], 0) << w << " wilds: no incomplete hand was tried";
    EXPECT_GT(answered[w][1], 0) << w << " wilds: no complete hand was tried";
  }
}

}  // namespace
}  // namespace morvast::testing
