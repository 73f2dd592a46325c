// Tiles taken from the wall into the hands: the deal's places, the draws from the wall end past the
// turned-up tile, the end of the deal with its pauses that block the window thread, and a hand with
// no slot left.
#include "operations/draw_display.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/rings.h"
#include "platform/ui/surface.h"
#include "play/hand_resets.h"
#include "table/seat_records.h"
#include "table/wall_cursors.h"
#include "testkit/session/deliver.h"
#include "testkit/session/play_table.h"
#include "wire/commands.h"

namespace morvast::testing {
namespace {

constexpr std::uint8_t kOwn = 4;
constexpr std::uint8_t kRight = 8;
constexpr std::uint8_t kLeft = 2;
const DrawnTiles kPacket{0x41, 0x42, 0x43, 0x44};

class DrawTilesTest : public ::testing::Test {
 protected:
  PlayTable table;
};

TEST_F(DrawTilesTest, TakesReplacementDrawsFromTheWallEnd) {
  const struct {
    const char* name;
    std::int16_t tail;
    std::int16_t turned;
    std::vector<int> taken;
  } cases[] = {{"from 100", 100, 40, {100, 101, 98, 99, 96}},
               {"past the turned tile at 96", 99, 96, {99, 97, 94}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetInit();
    wallTail = c.tail;
    fanPaiPos = c.turned;
    fanPaiMoved = 0;
    for (std::size_t n = 0; n < c.taken.size(); ++n) {
      normalDraw = 0;
      DrawTiles(kRight, 1, {});
      EXPECT_EQ(custom(3).Slot(4 + static_cast<long>(n)).Image, c.taken[n]) << n;
      EXPECT_EQ(normalDraw, -1);
    }
  }
  EXPECT_EQ(fanPaiMoved, -1);
  EXPECT_EQ(wallTail, 95);
  EXPECT_EQ(Tile(96).Left(), Tile(95).Left()) << "the turned tile lies on the stack at wallTail";
}

TEST_F(DrawTilesTest, DealsTheOwnTilesInLineAndTheOthersBacks) {
  wallHead = 110;
  for (int r = 0; r < 3; ++r) {
    DrawTiles(kOwn, 4, kPacket);
    DrawTiles(kRight, 4, kPacket);
  }
  for (long k = 4; k <= 15; ++k) {
    const ui::Image& tile = Tile(custom(0).Slot(k).Image);
    EXPECT_EQ(BoxOf(tile), (Box{19 + 48.0 * k, 564, 48, 78})) << k;
    EXPECT_EQ(PictureId(tile), 201 + 144 + 18 + (k - 4) % 4) << "own face, " << k;
  }
  EXPECT_EQ(custom(0).Slot(4).Image, 110);
  EXPECT_EQ(BoxOf(Tile(custom(3).Slot(4).Image)), (Box{917, 472.5, 35, 66}));
  EXPECT_EQ(PictureId(Tile(custom(3).Slot(4).Image)), 201 + 115) << "the right seat's back";
  EXPECT_EQ(custom(0).HandNum, 12);
  EXPECT_EQ(wallHead, 134);
}

TEST_F(DrawTilesTest, EndsTheDealWithTheOwnHandTurnedAndSorted) {
  custom(0).Zhuang = -1;
  custom(1).Zhuang = 0;
  for (int r = 0; r < 3; ++r) DrawTiles(kOwn, 4, {0x29, 0x17, 0x41, 0x85});
  DrawTiles(kOwn, 1, {0, 0, 0, 0x33});  // 13: the dealer waits for his 14th, no tile is 0x33
  EXPECT_EQ(Tile(custom(0).Slot(16).Image).Left(), 787) << "in line";
  EXPECT_EQ(custom(0).Slot(4).Tile, 0x29) << "not sorted yet";
  DrawTiles(kOwn, 1, {0, 0, 0, 0x12});
  EXPECT_EQ(custom(0).Slot(4).Tile, 0x85) << "sorted: 筒 first";
  EXPECT_EQ(custom(0).Slot(10).Tile, 0x33) << "a code that is no tile is kept as sent";
  EXPECT_EQ(PictureId(Tile(custom(0).Slot(10).Image)), 201 + 151) << "its standing back";
  EXPECT_EQ(custom(0).Slot(14).Tile, 0x12);
  EXPECT_EQ(custom(0).Slot(17).Tile, 0x17);
  for (int n = 0; n < 3; ++n) DrawTiles(kLeft, 1, {});
  EXPECT_EQ(dealState, 1) << "after the fifth single draw";
}

TEST_F(DrawTilesTest, GivesTheLeftDealerHisFourteenthApartDuringTheDeal) {
  for (int r = 0; r < 3; ++r) DrawTiles(kLeft, 4, {});
  DrawTiles(kLeft, 1, {});
  DrawTiles(kLeft, 1, {});
  EXPECT_EQ(BoxOf(Tile(custom(1).Slot(17).Image)), (Box{78, 499.5, 35, 66}));
}

// The own non-dealer hand one tile short of complete, and the left seat's discard in the centre:
// its next own draw pauses 0.4 s before the filing and 1 s with the hand face down.
void PrepareBothPauses() {
  for (int r = 0; r < 3; ++r) DrawTiles(kOwn, 4, kPacket);
  custom(0).Zhuang = 0;
  outImage = 50;
  outSeat = 1;
}

// Records the picture of `image` each time the table surface paints.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(int image) : image_(image) {
    MainForm->Pic1.ContainerSurface().installEventFilter(this);
  }
  std::vector<int> painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted.push_back(PictureId(Tile(image_)));
    return false;
  }

