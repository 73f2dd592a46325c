// The whole program restoring a table after a lost link: a hand started and dealt, the link cut
// 100 bytes into a frame, the reconnect answered by 29, the restore header and four seat frames
// with discards; then the lobby's question and the next draw.
#include <QJsonArray>
#include <map>

#include "testkit/server/commands.h"
#include "testkit/server/play_frames.h"
#include "testkit/server/restore_frames.h"
#include "tests/e2e/session/play_run.h"

namespace e2e {
namespace {

using testkit::RestoreSeat;
using Codes = std::vector<std::uint8_t>;
constexpr int kTiles = 136;
constexpr int kHeadCount = 56;  // 13 + 1 discard for three seats, the left seat's 14
const Codes kOwnRestored{0x29, 0x81, 0x11, 0x45, 0x42, 0x83, 0x24,
                         0x41, 0x82, 0x21, 0x43, 0x22, 0x44};

// Every image a seat holds in the dump, with how often it is held.
std::map<int, int> HeldImages(const QJsonObject& dump) {
  std::map<int, int> held;
  const QJsonArray extra = Hand(dump).value("extraRow").toArray();
  for (int pos = 0; pos <= 3; ++pos) {
    const QJsonObject seat = Seat(dump, pos);
    for (const QJsonValue& slot : seat.value("Slot").toArray())
      if (const int image = slot.toObject().value("image").toInt(-1); image >= 0) ++held[image];
    const QJsonArray rows = extra.at(pos).toArray();
    for (int row = 0; row < seat.value("ExtraZhongNum").toInt(); ++row)
      ++held[rows.at(row).toInt()];
    for (int row = 0; row < seat.value("ExtraHunNum").toInt(); ++row)
      ++held[rows.at(4 + row).toInt()];
    for (int image : FiledImages(dump, pos)) ++held[image];
  }
  return held;
}

class RestoreRun : public PlayRun {
 protected:
  // A dealt hand whose link is cut inside a frame; the reconnect frame on the second link.
  bool LoseTheLinkMidHand() {
    if (DealtTable().isEmpty()) return false;
    server_.CutAfter(100);
    server_.SendFrame(testkit::DrawFrame(kOwn, 0x11));
    return server_.WaitForCommand(testkit::kReconnectCommand, kWaitMs).has_value();
  }
  QJsonObject Restore() {
    return SendAll({
        testkit::ServerFrame(testkit::kReconnectReplyCommand).Word(3, 1),
        testkit::RestoreHeadFrame(kOwn, 0x47, 0x45),
        testkit::RestoreSeatFrame(
            {.seat = kOwn, .discards = 1, .headCount = kHeadCount, .concealed = kOwnRestored}),
        testkit::RestoreSeatFrame({.seat = kRight, .discards = 1, .concealed = Codes(13, 0x12)}),
        testkit::RestoreSeatFrame({.seat = kOpposite, .discards = 1, .concealed = Codes(13, 0x13)}),
        testkit::RestoreSeatFrame({.seat = kLeft, .concealed = Codes(14, 0x14)}),
    });
  }
};

TEST_F(RestoreRun, AReconnectedHandIsRebuiltFromTheWallsDrawnPlaces) {
  ASSERT_TRUE(LoseTheLinkMidHand());
  const QJsonObject dump = Restore();
  ASSERT_FALSE(dump.isEmpty());

  const std::map<int, int> held = HeldImages(dump);
  int inWall = 0;
  for (int image = 0; image < kTiles; ++image) {
    SCOPED_TRACE(image);
    const bool visible = Tile(dump, image).value("visible").toBool();
    if (held.contains(image)) {
      EXPECT_EQ(held.at(image), 1) << "one tile of one seat";
      EXPECT_TRUE(visible);
    } else if (visible) {
      EXPECT_EQ(TilePicture(dump, image), 209 + 36 * (image / 34)) << "a wall place, face down";
      ++inWall;
    }
  }
  EXPECT_EQ(static_cast<int>(held.size()), kHeadCount);
  EXPECT_EQ(inWall, kTiles - kHeadCount);
  // The hand start opened the wall at 110 (own deal, dice 1, 1, 1, 1).
  EXPECT_EQ(HandValue(dump, "wallHead"), (110 + kHeadCount) % kTiles);
  EXPECT_FALSE(held.contains(HandValue(dump, "wallHead")));
  EXPECT_EQ(Seat(dump, 0).value("Zhuang").toInt(), -1);
  EXPECT_EQ(At(dump, {"session", "inHand"}).toInt(), -1);

  const QJsonObject own = Seat(dump, 0);
  ASSERT_EQ(own.value("HandNum").toInt(), 13);
  for (int k = 4; k < 4 + 13; ++k)
    EXPECT_EQ(TilePicture(dump, SlotImage(dump, 0, k)), TileFace(4, SlotTile(dump, 0, k)))
        << "own slot " << k << " face up";

  const std::size_t lobbyFrom = LobbyCount();
  ASSERT_TRUE(lobby_->SendToClient(kClientCaption, testkit::LM_ASKHAND));
  EXPECT_TRUE(lobby_->WaitForMessage(testkit::GM_INHAND, kWaitMs, lobbyFrom));

  std::map<int, Box> rivers;
  for (int pos = 0; pos <= 3; ++pos)
    for (int image : FiledImages(dump, pos)) rivers[image] = TileBox(dump, image);
  ASSERT_EQ(rivers.size(), 3u);
  const int head = HandValue(dump, "wallHead");
  const QJsonObject drawn = Send(testkit::DrawFrame(kRight));
  const QJsonObject right = Seat(drawn, 3);
  const int last = right.value("HandStart").toInt() + right.value("HandNum").toInt() - 1;
  EXPECT_EQ(SlotImage(drawn, 3, last), head) << "the next draw takes the wall's head";
  for (const auto& [image, box] : rivers) EXPECT_EQ(TileBox(drawn, image), box) << image;
}

}  // namespace
}  // namespace e2e
