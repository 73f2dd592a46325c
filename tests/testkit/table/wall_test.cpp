// The wall as the client lays it out: where the dealer and the dice open it, where the turned-up
// tile lies, how the end steps over it, and the reserve that stops the front.
#include "testkit/table/wall.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testkit::Wall;

TEST(Wall, OpensWhereTheDealerAndTheDiceSay) {
  const struct {
    int dealerPos;
    std::array<std::uint8_t, 4> dice;
    std::uint8_t e0, e1;
    int head, tail, turned;
  } cases[] = {
      {0, {1, 1, 1, 1}, 3, 4, 110, 108, 96},  {0, {1, 1, 1, 1}, 1, 1, 110, 108, 106},
      {0, {6, 6, 6, 6}, 6, 6, 82, 80, 58},    {2, {3, 4, 5, 6}, 3, 3, 36, 34, 24},
      {1, {2, 5, 1, 3}, 2, 2, 124, 122, 116},
  };
  for (const auto& c : cases) {
    const Wall wall(Wall::Shuffled(1), c.dealerPos, c.dice, c.e0, c.e1);
    EXPECT_EQ(wall.Head(), c.head) << c.dealerPos << ", head";
    EXPECT_EQ(wall.Tail(), c.tail) << c.dealerPos << ", tail";
    EXPECT_EQ(wall.TurnedPlace(), c.turned) << c.dealerPos << ", turned";
  }
}

TEST(Wall, TheEndStepsStackByStackOverTheTurnedTile) {
  // Tail 108, turned tile at 106: 108, 109, then 107 (the turned tile stays), 104, 105, 102.
  Wall wall(Wall::Shuffled(7), 0, {1, 1, 1, 1}, 1, 1);
  std::vector<int> places;
  for (int i = 0; i < 6; ++i) {
    places.push_back(wall.Tail());
    EXPECT_EQ(wall.Draw(true), wall.At(places.back()));
  }
  EXPECT_EQ(places, (std::vector<int>{108, 109, 107, 104, 105, 102}));
  EXPECT_FALSE(wall.Drawn(106));
}

TEST(Wall, TheReserveStopsTheFrontAndTheEnd) {
  Wall wall(Wall::Shuffled(3), 0, {1, 1, 1, 1}, 6, 6);
  int drawn = 0;
  while (wall.CanDraw(false)) {
    wall.Draw(false);
    ++drawn;
  }
  EXPECT_THROW(wall.Draw(false), std::logic_error);
  EXPECT_FALSE(wall.CanDraw(true));
  // Head 110 runs up to the turned tile at 86 (wrapping), leaving the reserve before it.
  EXPECT_EQ(drawn, (86 - 110 + 136) - testkit::kWallReserve);
  for (int k = 0; k < testkit::kWallReserve; ++k) EXPECT_FALSE(wall.Drawn((wall.Head() + k) % 136));
}

TEST(Wall, ArrangedTilesComeAtThePlacesDrawn) {
  const std::array<std::uint8_t, 6> dice{3, 4, 2, 5, 2, 3};
  const std::vector<std::uint8_t> front{0x21, 0x21, 0x45, 0x17};
  const std::vector<std::uint8_t> end{0x89, 0x13};
  const Wall::Tiles tiles = Wall::Arranged(1, dice, front, end, 0x16);
  Wall wall(tiles, 1, {3, 4, 2, 5}, 2, 3);
  EXPECT_EQ(wall.Turned(), 0x16);
  for (const std::uint8_t tile : front) EXPECT_EQ(wall.Draw(false), tile);
  for (const std::uint8_t tile : end) EXPECT_EQ(wall.Draw(true), tile);
  std::array<int, 256> copies{};
  for (const std::uint8_t tile : tiles) ++copies[tile];
  for (const int n : copies) EXPECT_TRUE(n == 0 || n == 4);
  EXPECT_THROW(Wall::Arranged(1, dice, {0x21, 0x21, 0x21, 0x21, 0x21}, {}, 0x16),
               std::invalid_argument);
}

}  // namespace
