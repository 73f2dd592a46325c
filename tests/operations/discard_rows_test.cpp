// Filing the tile in the centre into the discard rows: the places of every seat's rows at both
// scales, the stacking of the overlapping tiles, and the filed tile's blink.
#include "operations/discard_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "ground/data.h"
#include "ground/main_form.h"
#include "shell/tick_jobs.h"
#include "table/seat_records.h"
#include "table/tile_sizes.h"
#include "testkit/session/play_table.h"

namespace morvast::testing {
namespace {

// Files `count` tiles of the seat, images 0, 1, 2, ...
void FileTiles(std::uint8_t p, int count) {
  // Image i becomes the seat's tile number i + 1, so after the loop the newest tile is image count
  // - 1.
  for (int i = 0; i < count; ++i) FileDiscard(p, static_cast<std::int16_t>(i));
}

// p is a seat position (0 own, 1 left, 2 opposite, 3 right), not the seat code that the draws use.
struct RowCase {
  const char* name;
  float screen;
  std::uint8_t p;
  int tile;  // counted from 1
  Box box;
};

// A row holds eight tiles, so the eighth shows the step along a row and the ninth the step to the
// next one. Own tiles go right by 36: 358 + 7 x 36 = 610, and the ninth is back at 358, 32 higher.
// The left seat goes down by 18 and left by 5: from the second to the eighth 256 + 6 x 18 = 364
// and 282 - 6 x 5 = 252.
const RowCase kRows[] = {
    {"OwnFirst", kFullTable, 0, 1, {358, 438, 36, 50}},
    {"OwnEighth", kFullTable, 0, 8, {610, 438, 36, 50}},
    {"OwnNinth", kFullTable, 0, 9, {358, 406, 36, 50}},
    {"LeftSecond", kFullTable, 1, 2, {282, 256, 48, 35}},
    {"LeftEighth", kFullTable, 1, 8, {252, 364, 48, 35}},
    {"LeftNinth", kFullTable, 1, 9, {330, 238, 48, 35}},
    {"OppositeEighth", kFullTable, 2, 8, {425, 238, 30, 36}},
    {"OppositeNinth", kFullTable, 2, 9, {635, 260, 30, 36}},
    {"RightEighth", kFullTable, 3, 8, {723, 312, 48, 35}},
    {"RightNinth", kFullTable, 3, 9, {715, 438, 48, 35}},
    {"SmallOwnFirst", kSmallTable, 0, 1, {280, 342, 28, 39}},
    {"SmallOwnSecond", kSmallTable, 0, 2, {308, 342, 28, 39}},
    {"SmallOwnNinth", kSmallTable, 0, 9, {280, 317, 28, 39}},
    // d = 27 - 17 x 0.78125 = 13.7 goes to 14.
    {"SmallLeftSecond", kSmallTable, 1, 2, {219, 200, 38, 27}},
};

class RowPlaces : public ::testing::TestWithParam<RowCase> {};
INSTANTIATE_TEST_SUITE_P(BothScales, RowPlaces, ::testing::ValuesIn(kRows),
                         [](const auto& test) { return std::string(test.param.name); });

// The place depends on how many tiles the seat has filed before, so the earlier ones are filed
// too; the last one is compared.
TEST_P(RowPlaces, PutsTheTileAtItsRowPlaceAndSize) {
  PlayTable table(GetParam().screen);
  FileTiles(GetParam().p, GetParam().tile);
  EXPECT_EQ(BoxOf(Tile(GetParam().tile - 1)), GetParam().box);
}

// The own rows grow up the screen and the opposite rows down it, so the newer row is behind in the
// first case and in front in the second. Filing works with the lying sizes in the shared tileW and
// tileH; the hand sizes must be back afterwards, or the next hand tile would be laid out at the
// wrong size.
TEST(RowStacking, ANewOwnRowLiesBehindAndANewOppositeRowInFront) {
  PlayTable table;
  FileTiles(0, 9);
  EXPECT_LT(Tile(8).ZPosition(), Tile(0).ZPosition());
  // Images 20 to 28 are nine tiles, enough to start a second row, and don't collide with the own
  // images 0 to 8.
  FileDiscard(2, 20);
  for (std::int16_t i = 21; i <= 28; ++i) FileDiscard(2, i);
  EXPECT_GT(Tile(28).ZPosition(), Tile(20).ZPosition());
  EXPECT_EQ(tileW(0), 48) << "the hand size is back";
  EXPECT_EQ(tileH(2), 50);
}

// The right seat's listed tiles, front to back, after n were filed.
struct StackCase {
  const char* name;
  int n;
  std::vector<int> frontToBack;
};

// With 17 tiles, image 16 alone starts the third row and must lie in front of the whole second
// row, 8 to 15. The first row is compared in OneRow; the later cases leave it out.
const StackCase kStacks[] = {
    {"OneRow", 3, {0, 1, 2}},
    {"SecondRowStarted", 10, {8, 9}},
    {"ThirdRowStarted", 17, {16, 8, 9, 10, 11, 12, 13, 14, 15}},
    {"FourthRowStarted", 25, {24, 16, 17, 18, 19, 20, 21, 22, 23, 8, 9, 10, 11, 12, 13, 14, 15}},
};

class RightStacking : public ::testing::TestWithParam<StackCase> {};
INSTANTIATE_TEST_SUITE_P(Rows, RightStacking, ::testing::ValuesIn(kStacks),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(RightStacking, EarlierTilesOfARowAndLaterRowsLieInFront) {
  PlayTable table;
  FileTiles(3, GetParam().n);
  ASSERT_EQ(rightOutCount, GetParam().n);
  const std::vector<int>& order = GetParam().frontToBack;
  // Each tile is compared with its neighbour in the list, which settles the order of the whole
  // list.
  for (std::size_t i = 1; i < order.size(); ++i)
    EXPECT_GT(Tile(order[i - 1]).ZPosition(), Tile(order[i]).ZPosition())
        << order[i - 1] << " before " << order[i];
  EXPECT_EQ(rightOut(GetParam().n - 1), GetParam().n - 1) << "every filed tile is listed";
  EXPECT_EQ(filedTiles(3).size(), static_cast<std::size_t>(GetParam().n));
}

// fromSeat is a position and drawingSeat a seat code: 4 own, 8 right, 2 left, 1 opposite.
struct FilingCase {
  const char* name;
  std::uint8_t fromSeat;     // outSeat
  std::uint8_t drawingSeat;  // seat code
  std::int16_t claimed;
  bool filed;
};

// The own discard stays in the centre at the left and opposite seats' draws and is filed at the
// right seat's. A claimed tile (-1) stays even at a draw that would otherwise file it.
const FilingCase kFilings[] = {
    {"LeftDiscardAtAnyDraw", 1, 4, 0, true},
    {"OwnDiscardAtTheRightSeatsDraw", 0, 8, 0, true},
    {"OwnDiscardAtTheLeftSeatsDraw", 0, 2, 0, false},
    {"OwnDiscardAtTheOppositeDraw", 0, 1, 0, false},
    {"ClaimedByAKong", 2, 4, -1, false},
};

class CentreFiling : public ::testing::TestWithParam<FilingCase> {};
INSTANTIATE_TEST_SUITE_P(Draws, CentreFiling, ::testing::ValuesIn(kFilings),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(CentreFiling, FilesTheCentreTileOnlyWhenItsOwnerMayLoseIt) {
  PlayTable table;
  const FilingCase& c = GetParam();
  Tile(50).Move(494.5, 351, 48, 35);
  outImage = 50;
  outSeat = c.fromSeat;
  outClaimed = c.claimed;
  blinkCount = 0;
  // Read before the call, because filing moves OutX on and the change is the sign that a tile was
  // filed.
  const std::int16_t outX = custom(c.fromSeat).OutX;
  FileCentreTile(c.drawingSeat, 1);
  EXPECT_EQ(custom(c.fromSeat).OutX != outX, c.filed);
  EXPECT_EQ(blinkCount, c.filed ? 3 : 0);
  EXPECT_EQ(outImage, 50) << "the filed tile is still the one that blinks";
  EXPECT_EQ(filedTiles(c.fromSeat),
            c.filed ? std::vector<std::int16_t>{50} : std::vector<std::int16_t>{});
}

TEST(FiledTileBlink, HidesShowsHidesAndShowsOnFourBlinkSteps) {
  PlayTable table;
  blinkOn = true;
  outImage = 40;
  blinkPrevImage = -1;
  outSeat = 1;
  Tile(40).Visible = true;
  FileCentreTile(4, 4);
  std::vector<bool> seen;
  for (int step = 0; step < 4; ++step) {
    // Set again before every call, so that each of the four calls makes one blink step and adds
    // one entry to seen. The last entry must be true, or the filed tile would stay hidden.
    blinkTick = 8;
    tick::BlinkJob();
    seen.push_back(Tile(40).Visible);
  }
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
}

}  // namespace
}  // namespace morvast::testing
