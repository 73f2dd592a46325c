// The win analysis: the features of complete hands and the acceptance rule, on hand models.
#include "play/model/win_patterns.h"

#include <gtest/gtest.h>

#include "tests/play/model/counts.h"
#include "wire/operate_codes.h"

namespace morvast::testing {
namespace {

// Builds a hand model without commands: concealed entries first, then laid-out ones, with TileNum
// counting along. The other fields keep their defaults, as the functions tested here get the wild
// tiles, the turn and the kong as arguments.
HandInfo Model(const Tiles& concealed, const Tiles& laidOut = {}) {
  HandInfo hand;
  for (std::int32_t code : concealed) hand.Tile(hand.TileNum++) = kConcealedTag + code;
  for (std::int32_t code : laidOut) hand.Tile(hand.TileNum++) = kLaidOutTag + code;
  return hand;
}

// The tile under test is not among the concealed ones; a full hand has 13 of its own and this one
// as the 14th. Laid-out tiles count towards the 13.
struct WinCase {
  const char* name;
  Tiles concealed;
  std::int32_t tile;  // under test
  std::int32_t flags;
  std::int16_t hu;           // CheckHu without a kong before
  // Differs from hu in the rows whose flags are HuComplete alone: such a hand wins only right
  // after a kong.
  std::int16_t huAfterGang;  // CheckHu with justGang
  std::int16_t firstTurn = 0;
  std::int32_t hun1 = Dong;
  Tiles laidOut = {};
  void PrintTo(const WinCase& c, std::ostream* out) { *out << c.name; }
};

// Three melds without a wild tile. Five more tiles, one of them under test, decide what a row
// shows.
const Tiles kRunsAndTriplets =
    Join({{Tiao(1), Tiao(2), Tiao(3)}, Times(Wan(4), 3), {Tong(6), Tong(7), Tong(8)}});

// Rows come in pairs that differ in one thing. The first and the "first_turn" row hold the same
// tiles, and the turn alone makes the win. "hun_diao" and "wild_drawn_without_a_feature" end with
// the same 14 tiles, but Wan(7) drawn to a held Dong is a feature and Dong drawn to a held Wan(7)
// is not. In "dragon_before_zhuo_wu" Wan(5) also fits between 4 and 6, yet the flags are those of
// the dragon alone.
const WinCase kWinCases[] = {
    {"wild_completes_a_triplet", Join({kRunsAndTriplets, {Zhong, Zhong, Dong, Wan(9)}}), Wan(9),
     HuComplete, 0, OpHu},
    {"no_wild", Join({kRunsAndTriplets, Times(Zhong, 3), {Wan(9)}}), Wan(9), 0x1000001, OpHu, OpHu},
    {"first_turn", Join({kRunsAndTriplets, {Zhong, Zhong, Dong, Wan(9)}}), Wan(9), 0x20000001, OpHu,
     OpHu, -1},
    {"dragon_with_a_wild_for_the_five",
     Join({{Wan(1), Wan(2), Wan(3), Wan(4), Dong, Wan(6), Wan(7), Wan(8), Wan(9)},
           Times(Tong(6), 3),
           {Zhong}}),
     Zhong, 0x101, OpHu, OpHu},
    {"dragon_in_the_wild_suit",
     Join({{Tiao(1), Tiao(2), Tiao(3), Tiao(4), Tiao(6), Tiao(7), Tiao(8), Tiao(9)},
           Times(Wan(4), 3),
           {Zhong, Zhong}}),
     Tiao(9), 0x100101, OpHu, OpHu, 0, Tiao(9)},
    {"dragon_before_zhuo_wu",
     Join({{Wan(1), Wan(2), Wan(3), Wan(4), Wan(6), Wan(7), Wan(8), Wan(9), Dong},
           Times(Tong(6), 3),
           {Zhong}}),
     Wan(5), 0x101, OpHu, OpHu},
    {"zhuo_wu",
     Join({{Wan(4), Wan(6), Tiao(1), Tiao(2), Tiao(3)},
           Times(Tong(6), 3),
           Times(Zhong, 3),
           {Bai, Dong}}),
     Wan(5), 0x11, OpHu, OpHu},
    {"zhuo_wu_with_the_wild_drawn",
     Join({{Wan(4), Wan(6), Tiao(1), Tiao(2), Tiao(3)},
           Times(Tong(6), 3),
           Times(Zhong, 3),
           {Bai, Bai}}),
     Dong, 0x11, OpHu, OpHu},
    {"hun_diao", Join({kRunsAndTriplets, Times(Zhong, 3), {Dong}}), Wan(7), 0x10001, OpHu, OpHu},
    {"wild_drawn_without_a_feature", Join({kRunsAndTriplets, Times(Zhong, 3), {Wan(7)}}), Dong,
     HuComplete, 0, OpHu},
    {"not_complete",
     Join({{Tiao(1), Tiao(2), Tiao(4)},
           Times(Wan(4), 3),
           {Tong(6), Tong(7), Tong(8)},
           Times(Zhong, 3),
           {Bai}}),
     Wan(9), 0, 0, 0},
    {"laid_out_melds_take_no_part",
     Join({{Tiao(1), Tiao(2), Tiao(3), Tong(6), Tong(7), Tong(8)}, Times(Zhong, 3), {Wan(9)}}),
     Wan(9), 0x1000001, OpHu, OpHu, 0, Dong, Times(Wan(4), 3)},
    // Models no consistent game gives.
    {"tile_under_test_is_no_tile", Join({kRunsAndTriplets, Times(Zhong, 3), {Wan(9)}}), 0x3F, 0, 0,
     0},
    {"honour_rank_past_seven", Join({kRunsAndTriplets, Times(Zhong, 3), {0x1A}}), Dong, 0, 0, 0},
    {"more_than_thirteen_concealed",
     Join({kRunsAndTriplets, Times(Zhong, 3), Times(Fa, 3), {Wan(9)}}), Wan(9), 0, 0, 0},
};

class WinPatternsTest : public ::testing::TestWithParam<WinCase> {};

// The same hand is judged three times: its flags, then the win without and with a kong before. The
// tile gets the concealed tag first, as the entries of a model have it.
TEST_P(WinPatternsTest, FlagsTheFirstFeatureAndOffersTheWin) {
  const WinCase& c = GetParam();
  const HandInfo hand = Model(c.concealed, c.laidOut);
  const std::int32_t tile = kConcealedTag + c.tile;
  EXPECT_EQ(GetHuFlags(hand, c.hun1, Nan, tile, c.firstTurn), c.flags);
  EXPECT_EQ(CheckHu(hand, c.hun1, Nan, tile, 0, c.firstTurn), c.hu);
  EXPECT_EQ(CheckHu(hand, c.hun1, Nan, tile, -1, c.firstTurn), c.huAfterGang);
}

INSTANTIATE_TEST_SUITE_P(Hands, WinPatternsTest, ::testing::ValuesIn(kWinCases),
                         [](const auto& test) { return std::string(test.param.name); });

// These tests are called one after another on the same counts, so one that took tiles out and left
// them out would spoil the next; the last check compares with the copy made before.
TEST(PatternTestsTest, WorkOnTheirOwnCopyAndRefuseWhatIsNoTile) {
  // 万7 under test with two wild tiles, the rest a pair and melds.
  const TileCount counts = CountsOf(Join({{Wan(7)}, Times(Zhong, 3), {Bai, Bai}}));
  const TileCount before = counts;
  // Wan(7) and both wilds form a meld, which leaves the triplet of Zhong and the pair of Bai. The
  // answer is a number of wilds here, not just yes or no.
  EXPECT_EQ(CheckHunDiao(counts, Dong, Nan, Wan(7), 2), 2) << "the tile with both wild tiles";
  EXPECT_EQ(CheckHunDiao(counts, Dong, Nan, 0x3F, 2), 0);
  EXPECT_EQ(CheckZhuoWu(counts, Dong, Nan, Wan(7), 2), 0);
  EXPECT_EQ(CheckLong(counts, 9, 0x10), 0) << "honours are no suit";
  EXPECT_EQ(counts, before);
}

}  // namespace
}  // namespace morvast::testing
