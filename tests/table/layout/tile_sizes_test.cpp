// Tile size sets: scaled and rounded halves to even at both table scales.
#include "table/tile_sizes.h"

#include <gtest/gtest.h>

#include "table/scale.h"

namespace morvast {
namespace {

// Checks the sizes that PutTileSizes works out from a size set and the global scale, as tileW and
// tileH report them for positions 0 to 3. A test sets scaleX and scaleY first, then calls
// PutTileSizes, then reads the results. The scales are globals, so each test puts the full scale
// back for those that run after it.
struct ScaleCase {
  float scale;
  std::array<int, 4> width;
  std::array<int, 4> height;
};

class StandardTileSizes : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(StandardTileSizes, AreScaledAndRoundedHalfToEven) {
  const ScaleCase& c = GetParam();
  scaleX = scaleY = c.scale;
  PutTileSizes(kStandardTileSizes);
  for (long pos = 0; pos <= 3; ++pos) {
    EXPECT_EQ(tileW(pos), c.width[static_cast<std::size_t>(pos)]) << pos;
    EXPECT_EQ(tileH(pos), c.height[static_cast<std::size_t>(pos)]) << pos;
  }
  scaleX = scaleY = kFullScale;
}

// At 0.78125: 48 x 0.78125 = 37.5 goes to 38, 30 x 0.78125 = 23.4375 to 23, 36 x 0.78125 = 28.125.
INSTANTIATE_TEST_SUITE_P(
    BothScales, StandardTileSizes,
    ::testing::Values(ScaleCase{kFullScale, {36, 48, 30, 48}, {50, 35, 36, 35}},
                      ScaleCase{kSmallScale, {28, 38, 23, 38}, {39, 27, 28, 27}}),
    [](const auto& test) { return test.param.scale < kFullScale ? "Small" : "Full"; });

TEST(TileSizes, HalfGoesToEvenNeighbour) {
  // A scale of 0.5 is exact in binary, so odd sizes become true ties. Rounding half up would give
  // 3 for width 5 instead of 2.
  scaleX = scaleY = 0.5f;
  PutTileSizes(TileSizeSet{{5, 7, 1, 3}, {9, 11, 13, 15}});
  EXPECT_EQ(tileW(0), 2);  // 2.5
  EXPECT_EQ(tileW(1), 4);  // 3.5
  EXPECT_EQ(tileW(2), 0);  // 0.5
  EXPECT_EQ(tileW(3), 2);  // 1.5
  EXPECT_EQ(tileH(0), 4);  // 4.5
  EXPECT_EQ(tileH(3), 8);  // 7.5
  scaleX = scaleY = kFullScale;
}

}  // namespace
}  // namespace morvast
