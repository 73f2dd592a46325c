// The complete-hand tests on chosen hands, and the exported interface beside them.
#include "play/model/meld_search.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "play/meld/morvast_melds.h"
#include "tests/play/model/counts.h"

namespace morvast::testing {
namespace {

// A hand without its wild tiles, which are given as a number beside the counts, and the answers of
// both tests. A complete hand is melds and one pair, 3n + 2 tiles with the wilds; melds alone are
// 3n. So no row expects 1 from both.
struct MeldCase {
  const char* name;
  TileCount counts;
  std::int16_t wilds;
  std::int16_t hu;     // IsHuHand
  std::int16_t melds;  // IsAllMelds
};
void PrintTo(const MeldCase& c, std::ostream* out) { *out << c.name; }

// Takes the counts by value and sets one position directly, which allows negative counts, huge
// counts and positions that belong to no tile. CountIndex or a bare number gives the position.
TileCount With(TileCount counts, int position, std::int32_t count) {
  counts(position) = count;
  return counts;
}

// Two of these and the three Zhong add up to 2^32 + 1. With two wilds a 32-bit sum would wrap to 3
// and look like a hand of one meld.
constexpr std::int32_t kMostCount = std::numeric_limits<std::int32_t>::max();

// Twelve tiles in four melds. Three Fa more would make a fifth meld and two more a pair, so the
// rows built on it are refused for their size: 15 tiles, or 14 tiles and 3 wilds.
const Tiles kFourTriplets =
    Join({Times(Tiao(1), 3), Times(Wan(2), 3), Times(Tong(3), 3), Times(Zhong, 3)});

// With two wilds the first split row is 3-wild-5, 555, 666, 7-8-wild and the pair 99, all in Tiao:
// taking the 5s as a triplet first would leave the 3 alone with a wild. The rows of wilds alone
// follow the remainder by three, and no tiles at all count as melds. Of the refused rows several
// would split if their counts were accepted: five Bai are a triplet and a pair.
const MeldCase kMeldCases[] = {
    {"one_suit_run_and_honours",
     CountsOf(
         Join({{Tiao(1), Tiao(2), Tiao(3), Tiao(4), Tiao(5), Tiao(6), Tiao(7), Tiao(8), Tiao(9)},
               Times(Dong, 3),
               Times(Nan, 2)})),
     0, 1, 0},
    {"honours_make_no_sequence",
     CountsOf(Join({{Dong, Nan, Xi}, Times(Bei, 3), Times(Zhong, 3), Times(Fa, 3), Times(Bai, 2)})),
     0, 0, 0},
    {"wild_completes_a_sequence", CountsOf({Tiao(2), Tiao(3), Tiao(5), Tiao(5)}), 1, 1, 0},
    {"single_tile_pairs_with_a_wild", CountsOf({Wan(7)}), 1, 1, 0},
    {"split_with_two_wilds_in_sequences",
     CountsOf(Join(
         {{Tiao(3)}, Times(Tiao(5), 4), Times(Tiao(6), 3), {Tiao(7), Tiao(8)}, Times(Tiao(9), 2)})),
     2, 1, 0},
    {"no_split_with_two_wilds",
     CountsOf(Join({Times(Fa, 2),
                    {Tiao(1)},
                    Times(Tiao(2), 3),
                    {Tiao(3), Tiao(4), Tiao(6), Tiao(8)},
                    Times(Tiao(9), 2)})),
     2, 0, 0},
    {"melds_alone", CountsOf(Join({{Tong(7), Tong(8), Tong(9)}, Times(Bai, 3)})), 0, 0, 1},
    {"melds_alone_with_a_wild", CountsOf({Tong(7), Tong(9), Bai, Bai, Bai}), 1, 0, 1},
    {"wild_pair_beside_melds", CountsOf(Join({{Tong(7), Tong(8), Tong(9)}, Times(Bai, 3)})), 2, 1,
     0},
    {"wilds_0", TileCount{}, 0, 0, 1},
    {"wilds_1", TileCount{}, 1, 0, 0},
    {"wilds_2", TileCount{}, 2, 1, 0},
    {"wilds_3", TileCount{}, 3, 0, 1},
    {"wilds_4", TileCount{}, 4, 0, 0},
    {"wilds_5", TileCount{}, 5, 1, 0},
    {"wilds_6", TileCount{}, 6, 0, 1},
    {"wilds_7", TileCount{}, 7, 0, 0},
    {"wilds_8", TileCount{}, 8, 1, 0},
    {"wilds_14", TileCount{}, 14, 1, 0},
    // Input no hand gives.
    {"count_above_four",
     CountsOf(Join({Times(Tiao(1), 5), {Tiao(2), Tiao(3)}, Times(Zhong, 3), Times(Fa, 3)})), 1, 0,
     0},
    {"count_above_four_at_the_last_kind",
     CountsOf(Join({Times(Bai, 5), Times(Zhong, 3), Times(Fa, 3)})), 0, 0, 0},
    {"negative_count", With(CountsOf(Times(Zhong, 3)), CountIndex(Bai), -1), 3, 0, 0},
    {"counts_whose_sum_is_beyond_32_bits",
     With(With(CountsOf(Times(Zhong, 3)), CountIndex(Tiao(1)), kMostCount), CountIndex(Tiao(2)),
          kMostCount),
     2, 0, 0},
    {"tile_in_a_gap", With(CountsOf(Join({Times(Zhong, 3), Times(Fa, 3)})), 8, 2), 0, 0, 0},
    {"tile_past_the_groups", With(CountsOf(Times(Zhong, 3)), 45, 3), 0, 0, 0},
    {"fifteen_tiles", CountsOf(Join({kFourTriplets, Times(Fa, 3)})), 0, 0, 0},
    {"fourteen_tiles_and_three_wilds", CountsOf(Join({kFourTriplets, Times(Fa, 2)})), 3, 0, 0},
    {"negative_wilds", CountsOf({Zhong, Zhong, Zhong, Bai}), -1, 0, 0},
    {"wilds_15", TileCount{}, 15, 0, 0},
};

class MeldSearchTest : public ::testing::TestWithParam<MeldCase> {};

TEST_P(MeldSearchTest, AnswersAsTheTilesSplit) {
  const MeldCase& c = GetParam();
  EXPECT_EQ(IsHuHand(c.counts, c.wilds), c.hu);
  EXPECT_EQ(IsAllMelds(c.counts, c.wilds), c.melds);
  // Exported gives an array only for some counts, so for the others the C interface is left out.
  // Where there is an array, both interfaces must give the same answers.
  if (const std::optional<ExportedCounts> kinds = Exported(c.counts)) {
    EXPECT_EQ(morvast_complete_hand(kinds->data(), c.wilds), c.hu) << "exported";
    EXPECT_EQ(morvast_all_melds(kinds->data(), c.wilds), c.melds) << "exported";
  }
}

INSTANTIATE_TEST_SUITE_P(Hands, MeldSearchTest, ::testing::ValuesIn(kMeldCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A null array is answered with 0 even for two wilds or for no wilds at all, where an empty hand
// would give 1.
TEST(ExportedMeldSearchTest, RefusesANullArray) {
  EXPECT_EQ(morvast_complete_hand(nullptr, 2), 0);
  EXPECT_EQ(morvast_all_melds(nullptr, 0), 0);
}

}  // namespace
}  // namespace morvast::testing
