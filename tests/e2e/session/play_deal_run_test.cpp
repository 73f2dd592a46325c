// The deal and the draws as the whole program shows them: the single draws that end the deal for
// an own and a left dealer, deal frames of any count, and replacement draws from the wall end.
#include <QJsonArray>

#include "testkit/server/play_frames.h"
#include "tests/e2e/session/play_run.h"

namespace e2e {
namespace {

using testkit::DrawFrame;

std::vector<int> OwnTiles(const QJsonObject& dump) {
  std::vector<int> tiles;
  for (int slot = 4; slot < 4 + Seat(dump, 0).value("HandNum").toInt(); ++slot)
    tiles.push_back(SlotTile(dump, 0, slot));
  return tiles;
}

const std::vector<int> kSorted{0x81, 0x82, 0x83, 0x84, 0x41, 0x42,
                               0x43, 0x44, 0x21, 0x22, 0x23, 0x24};

TEST_F(PlayRun, TheFifthSingleDrawEndsTheDealWithTheOwnHandSorted) {
  SeatTable();
  if (HasFatalFailure()) return;

  // Own deal: the 13th stays in line and unsorted, the 14th ends the deal sorted.
  QJsonObject dump = StartAndDeal(kOwn);
  dump = Send(DrawFrame(kOwn, 0x11));
  EXPECT_EQ(TileBox(dump, SlotImage(dump, 0, 16)), (Box{787, 564, 48, 78})) << "in line";
  EXPECT_EQ(OwnTiles(dump), Joined({kOwnTiles.begin(), kOwnTiles.end()}, {0x11}));
  dump = SendAll({DrawFrame(kRight), DrawFrame(kOpposite), DrawFrame(kLeft)});
  EXPECT_EQ(HandValue(dump, "dealState"), -1);
  dump = Send(DrawFrame(kOwn, 0x12));
  EXPECT_EQ(HandValue(dump, "dealState"), 1);
  EXPECT_EQ(OwnTiles(dump), Joined(kSorted, {0x11, 0x12}));
  for (int slot = 4; slot <= 17; ++slot) {
    const int image = SlotImage(dump, 0, slot);
    EXPECT_EQ(TilePicture(dump, image), TileFace(4, SlotTile(dump, 0, slot))) << slot;
    EXPECT_EQ(TileBox(dump, image).left, 19 + 48 * slot) << slot;
  }

  // Left deal: the own 13th is the last own tile of the deal; the left dealer's 14th stands apart.
  StartAndDeal(kLeft);
  dump = SendAll({DrawFrame(kLeft), DrawFrame(kOwn, 0x11)});
  EXPECT_EQ(OwnTiles(dump), Joined(kSorted, {0x11})) << "the non-dealer's 13th turns the hand";
  dump = SendAll({DrawFrame(kRight), DrawFrame(kOpposite), DrawFrame(kLeft)});
  EXPECT_EQ(TileBox(dump, SlotImage(dump, 1, 17)), (Box{78, 499.5, 35, 66}));
  EXPECT_EQ(HandValue(dump, "dealState"), 1);
  EXPECT_TRUE(client_.Running());
}

TEST_F(PlayRun, TheDealRunsTheRoundsItsCountHolds) {
  SeatTable();
  if (HasFatalFailure()) return;
  const struct {
    std::uint8_t count;
    int tiles;
  } cases[] = {{0, 0}, {5, 4}, {255, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.count});
    const QJsonObject dump = StartAndDeal(kOwn, c.count);
    for (int pos = 0; pos <= 3; ++pos)
      EXPECT_EQ(Seat(dump, pos).value("HandNum").toInt(), c.tiles) << pos;
    EXPECT_EQ(HandValue(dump, "wallHead"), (110 + 4 * c.tiles) % 136);
  }
  EXPECT_TRUE(client_.Running());
}

TEST_F(PlayRun, ReplacementDrawsComeFromTheWallEndPastTheTurnedTile) {
  SeatTable();
  if (HasFatalFailure()) return;
  QJsonObject dump = StartHand(kOwn, {1, 1});
  ASSERT_EQ(HandValue(dump, "fanPaiPos"), 106);
  Send(testkit::DealFrame(kOwnTiles));
  // A kong, then its seat's draw; each seat takes its 13th into slot 16.
  const struct {
    std::uint8_t seat;
    int pos;
    int image;
  } draws[] = {{kRight, 3, 108}, {kOpposite, 2, 109}, {kLeft, 1, 107}, {kOwn, 0, 104}};
  for (const auto& d : draws) {
    SCOPED_TRACE(d.image);
    dump = SendAll({testkit::OperateFrame(d.seat, 16), DrawFrame(d.seat, 0x11)});
    EXPECT_EQ(SlotImage(dump, d.pos, 16), d.image);
    EXPECT_EQ(HandValue(dump, "normalDraw"), -1);
    if (d.image == 109) {
      EXPECT_EQ(HandValue(dump, "wallTail"), 107);
      EXPECT_EQ(TileBox(dump, 106).left, TileBox(dump, 107).left);
      EXPECT_EQ(TileBox(dump, 106).top, TileBox(dump, 107).top - 20) << "laid on the stack";
    }
  }
  EXPECT_EQ(HandValue(dump, "fanPaiMoved"), -1);
}

}  // namespace
}  // namespace e2e
