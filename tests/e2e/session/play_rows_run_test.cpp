// The discard rows as the whole program fills them over a long hand: the places of every seat's
// rows, the stacking of the right seat's rows past two and three rows, the own discard that waits
// for the right seat's draw, and the tile a kong takes.
#include <QJsonArray>

#include "testkit/server/play_frames.h"
#include "tests/e2e/session/play_run.h"

namespace e2e {
namespace {

using testkit::DiscardFrame;
using testkit::DrawFrame;
using Frames = std::vector<testkit::ServerFrame>;

constexpr std::uint8_t kDrawn = 0x11;

void Add(Frames& frames, std::initializer_list<testkit::ServerFrame> more) {
  frames.insert(frames.end(), more);
}

// A round from the right seat's discard to the own discard's filing at the right seat's draw.
void FullRound(Frames& frames) {
  Add(frames, {DiscardFrame(kRight, 0x29), DrawFrame(kOpposite), DiscardFrame(kOpposite, 0x19),
               DrawFrame(kLeft), DiscardFrame(kLeft, 0x49), DrawFrame(kOwn, kDrawn),
               DiscardFrame(kOwn, kDrawn), DrawFrame(kRight)});
}

// The own and the right seat alone.
void TwoSeatRound(Frames& frames) {
  Add(frames, {DiscardFrame(kRight, 0x29), DrawFrame(kOwn, kDrawn), DiscardFrame(kOwn, kDrawn),
               DrawFrame(kRight)});
}

std::vector<std::size_t> RowCounts(const QJsonObject& dump) {
  std::vector<std::size_t> counts;
  for (int pos = 0; pos <= 3; ++pos) counts.push_back(FiledImages(dump, pos).size());
  return counts;
}

// The right seat's filed tiles `order` (filing indexes) lie front to back in that order.
void ExpectFrontToBack(const QJsonObject& dump, const std::vector<int>& order) {
  const std::vector<int> filed = FiledImages(dump, 3);
  for (std::size_t i = 1; i < order.size(); ++i)
    EXPECT_GT(TileZ(dump, filed.at(order[i - 1])), TileZ(dump, filed.at(order[i])))
        << order[i - 1] << " before " << order[i];
}

TEST_F(PlayRun, EverySeatsDiscardsFillItsRows) {
  if (DealtTable().isEmpty()) return;
  // The own discard stays in the centre while the opposite and the left seat draw.
  QJsonObject dump = Send(DiscardFrame(kOwn, 0x41));
  const int ownFirst = HandValue(dump, "outImage");
  for (std::uint8_t seat : {kOpposite, kLeft}) {
    dump = Send(DrawFrame(seat));
    EXPECT_TRUE(FiledImages(dump, 0).empty()) << int{seat};
    EXPECT_EQ(TileBox(dump, ownFirst), (Box{488, 345, 36, 50})) << int{seat};
  }
  dump = Send(DrawFrame(kRight));
  EXPECT_EQ(FiledImages(dump, 0), std::vector<int>{ownFirst});
  EXPECT_EQ(HandValue(dump, "blinkCount"), 3);

  Frames frames;
  for (int round = 0; round < 10; ++round) FullRound(frames);
  for (int round = 0; round < 6; ++round) TwoSeatRound(frames);
  Add(frames, {DiscardFrame(kRight, 0x29), DrawFrame(kOwn, kDrawn)});
  dump = SendAll(frames);
  ASSERT_EQ(FiledImages(dump, 3).size(), 17u);
  ExpectFrontToBack(dump, {16, 8, 9, 10, 11, 12, 13, 14, 15, 0});

  frames = {DiscardFrame(kOwn, kDrawn), DrawFrame(kRight)};
  for (int round = 0; round < 7; ++round) TwoSeatRound(frames);
  Add(frames, {DiscardFrame(kRight, 0x29), DrawFrame(kOwn, kDrawn)});
  dump = SendAll(frames);
  EXPECT_EQ(RowCounts(dump), (std::vector<std::size_t>{25, 10, 10, 25}))
      << "own, left, opposite, right";
  EXPECT_EQ(HandValue(dump, "rightOutCount"), 25);
  ExpectFrontToBack(dump, {24, 16, 17, 18, 19, 20, 21, 22, 23, 8, 9, 10, 11, 12, 13, 14, 15});

  const struct {
    const char* name;
    int pos;
    int tile;  // counted from 1
    Box box;
  } places[] = {
      {"own first", 0, 1, {358, 438, 36, 50}},      {"own ninth", 0, 9, {358, 406, 36, 50}},
      {"left ninth", 1, 9, {330, 238, 48, 35}},     {"opposite first", 2, 1, {635, 238, 30, 36}},
      {"opposite ninth", 2, 9, {635, 260, 30, 36}}, {"right ninth", 3, 9, {715, 438, 48, 35}},
  };
  for (const auto& p : places)
    EXPECT_EQ(TileBox(dump, FiledImages(dump, p.pos).at(p.tile - 1)), p.box) << p.name;
  const std::vector<int> own = FiledImages(dump, 0);
  const std::vector<int> opposite = FiledImages(dump, 2);
  EXPECT_LT(TileZ(dump, own.at(8)), TileZ(dump, own.at(0))) << "a new own row lies behind";
  EXPECT_GT(TileZ(dump, opposite.at(8)), TileZ(dump, opposite.at(0)))
      << "a new opposite row in front";

  // A kong takes the left seat's discard: the replacement draw files nothing.
  dump = SendAll({DiscardFrame(kLeft, 0x49), testkit::OperateFrame(kOwn, 16, {0x49, 0x49, 0x49}),
                  DrawFrame(kOwn, kDrawn)});
  EXPECT_EQ(FiledImages(dump, 1).size(), 10u);
  EXPECT_EQ(HandValue(dump, "outClaimed"), 0);
  EXPECT_TRUE(client_.Running());
}

}  // namespace
}  // namespace e2e
