// The past discards of a table restore: face-down tiles filed into each seat's rows as play files
// them, the right seat's rows restacked, the laying stopped where the drawn places end.
#include "operations/restore_discards.h"

#include <gtest/gtest.h>

#include "ground/data.h"
#include "play/hand_resets.h"
#include "table/restore_state.h"
#include "table/seat_records.h"
#include "testkit/session/play_table.h"

namespace morvast::testing {
namespace {

// Drawn places 0, 1, 2, ... for `drawn` front draws from a hand start at head 0.
RestoreImages Drawn(int drawn) { return RestoreImages(0, 134, drawn, 0); }

// Fills the discard count of each seat, 0 to 3, and then lays them all in one call. Tiles are
// taken in seat order, so a tile's image number is its index within its seat plus the counts of
// the seats before it. The default of 136 drawn places exceeds every total used here, so only a
// test passing its own number meets the limit.
void LayDiscards(std::array<std::int16_t, 4> counts, int drawn = 136) {
  for (long r = 0; r <= 3; ++r) restoreOutNum(r) = counts.at(static_cast<std::size_t>(r));
  RestoreImages images = Drawn(drawn);
  ShowRestoredDiscards(images);
}

struct PlaceCase {
  const char* name;
  float screen;
  std::array<std::int16_t, 4> counts;
  int image;  // the tile asked about, counted over all seats in laying order
  Box box;
};

// Image numbers start at 0, so image 8 is a seat's ninth discard, the first one past a row of
// eight. With counts {1, 1, 1, 0}, image 2 is the first discard of seat 2, after one tile each for
// seats 0 and 1.
const PlaceCase kPlaces[] = {
    {"OwnNinthStartsARowHigher", kFullTable, {9, 0, 0, 0}, 8, {358, 406, 36, 50}},
    {"LeftSecondStepsDownAndLeft", kFullTable, {0, 2, 0, 0}, 1, {282, 256, 48, 35}},
    {"LeftNinthStartsAColumn", kFullTable, {0, 9, 0, 0}, 8, {330, 238, 48, 35}},
    {"OppositeAfterTheOthers", kFullTable, {1, 1, 1, 0}, 2, {635, 238, 30, 36}},
    {"RightNinthStartsAColumn", kFullTable, {0, 0, 0, 9}, 8, {715, 438, 48, 35}},
    {"SmallOwnNinth", kSmallTable, {9, 0, 0, 0}, 8, {280, 317, 28, 39}},
};

class RestoredPlaces : public ::testing::TestWithParam<PlaceCase> {};
INSTANTIATE_TEST_SUITE_P(BothScales, RestoredPlaces, ::testing::ValuesIn(kPlaces),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(RestoredPlaces, LiesWherePlayWouldHaveFiledIt) {
  PlayTable table(GetParam().screen);
  LayDiscards(GetParam().counts);
  EXPECT_EQ(BoxOf(Tile(GetParam().image)), GetParam().box);
}

TEST(RestoredDiscards, EveryDiscardLiesFaceDownAndASeatWithoutDiscardsKeepsItsOrigin) {
  PlayTable table;
  LayDiscards({2, 0, 2, 2});
  const int lyingBacks[] = {209, 245, 281, 317};  // resource 201 + TilePic 8, 44, 80, 116
  // Owner of each image under counts {2, 0, 2, 2}: seat 1 takes none, so images 2 and 3 pass to
  // seat 2.
  const std::uint8_t seats[] = {0, 0, 2, 2, 3, 3};
  for (int image = 0; image < 6; ++image) {
    EXPECT_TRUE(Tile(image).Visible) << image;
    EXPECT_EQ(PictureId(Tile(image)), lyingBacks[seats[image]]) << image;
  }
  EXPECT_EQ(custom(1).OutX, custom(1).OutRowX);
  EXPECT_EQ(custom(1).OutY, custom(1).OutRowY);
  EXPECT_EQ(filedTiles(2), (std::vector<std::int16_t>{2, 3}));
}

TEST(RestoredDiscards, TheRightSeatsRowsAreListedAndRestackedPast24) {
  // Only seat 3 has discards, so image numbers equal positions in its list. Of 25 tiles, 24 opens
  // the fourth row and lies in front of 16 to 23, which lie in front of 8 to 15; within a row the
  // lower number is in front.
  const struct {
    const char* name;
    std::int16_t count;
    std::vector<int> frontToBack;
  } cases[] = {
      {"ten: only the second row", 10, {8, 9}},
      {"twenty-five", 25, {24, 16, 17, 23, 8, 15}},
  };
  PlayTable table;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share one table, so the tiles and counts of the previous case are cleared before
    // the next laying.
    SetInit();
    ResetTable();
    EXPECT_EQ(EndCodeOf([&] { LayDiscards({0, 0, 0, c.count}); }), std::nullopt);
    ASSERT_EQ(rightOutCount, c.count);
    EXPECT_EQ(rightOut(c.count - 1), c.count - 1);
    for (std::size_t i = 1; i < c.frontToBack.size(); ++i)
      EXPECT_GT(Tile(c.frontToBack[i - 1]).ZPosition(), Tile(c.frontToBack[i]).ZPosition())
          << c.frontToBack[i - 1] << " before " << c.frontToBack[i];
  }
}

TEST(RestoredDiscards, StopForEverySeatOnceTheDrawnPlacesAreUsedUp) {
  PlayTable table;
  // Four drawn places are numbered 0 to 3. Seat 0 uses 0 and 1, seat 1 gets 2 and 3 of the three
  // it asks for, and nothing remains for seats 2 and 3.
  LayDiscards({2, 3, 1, 1}, 4);
  EXPECT_EQ(filedTiles(0), (std::vector<std::int16_t>{0, 1}));
  EXPECT_EQ(filedTiles(1), (std::vector<std::int16_t>{2, 3}));
  EXPECT_TRUE(filedTiles(2).empty());
  EXPECT_TRUE(filedTiles(3).empty());
  EXPECT_FALSE(Tile(4).Visible);
}

}  // namespace
}  // namespace morvast::testing
