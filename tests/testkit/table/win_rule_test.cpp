// The table's win rule on the hands of the client's own rule: complete hands with and without a
// feature, the first turn, the draw after an own kong, and a hand that is not complete. Unless a
// case says otherwise 东 is the wild tile and 南 the turned-up tile, so both are wild.
#include "testkit/table/win_rule.h"

#include <gtest/gtest.h>

#include "testkit/hands/meld_oracle.h"

namespace {

using testkit::WinFeatures;
using testkit::WinQuestion;
using Tiles = std::vector<std::uint8_t>;

// Puts a table of hands to the win rule and compares its answers with the expected ones. Each case
// becomes one WinQuestion, which goes to FeaturesOf for completeness and the feature flags and to
// AcceptedWin for the verdict. Both receive the same hand test, backed by a single MeldOracle.
// Found folds the flags into one value, so that a case can name its feature in one word.
constexpr std::uint8_t kDong = 0x11;
constexpr std::uint8_t kNan = 0x12;

// None says nothing about completeness, which is compared apart: a plain complete hand and an
// incomplete one both expect None.
enum class Feature { None, FirstTurn, NoWild, Dragon, DragonOfWildSuit, ZhuoWu, HunDiao };

// Several flags may be set at once, so the order of the checks decides which one is reported: the
// first turn hides the rest, and DragonOfWildSuit comes before Dragon.
Feature Found(const WinFeatures& f) {
  if (f.firstTurn) return Feature::FirstTurn;
  if (f.noWild) return Feature::NoWild;
  if (f.dragonOfWildSuit) return Feature::DragonOfWildSuit;
  if (f.dragon) return Feature::Dragon;
  if (f.zhuoWu) return Feature::ZhuoWu;
  if (f.hunDiao) return Feature::HunDiao;
  return Feature::None;
}

TEST(WinRule, AWinNeedsAFeatureOrTheOwnKong) {
  // Three finished melds, nine tiles. Four more from with() make the 13 concealed tiles, and the
  // drawn one is the 14th. In the first case 东 fills 0x15 0x15 to a triplet and the drawn 0x49
  // pairs the other.
  const Tiles mixed{0x21, 0x22, 0x23, 0x44, 0x44, 0x44, 0x86, 0x87, 0x88};
  const auto with = [&](const Tiles& rest) {
    Tiles tiles = mixed;
    tiles.insert(tiles.end(), rest.begin(), rest.end());
    return tiles;
  };
  // 混吊 and the case after it hold the same 14 tiles. Only the drawn one differs: 0x47 completing a
  // lone 东 has the feature, 东 completing a lone 0x47 has none.
  const struct {
    const char* name;
    Tiles concealed;
    std::uint8_t drawn;
    std::uint8_t wild;
    bool firstTurn;
    bool afterOwnKong;
    bool complete;
    Feature feature;
    bool accepted;
  } cases[] = {
      {"wild tile, no feature", with({0x15, 0x15, kDong, 0x49}), 0x49, kDong, false, false, true,
       Feature::None, false},
      {"the same after the own kong", with({0x15, 0x15, kDong, 0x49}), 0x49, kDong, false, true,
       true, Feature::None, true},
      {"the same on the first turn", with({0x15, 0x15, kDong, 0x49}), 0x49, kDong, true, false,
       true, Feature::FirstTurn, true},
      {"no wild tile", with({0x15, 0x15, 0x15, 0x49}), 0x49, kDong, false, false, true,
       Feature::NoWild, true},
      {"a dragon in 万, 东 for 万5",
       {0x41, 0x42, 0x43, 0x44, kDong, 0x46, 0x47, 0x48, 0x49, 0x86, 0x86, 0x86, 0x15},
       0x15,
       kDong,
       false,
       false,
       true,
       Feature::Dragon,
       true},
      {"a dragon in the wild tile's suit",
       {0x21, 0x22, 0x23, 0x24, 0x26, 0x27, 0x28, 0x29, 0x44, 0x44, 0x44, 0x15, 0x15},
       0x29,
       0x29,
       false,
       false,
       true,
       Feature::DragonOfWildSuit,
       true},
      {"捉五 on 万5",
       {0x44, 0x46, 0x21, 0x22, 0x23, 0x86, 0x86, 0x86, 0x15, 0x15, 0x15, 0x17, kDong},
       0x45,
       kDong,
       false,
       false,
       true,
       Feature::ZhuoWu,
       true},
      {"捉五 on a wild tile",
       {0x44, 0x46, 0x21, 0x22, 0x23, 0x86, 0x86, 0x86, 0x15, 0x15, 0x15, 0x17, 0x17},
       kDong,
       kDong,
       false,
       false,
       true,
       Feature::ZhuoWu,
       true},
      {"混吊", with({0x15, 0x15, 0x15, kDong}), 0x47, kDong, false, false, true, Feature::HunDiao,
       true},
      {"a wild tile drawn, no feature", with({0x15, 0x15, 0x15, 0x47}), kDong, kDong, false, false,
       true, Feature::None, false},
      {"not complete",
       {0x21, 0x22, 0x24, 0x44, 0x44, 0x44, 0x86, 0x87, 0x88, 0x15, 0x15, 0x15, 0x17},
       0x49,
       kDong,
       true,
       true,
       false,
       Feature::None,
       false},
  };
  testkit::MeldOracle oracle;
  // The flag picks the question: with a pair the hand must be melds and one pair, without it melds
  // alone. The oracle is captured by reference, so it has to outlive the loop.
  const testkit::HandTest test = [&](const testkit::SampleHand& hand, bool pair) {
    return pair ? oracle.Complete(hand) : oracle.AllMelds(hand);
  };
  for (const auto& c : cases) {
    const WinQuestion question{.concealed = c.concealed,
                               .drawn = c.drawn,
                               .wild = c.wild,
                               .turned = kNan,
                               .firstTurn = c.firstTurn,
                               .afterOwnKong = c.afterOwnKong};
    const WinFeatures features = testkit::FeaturesOf(question, test);
    EXPECT_EQ(features.complete, c.complete) << c.name;
    EXPECT_EQ(Found(features), c.feature) << c.name;
    // The verdict is checked apart from the feature because the own kong lets a hand with None
    // win, while the incomplete hand is refused even with both firstTurn and afterOwnKong set.
    EXPECT_EQ(testkit::AcceptedWin(question, test), c.accepted) << c.name;
  }
}

}  // namespace