 private:
  int image_;
};

TEST_F(DrawTilesTest, RunsNoEventAndDispatchesNoFrameDuringItsPauses) {
  PrepareBothPauses();
  Arrive(ServerFrame(CmdDiscard, 1));  // the opposite seat's discard waits in the ring
  bool eventRan = false;
  QTimer::singleShot(0, [&] { eventRan = true; });
  QElapsedTimer clock;
  clock.start();
  DrawTiles(kOwn, 1, {0, 0, 0, 0x11});
  EXPECT_GE(clock.elapsed(), (400 + 1000) / 20) << "both pauses at twenty times the speed";
  EXPECT_FALSE(eventRan);
  EXPECT_EQ(RecvFramesWaiting(), 1u);
  QCoreApplication::processEvents();
  EXPECT_TRUE(eventRan);
  RunTicks(3);
  EXPECT_EQ(RecvFramesWaiting(), 0u) << "the tick takes the frame once the draw has returned";
}

TEST_F(DrawTilesTest, PaintsTheHandFaceDownBeforeItsSecond) {
  PrepareBothPauses();
  MainForm->Show();
  QCoreApplication::processEvents();
  PaintWatch watch(custom(0).Slot(4).Image);
  DrawTiles(kOwn, 1, {0, 0, 0, 0x11});
  EXPECT_NE(std::find(watch.painted.begin(), watch.painted.end(), 201 + 7), watch.painted.end())
      << "picture 7 reached the screen";
  EXPECT_NE(PictureId(Tile(custom(0).Slot(4).Image)), 201 + 7) << "faces again afterwards";
}

TEST_F(DrawTilesTest, PlacesNoTilePastTheLastSlot) {
  custom(1).HandNum = 14;
  wallHead = 20;
  DrawTiles(kLeft, 1, {});
  DrawTiles(kLeft, 4, {});
  EXPECT_EQ(custom(1).HandNum, 14);
  EXPECT_EQ(wallHead, 20) << "no wall step";
  EXPECT_EQ(drawCount, 1) << "the rest of the draw runs";
}

}  // namespace
}  // namespace morvast::testing
