// The wall places a table restore takes its images from, counted from a hand start at head 10
// (wallTail p = 8): the front draws, the replacement draws by the wall end's rule with the
// turned-up tile passed over, the surplus at the wall's front, and the wall that remains.
#include "table/restore_images.h"

#include <gtest/gtest.h>

#include <vector>

#include "table/wall_cursors.h"

namespace morvast {
namespace {

using Places = std::vector<std::int16_t>;

// Checks which wall places RestoreImages hands out when a table is rebuilt from a head, a tail, a
// count of front draws and a count of replacement draws. The constructor fixes the drawn places;
// TakeHeld and TakeDiscard then use them up in order, and RemainingWall lists what is left. The
// turned-up tile comes from the global fanPaiPos, which has to be set before the object is built.
constexpr std::int16_t kHead = 10;
// Places wrap at 136: 10 + 134 = 144, and 144 - 136 = 8.
constexpr std::int16_t kTail = 8;  // kHead + 134, an upper tile

Places TakeHeld(RestoreImages& images, int count) {
  Places taken;
  // A -1 from a source that has run out is kept in the list, so a test can see at which call it
  // came.
  for (int i = 0; i < count; ++i) taken.push_back(images.TakeHeld());
  return taken;
}

Places TakeDiscards(RestoreImages& images, int count) {
  Places taken;
  for (int i = 0; i < count; ++i) taken.push_back(images.TakeDiscard());
  return taken;
}

bool Contains(const Places& places, std::int16_t place) {
  return std::find(places.begin(), places.end(), place) != places.end();
}

class RestoreImagesTest : public ::testing::Test {
 protected:
  // Place 60 is far from head 10 and tail 8, so short runs of draws do not meet the turned-up
  // tile.
  RestoreImagesTest() { fanPaiPos = 60; }
};

TEST_F(RestoreImagesTest, TheTailValuesLeaveTheTailAndItsStackAsTheDrawsWould) {
  const struct {
    // A stack gives its upper, even place first and then the place after it, and the tail then
    // drops to the stack before: 8, 9, then 6.
    const char* name;
    int draws;
    std::int16_t tail;
    Places inWall, drawn;
  } cases[] = {
      {"135: no draw", 0, kTail, {kTail, kTail + 1}, {}},
      {"134: the upper tile drawn", 1, kTail + 1, {kTail + 1}, {kTail}},
      {"133: the whole stack drawn", 2, kTail - 2, {kTail - 2, kTail - 1}, {kTail, kTail + 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreImages images(kHead, kTail, 0, c.draws);
    EXPECT_EQ(images.Tail(), c.tail);
    EXPECT_FALSE(images.PassedTurned());
    const Places wall = images.RemainingWall();
    EXPECT_EQ(wall.size(), 136u - c.drawn.size());
    EXPECT_EQ(wall.front(), kHead);
    for (std::int16_t place : c.inWall) EXPECT_TRUE(Contains(wall, place)) << place;
    for (std::int16_t place : c.drawn) EXPECT_FALSE(Contains(wall, place)) << place;
  }
}

TEST_F(RestoreImagesTest, HeldTilesTakeTheFrontDrawsThenTheReplacementDrawsThenTheWallsFront) {
  RestoreImages images(kHead, kTail, 3, 2);
  // Three front draws give 10 to 12, two replacement draws give 8 and 9, and the last two tiles
  // must come from the wall itself, 13 and 14.
  EXPECT_EQ(TakeHeld(images, 7), (Places{10, 11, 12, kTail, kTail + 1, 13, 14}));
  EXPECT_EQ(images.TakeDiscard(), -1) << "discards only from drawn places";
  EXPECT_EQ(images.Head(), 15) << "the wall begins after the surplus";
  EXPECT_EQ(images.RemainingWall().front(), 15);
  EXPECT_EQ(images.RemainingWall().size(), 136u - 7);
  EXPECT_EQ(images.Used(), 7);
}

TEST_F(RestoreImagesTest, DiscardsStopWhereTheDrawnPlacesEndSoTheNextDrawIsNeverOne) {
  RestoreImages images(kHead, kTail, 3, 0);
  EXPECT_EQ(images.TakeHeld(), 10);
  // Held tiles and discards share one run of drawn places: 10 is gone, 11 and 12 are left, and 13
  // is still the wall's head.
  EXPECT_EQ(TakeDiscards(images, 3), (Places{11, 12, -1}));
  EXPECT_EQ(images.Head(), 13);
  EXPECT_EQ(images.RemainingWall().front(), 13);
}

TEST_F(RestoreImagesTest, TheReplacementDrawsPassOverTheTurnedUpTile) {
  // The turned-up tile is at 6, so the draws take 8, 9 and then 7, and the tail moves on to 4.
  fanPaiPos = kTail - 2;
  RestoreImages images(kHead, kTail, 0, 3);
  EXPECT_TRUE(images.PassedTurned());
  EXPECT_EQ(images.Tail(), kTail - 4) << "after the tile under the turned one, the stack before";
  EXPECT_EQ(TakeHeld(images, 3), (Places{kTail, kTail + 1, kTail - 1}));
  const Places wall = images.RemainingWall();
  EXPECT_FALSE(Contains(wall, fanPaiPos)) << "it lies on the wall's end, not in its place";
  // Three drawn places and the turned-up one are missing from the wall.
  EXPECT_EQ(wall.size(), 136u - 4);
}

TEST_F(RestoreImagesTest, AWallDrawnToItsEndShowsNothingAndHasNoImageLeft) {
  const struct {
    const char* name;
    int front, draws;
    std::size_t drawn;
  } cases[] = {
      {"head count up to the replacement draws", 134, 2, 136},
      {"head count 255", 255, 0, 136},
      {"head count past the replacement draws", 135, 2, 136},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreImages images(kHead, kTail, c.front, c.draws);
    EXPECT_TRUE(images.RemainingWall().empty());
    // One request more than there are images, so the last answer must be -1.
    Places taken = TakeHeld(images, 137);
    EXPECT_EQ(taken.back(), -1);
    taken.pop_back();
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(std::unique(taken.begin(), taken.end()), taken.end()) << "each image once";
    EXPECT_EQ(taken.size(), c.drawn);
  }
}

}  // namespace
}  // namespace morvast
