// The split of a restored seat's laid-out tiles into melds: the laying order, the kongs' fourth
// tiles and the peng marks, with the neighbour rule where no split exists.
#include "table/meld_split.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace morvast {

void PrintTo(const LaidTile& t, std::ostream* out) {
  *out << std::hex << t.tile << (t.onTop ? " on top" : "") << (t.peng ? " peng" : "");
}

namespace {

using Codes = std::vector<std::int16_t>;

// A tile taking a slot, in a peng or kong (P), in a chi (C); a kong's fourth (T).
LaidTile P(std::int16_t tile) { return {tile, false, true}; }
LaidTile C(std::int16_t tile) { return {tile, false, false}; }
LaidTile T(std::int16_t tile) { return {tile, true, false}; }

struct SplitCase {
  const char* name;
  Codes sorted;
  std::vector<LaidTile> laid;
};

const SplitCase kSplits[] = {
    {"Nothing", {}, {}},
    {"OneKong", {0x45, 0x45, 0x45, 0x45}, {P(0x45), P(0x45), P(0x45), T(0x45)}},
    {"PengBeforeChiOfItsTile",
     {0x44, 0x44, 0x44, 0x44, 0x45, 0x46},
     {P(0x44), P(0x44), P(0x44), C(0x44), C(0x45), C(0x46)}},
    {"KongWhereItFits",
     {0x44, 0x44, 0x44, 0x44, 0x45, 0x46, 0x47},
     {P(0x44), P(0x44), P(0x44), T(0x44), C(0x45), C(0x46), C(0x47)}},
    {"ChiTouchingAPeng",
     {0x42, 0x43, 0x44, 0x44, 0x44, 0x44},
     {C(0x42), C(0x43), C(0x44), P(0x44), P(0x44), P(0x44)}},
    {"TwoInterleavedChis",
     {0x82, 0x83, 0x83, 0x84, 0x84, 0x85},
     {C(0x82), C(0x83), C(0x84), C(0x83), C(0x84), C(0x85)}},
    {"HonourPeng", {0x11, 0x11, 0x11}, {P(0x11), P(0x11), P(0x11)}},
    {"TwoKongsTwoPengs",
     {0x81, 0x81, 0x81, 0x81, 0x47, 0x47, 0x47, 0x29, 0x29, 0x29, 0x29, 0x16, 0x16, 0x16},
     {P(0x81), P(0x81), P(0x81), T(0x81), P(0x47), P(0x47), P(0x47), P(0x29), P(0x29), P(0x29),
      T(0x29), P(0x16), P(0x16), P(0x16)}},
    // No honour chi and no chi past rank 9: no split, so the neighbour rule.
    {"HonoursInARowByNeighbours", {0x11, 0x12, 0x13}, {C(0x11), C(0x12), C(0x13)}},
    {"NoMeldByNeighbours", {0x81, 0x48, 0x49}, {C(0x81), C(0x48), C(0x49)}},
    {"FiveEqualByNeighbours",
     {0x45, 0x45, 0x45, 0x45, 0x45},
     {P(0x45), P(0x45), P(0x45), T(0x45), T(0x45)}},
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class Splits : public ::testing::TestWithParam<SplitCase> {};
INSTANTIATE_TEST_SUITE_P(LaidOut, Splits, ::testing::ValuesIn(kSplits),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(Splits, LaysTheMeldsOutInOrder) {
  EXPECT_EQ(LaidOutOrder(GetParam().sorted), GetParam().laid);
}

}  // namespace
}  // namespace morvast
