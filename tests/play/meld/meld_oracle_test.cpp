// The meld search against the test kit's brute force, which tries every tile kind for each wild
// tile, on seeded hands: winning hands with tiles turned wild, random hands, and winning hands with
// one tile changed.
#include "testkit/hands/meld_oracle.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "play/meld/morvast_melds.h"
#include "play/model/meld_search.h"
#include "testkit/hands/sample_hands.h"
#include "tests/play/model/counts.h"

namespace morvast::testing {
namespace {

using testkit::HandRng;
using testkit::SampleHand;

constexpr int kMaxWilds = 4;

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
  testkit::MeldOracle bruteForce;
  int mismatches = 0;
  std::array<std::array<int, 2>, kMaxWilds + 1> answered{};  // by wilds, by answer
  for (int i = 0; i < kHands; ++i) {
    const std::uint64_t seed = kFirstSeed + static_cast<std::uint64_t>(i);
    HandRng rng(seed);
    const Shape& shape = kShapes[rng.Below(static_cast<int>(kShapes.size()))];
    const SampleHand hand = MakeHand(rng, shape, rng.Below(kMaxWilds + 1));
    const int expected = shape.pair ? bruteForce.Complete(hand) : bruteForce.AllMelds(hand);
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
