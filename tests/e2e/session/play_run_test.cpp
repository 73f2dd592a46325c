// Hands dealt and played as the whole program runs them against the fakes, the own account at
// seat code 4 (seats 4, 2, 1, 8 by place): the deal into four hands, a scripted hand from the deal
// to the showdown, and frames the table must pass over without harm.
#include "tests/e2e/session/play_run.h"

#include <QJsonArray>

#include "testkit/server/hand_script.h"
#include "testkit/server/hand_start_frames.h"
#include "testkit/server/play_frames.h"

namespace e2e {
namespace {

TEST_F(PlayRun, TheDealFillsFourHandsFromTheWallHead) {
  const QJsonObject dump = DealtTable();
  if (HasFatalFailure()) return;
  const int ownImages[] = {110, 111, 112, 113, 126, 127, 128, 129, 6, 7, 8, 9};
  for (int slot = 4; slot <= 15; ++slot) {
    const int image = SlotImage(dump, 0, slot);
    EXPECT_EQ(image, ownImages[slot - 4]) << slot;
    EXPECT_EQ(Tile(dump, image).value("left").toDouble(), 211 + 48 * (slot - 4)) << slot;
    EXPECT_EQ(Tile(dump, image).value("top").toDouble(), 564) << slot;
    EXPECT_EQ(TilePicture(dump, image), TileFace(4, kOwnTiles.at(slot - 4)))
        << "own face, " << slot;
  }
  const struct { int pos, image, back; } others[] = {{3, 114, 316}, {2, 118, 280}, {1, 122, 244}};
  for (const auto& o : others) {
    EXPECT_EQ(SlotImage(dump, o.pos, 4), o.image) << o.pos;
    EXPECT_EQ(Tile(dump, o.image).value("picture").toInt(), o.back) << o.pos;
    EXPECT_EQ(Seat(dump, o.pos).value("HandNum").toInt(), 12) << o.pos;
  }
  EXPECT_EQ(Tile(dump, 114).value("left").toDouble(), 917);
  EXPECT_EQ(Tile(dump, 114).value("top").toDouble(), 472.5);
  EXPECT_EQ(HandValue(dump, "wallHead"), 22);
}

TEST_F(PlayRun, AScriptedHandRunsFromTheDealToTheShowdown) {
  SeatTable();
  if (HasFatalFailure()) return;
  // Turns of seats 4, 8, 1, 2, ... ; the thirteenth is the own, the right seat (8) wins. On the
  // own turns the script waits for the discard the client's expiry makes.
  bool finished = false;
  testkit::ScriptPlayer player(server_, testkit::PlayedHand({4, 4, 5, 13, 0, kWaitMs}),
                               [&] { finished = true; });
  player.Start();
  ASSERT_TRUE(WaitForDumpWhileDispatching([&](const QJsonObject&) { return finished; }));
  const auto dump = WaitForDumpWhileDispatching([](const QJsonObject& d) {
    return At(d, {"hand", "revealedTiles"}).toArray().at(2).toArray().at(12).toInt() != 0;
  });
  ASSERT_TRUE(dump) << "the third seat's revealed hand completes the showdown";
  EXPECT_EQ(HandValue(*dump, "winnerPos"), 3);
  std::vector<int> filed;
  for (const QJsonValue& rows : Hand(*dump).value("rows").toArray())
    filed.push_back(static_cast<int>(rows.toArray().size()));
  EXPECT_EQ(filed, (std::vector<int>{4, 3, 3, 3})) << "own, left, opposite, right";
  EXPECT_EQ(FramesOf(testkit::kDiscardCommand).size(), 4u) << "the expiry discarded every own turn";
  EXPECT_TRUE(client_.Running());
  EXPECT_TRUE(MessageBoxes().isEmpty());
}

TEST_F(PlayRun, FramesWithoutASeatOrATileAndDrawsPastAFullHandDoNoHarm) {
  const QJsonObject dealt = DealtTable();
  if (HasFatalFailure()) return;
  for (std::uint8_t seat : {0, 3, 15}) {
    SCOPED_TRACE(int{seat});
    for (const testkit::ServerFrame& frame :
         {testkit::DiscardFrame(seat, 0x41), testkit::DrawFrame(seat, 0x41),
          testkit::OperateFrame(seat, testkit::kWin),
          testkit::ShowHandFrame(seat, {0x41, 0, 0, 0})}) {
      const QJsonObject dump = Send(frame);
      for (int pos = 0; pos <= 3; ++pos)
        EXPECT_EQ(Seat(dump, pos).value("HandNum"), Seat(dealt, pos).value("HandNum")) << pos;
      EXPECT_EQ(HandValue(dump, "outImage"), HandValue(dealt, "outImage"));
      EXPECT_EQ(HandValue(dump, "winnerPos"), -1);
    }
  }
  // Codes that are no tile, and own draws past slot 17.
  Send(testkit::DiscardFrame(2, 0x3A));
  QJsonObject dump;
  for (std::uint8_t tile : {0x45, 0x00, 0x1F, 0x46, 0x47, 0x48, 0x49})
    dump = Send(testkit::DrawFrame(4, tile));
  EXPECT_EQ(Seat(dump, 0).value("HandNum").toInt(), 14);
  EXPECT_TRUE(client_.Running());
  EXPECT_TRUE(MessageBoxes().isEmpty());
}

}  // namespace
}  // namespace e2e
