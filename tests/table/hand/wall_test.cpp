// The walls during a hand: building them, the cursor rules of the draws and kongs, the wall's end
// sliding along its side, and the turned-up tile laid on the end. Checked on the table: places,
// stacking order, pictures, the lobby's notice.
#include <gtest/gtest.h>

#include <QTimer>
#include <vector>

#include "ground/data.h"
#include "ground/general_tiles.h"
#include "ground/main_form.h"
#include "platform/ui/surface.h"
#include "play/hand_resets.h"
#include "shell/lobby_link.h"
#include "table/scale.h"
#include "table/wall_building.h"
#include "table/wall_cursors.h"
#include "testkit/session/session.h"

namespace morvast::testing {
namespace {

// Drives the wall routines on a live table and judges them by what its images then show. The
// fixture resets the table and records where the 136 images stand; a test then sets globals such
// as wallTail, calls a routine and compares places with that record and stacking with the front of
// the z-list. The later tests make their own session, which must exist before the table is reset.
// Cursors, counters and images are shared globals, so a second case in one test needs a fresh
// start or a place not yet touched.
ui::Image& Tile(int place) { return MainForm->MJ_Image(place); }

QPointF PlaceOf(int place) { return {Tile(place).Left, Tile(place).Top}; }

// The wall places of all 136 images.
std::vector<QPointF> WallPlaces() {
  std::vector<QPointF> places;
  for (int place = 0; place < 136; ++place) places.push_back(PlaceOf(place));
  return places;
}

// The images at the front of the table's z-list, back to front.
std::vector<int> FrontTiles(std::size_t count) {
  std::vector<int> tiles;
  const auto& zList = MainForm->Pic1.ContainerSurface().ZList();
  for (std::size_t i = zList.size() - count; i < zList.size(); ++i) {
    // An index is a wall place only if the control is a tile, so the name is checked before the
    // index is used.
    EXPECT_EQ(zList[i]->Name(), QStringLiteral("MJ_Image"));
    tiles.push_back(zList[i]->Index());
  }
  return tiles;
}

// Every image stands at its wall place except those listed, which moved by `by`.
void ExpectMoved(const std::vector<QPointF>& wall, const std::vector<int>& moved, QPointF by) {
  for (int place = 0; place < 136; ++place) {
    const bool shifted = std::find(moved.begin(), moved.end(), place) != moved.end();
    const QPointF expected = wall[static_cast<std::size_t>(place)] + (shifted ? by : QPointF());
    EXPECT_DOUBLE_EQ(PlaceOf(place).x(), expected.x()) << place;
    EXPECT_DOUBLE_EQ(PlaceOf(place).y(), expected.y()) << place;
  }
}

// The constructor body runs once both members exist, so the session is up when ResetTable runs,
// and the record is taken before a test moves anything.
class WallTest : public ::testing::Test {
 protected:
  WallTest() {
    ResetTable();
    wall = WallPlaces();
  }
  Session session;
  std::vector<QPointF> wall;
};

TEST_F(WallTest, ShiftOnTheLeftWallRestacksTheRunAndTheStacksBelowIt) {
  ShiftWall(1, 6, 47);
  ExpectMoved(wall, {47, 46, 45, 44, 43, 42}, {8, -30});
  // Back to front, the odd places of the run come first, then the even places from 46 down to 34.
  // The stacks below 42 did not move, yet their even tiles are raised too.
  EXPECT_EQ(FrontTiles(10), (std::vector<int>{47, 45, 43, 46, 44, 42, 40, 38, 36, 34}));
}

TEST_F(WallTest, ShiftOnTheRightWallRestacksItUpToTheWallsEnd) {
  wallTail = 110;
  ShiftWall(3, 4, 111);
  ExpectMoved(wall, {111, 110, 109, 108}, {8, 30});
  // The restacked part starts at 102, the right wall's first place (3 * 34), and ends with the
  // stack of 110, where the tail was put.
  EXPECT_EQ(FrontTiles(10), (std::vector<int>{103, 105, 107, 109, 111, 102, 104, 106, 108, 110}));
}

TEST_F(WallTest, ShiftOnTheBottomAndTopWallsStacksEachTileAsItMoves) {
  ShiftWall(2, 2, 101);
  ExpectMoved(wall, {101, 100}, {60, 0});
  EXPECT_EQ(FrontTiles(1), std::vector<int>{100});
  // Position 0 is the very back: the odd tile goes behind everything and its even partner in
  // front.
  EXPECT_EQ(Tile(101).ZPosition(), 0);
  ShiftWall(0, 2, 1);
  // ExpectMoved would fail here, since 100 and 101 are still shifted from the first call.
  EXPECT_EQ(PlaceOf(1).x(), wall[1].x() - 72);
  EXPECT_EQ(FrontTiles(1), std::vector<int>{0});
  EXPECT_EQ(Tile(1).ZPosition(), 0);
}

TEST_F(WallTest, KongShiftMovesTheWholeStackAndStepsBackOneStack) {
  // The cursor goes back two places round the 136: 35 gives 33, and 1 gives -1, which wraps to
  // 135.
  const struct {
    std::int16_t shiftPos;
    std::vector<int> moved;
    QPointF by;
    std::int16_t next;
  } cases[] = {
      {1, {1, 0}, {-72, 0}, 135},
      {35, {35, 34}, {8, -30}, 33},
      {94, {95, 94}, {60, 0}, 92},  // an even place moves its own stack
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shiftPos);
    // Puts the previous case's stack back, so the recorded places hold again.
    ResetTable();
    wallShiftPos = c.shiftPos;
    KongShift();
    ExpectMoved(wall, c.moved, c.by);
    EXPECT_EQ(wallShiftPos, c.next);
  }
}

TEST_F(WallTest, DrawsStepTheCursorsRoundTheWall) {
  wallHead = 135;
  EXPECT_EQ(FrontDraw(), 135);
  EXPECT_EQ(wallHead, 0);
  EXPECT_EQ(FrontDraw(), 0);
  EXPECT_EQ(wallHead, 1);

  fanPaiPos = 60;
  // From an even place the tail goes to the odd one of the same stack; from an odd place it goes
  // back three, to the next stack's even one: 41 gives 38, and 1 gives -2, which wraps to 134.
  const struct { std::int16_t from, to; } steps[] = {{134, 135}, {1, 134}, {40, 41}, {41, 38}};
  for (const auto& step : steps) {
    wallTail = step.from;
    EXPECT_EQ(ReplacementDraw(), step.from);
    EXPECT_EQ(wallTail, step.to) << step.from;
  }
  EXPECT_EQ(fanPaiMoved, 0);
}

TEST_F(WallTest, ReplacementDrawSkipsTheTurnedTileAndCarriesItAlong) {
  fanPai = 0x45;  // 5万: face 22 in the left wall's view 1 is 36 + 22 = 58, resource 259
  fanPaiPos = 60;
  fanPaiMoved = 0;
  wallTail = 63;
  EXPECT_EQ(ReplacementDraw(), 63);
  // Three back from 63 is 60, the turned tile's own place, so the tail takes 61 instead.
  EXPECT_EQ(wallTail, 61);
  EXPECT_EQ(fanPaiMoved, -1);
  EXPECT_EQ(PlaceOf(60), PlaceOf(61) - QPointF(0, 20)) << "laid onto the stack at once";
  EXPECT_EQ(PictureId(Tile(60)), 259);

  EXPECT_EQ(ReplacementDraw(), 61);
  // The usual three back from 61; the turned tile follows to the new end.
  EXPECT_EQ(wallTail, 58);
  EXPECT_EQ(PlaceOf(60), PlaceOf(58) - QPointF(0, 20));
  EXPECT_EQ(FrontTiles(1), std::vector<int>{60});
  EXPECT_TRUE(Tile(60).Visible);
}

TEST(MoveFanTile, LaysTheTileUnscaledPixelsAboveTheWallsEndAtTheSmallScale) {
  scaleX = scaleY = kSmallScale;
  Session session;
  ResetTable();
  const struct {
    const char* name;
    std::int16_t code;
    int picture;
  } cases[] = {{"5万 face up", 0x45, 201 + 22}, {"no tile: its back", 0x1F, 201 + 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fanPai = c.code;
    wallTail = 33;
    MoveFanTile(20);
    EXPECT_EQ(Tile(20).Left, Tile(33).Left);
    // 22 * 0.78125 = 17.1875 would be the scaled offset; the tile is laid by the full 22.
    EXPECT_EQ(Tile(20).Top, Tile(33).Top - 22) << "the wall's own offset is 17.1875";
    EXPECT_EQ(Tile(20).Width, 36 * 0.78125);
    EXPECT_EQ(Tile(20).Height, 50 * 0.78125);
    EXPECT_EQ(PictureId(Tile(20)), c.picture);
  }
}

TEST(ShowFanTile, TurnsOnlyATileFaceUp) {
  Session session;
  ResetTable();
  BuildWall();
  const struct {
    const char* name;
    std::int16_t code;
    // A side's pictures start 36 after the previous side's, so the right wall's start at 108 and
    // its back is 108 + 8 = 116.
    int picture;
  } cases[] = {{"1筒 on the right wall", 0x81, 201 + 108 + 27},
               {"no suit bit", 0x00, 201 + 116},
               {"honour of rank 15", 0x1F, 201 + 116},
               {"two suit bits", 0x35, 201 + 116}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Lays the tile on its back again, or the face from the first case could pass for a result of
    // the next.
    SetTilePicture(110, 116);
    fanPai = c.code;
    ShowFanTile(110);
    EXPECT_EQ(PictureId(Tile(110)), c.picture);
    EXPECT_TRUE(Tile(110).Visible);
  }
}

TEST(BuildWall, RaisesEveryStackWithItsSidesLyingBackAndTellsTheLobby) {
  Session session;
  ResetTable();
  // Dirtied after the reset, so the zeros below can only come from BuildWall.
  gangRec(2, 5) = 4;
  gangFlag(1, 17) = -1;
  drawCount = 9;
  gangCount = 3;
  fanPaiMoved = -1;
  BuildWall();
  for (int place = 0; place < 136; ++place) {
    EXPECT_TRUE(Tile(place).Visible) << place;
    EXPECT_EQ(PictureId(Tile(place)), 201 + 36 * (place / 34) + 8) << place;
  }
  EXPECT_EQ(session.lobby.Posts(), QStringList{"post 1127"});
  EXPECT_EQ(gangRec(2, 5), 0);
  EXPECT_EQ(gangFlag(1, 17), 0);
  EXPECT_EQ(drawCount, 0);
  EXPECT_EQ(gangCount, 0);
  EXPECT_EQ(fanPaiMoved, 0);
}

TEST(BuildWall, WithTheLobbyGoneStillRaisesTheWalls) {
  Session session;
  session.lobby.present = false;
  ResetTable();
  BuildWall();
  for (int place = 0; place < 136; ++place) EXPECT_TRUE(Tile(place).Visible) << place;
  EXPECT_TRUE(session.lobby.Posts().isEmpty());
}

TEST(BuildWall, StopsWhereTheTableWasLeftInsideItsWait) {
  Session session;
  ResetTable();
  drawCount = 9;
  // The timer can fire only when events are processed, which happens inside BuildWall's wait, so
  // the leave arrives while the walls are rising.
  QTimer::singleShot(0, [] { subwndproc(1, LM_LEAVE, 0, 0); });
  BuildWall();
  EXPECT_FALSE(Tile(33).Visible) << "the last stack never rose";
  EXPECT_EQ(session.lobby.Posts(), QStringList{"post 1024"}) << "no GM_HANDSTART";
  // The counters are cleared after the wait, so a build cut short leaves them as they were.
  EXPECT_EQ(drawCount, 9);
}

}  // namespace
}  // namespace morvast::testing
