// Discards as the whole program shows them: each seat's tile in the centre with its player's voice,
// the 铲 clip and bubble, the own discard the server announces, and a seat with no tile to give.
#include <QJsonArray>

#include "testkit/server/play_frames.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/play_run.h"

namespace e2e {
namespace {

using testkit::DiscardFrame;

// An absent value reads as an empty string, so the clip checks then fail on their suffix.
QString LastSound(const QJsonObject& dump) {
  return At(dump, {"sound", "lastPlaySound"}).toString();
}

// Sends one discard before the deal and then one from each of the three other seats. Such a seat
// gives up the image in its last filled slot, and the code in the frame supplies the face and the
// clip.
TEST_F(PlayRun, AnotherSeatsDiscardLiesFaceUpInTheCentre) {
  SeatTable();
  if (HasFatalFailure()) return;
  StartHand();
  QJsonObject dump = Send(DiscardFrame(kLeft, 0x41));
  EXPECT_EQ(HandValue(dump, "outImage"), -1) << "the empty hand gives nothing";
  EXPECT_EQ(Seat(dump, 1).value("HandNum").toInt(), 0);
  dump = Send(testkit::DealFrame(kOwnTiles));

  // The pictures follow TileFace with the place as the view: for 0x41 at the left, 201 + 36 x 1 +
  // 9 x 2 + 1 - 1 = 255.
  const struct {
    const char* name;
    std::uint8_t seat;
    int pos;
    std::uint8_t tile;
    int picture;
    Box box;
    bool front;
    const char* clip;
  } cases[] = {
      {"left 一万", kLeft, 1, 0x41, 255, {494.5, 351, 48, 35}, true, "v27102381.wav"},
      {"opposite 九筒", kOpposite, 2, 0x89, 308, {494, 359, 30, 36}, true, "v27102349.wav"},
      {"right 三条", kRight, 3, 0x23, 320, {494.5, 351, 48, 35}, false, "v27102323.wav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Hand tiles start at slot 4, so a hand of 12 ends at slot 15. Both values must be read before
    // the send, which overwrites `dump`.
    const int last = SlotImage(dump, c.pos, 4 + Seat(dump, c.pos).value("HandNum").toInt() - 1);
    const int handNum = Seat(dump, c.pos).value("HandNum").toInt();
    dump = Send(DiscardFrame(c.seat, c.tile));
    const int image = HandValue(dump, "outImage");
    EXPECT_EQ(image, last);
    EXPECT_EQ(TilePicture(dump, image), c.picture);
    EXPECT_EQ(TileBox(dump, image), c.box);
    if (c.front)
      EXPECT_EQ(TileZ(dump, image), FrontZ(dump));
    else
      EXPECT_EQ(TileZ(dump, image), 0) << "behind every picture";
    EXPECT_EQ(Seat(dump, c.pos).value("HandNum").toInt(), handNum - 1);
    EXPECT_EQ(HandValue(dump, "outSeat"), c.pos);
    EXPECT_EQ(HandValue(dump, "outTile"), c.tile);
    EXPECT_TRUE(LastSound(dump).endsWith(QLatin1String(c.clip))) << LastSound(dump).toStdString();
  }
}

TEST_F(PlayRun, AChanDiscardPlaysItsClipAndShowsItsBubbleUntilTheNextDeal) {
  // DealtTable returns an empty object when seating fails or the last dump never arrives; the
  // failure is already recorded by then.
  if (DealtTable().isEmpty()) return;
  QJsonObject dump = Send(DiscardFrame(kOpposite, 0x15, true));
  EXPECT_TRUE(LastSound(dump).endsWith(QLatin1String("v27102337.wav")))
      << LastSound(dump).toStdString();
  EXPECT_TRUE(MainControl(dump, "Speak", 4).value("visible").toBool());
  EXPECT_EQ(MainControl(dump, "Speak", 4).value("picture").toInt(), 441);
  // This list goes by place, so the opposite seat is entry 2, while the index of Speak is a
  // separate numbering.
  EXPECT_EQ(HandList(dump, "seatSpeakTicks").at(2), 40);
  EXPECT_EQ(HandValue(dump, "isChan"), -1);
  EXPECT_EQ(HandValue(dump, "chanOut"), 0);
  // The tick hides the bubble; a frame the table ignores (another seat's offer) writes the dump.
  EXPECT_TRUE(testkit::WaitUntil(
      [&] {
        // `dump` is captured by reference, so after the wait it is the first one with the bubble
        // hidden, and the checks below read that same state.
        dump = Send(testkit::OfferFrame(kLeft, 1, 5));
        return !MainControl(dump, "Speak", 4).value("visible").toBool();
      },
      kWaitMs));
  EXPECT_EQ(HandList(dump, "seatSpeakOn").at(2), 0);
  // A plain discard while isChan is still -1: the clip is again that of the tile, so isChan alone
  // does not select the 铲 clip.
  dump = Send(DiscardFrame(kLeft, 0x23));
  EXPECT_TRUE(LastSound(dump).endsWith(QLatin1String("v27102323.wav")));
  EXPECT_EQ(HandValue(dump, "isChan"), -1) << "for the rest of the hand";
  dump = Send(testkit::DealFrame(kOwnTiles, 0));
  EXPECT_EQ(HandValue(dump, "isChan"), 0);
}

TEST_F(PlayRun, AnOwnDiscardTheServerAnnouncesLeavesTheHandClosed) {
  QJsonObject dump = DealtTable();
  if (HasFatalFailure()) return;
  // The hand still lies in frame order, so slot 6 holds the third tile of kOwnTiles, 0x43. In a
  // sorted hand it would be 0x83.
  const int image = SlotImage(dump, 0, 6);
  ASSERT_EQ(SlotTile(dump, 0, 6), 0x43);
  dump = Send(DiscardFrame(kOwn, 0x43));
  EXPECT_EQ(HandValue(dump, "outImage"), image);
  EXPECT_EQ(HandValue(dump, "outSeat"), 0);
  EXPECT_EQ(TileBox(dump, image), (Box{488, 345, 36, 50}));
  EXPECT_EQ(TileZ(dump, image), 0) << "behind every picture";
  ASSERT_EQ(Seat(dump, 0).value("HandNum").toInt(), 11);
  // The discard also sorts the hand: suits run 8, 4, 2 with ranks rising. The 11 tiles left fill
  // slots 4 to 14, from x = 19 + 48 x 4 = 211 to 691.
  const int sorted[] = {0x81, 0x82, 0x83, 0x84, 0x41, 0x42, 0x44, 0x21, 0x22, 0x23, 0x24};
  for (int slot = 4; slot <= 14; ++slot) {
    EXPECT_EQ(SlotTile(dump, 0, slot), sorted[slot - 4]) << slot;
    EXPECT_EQ(TileBox(dump, SlotImage(dump, 0, slot)), (Box{19 + 48.0 * slot, 564, 48, 78}))
        << "the gap closed, " << slot;
  }
  dump = Send(DiscardFrame(kOwn, 0x99));
  EXPECT_EQ(HandValue(dump, "outImage"), -1) << "no own tile holds it";
  EXPECT_EQ(Seat(dump, 0).value("HandNum").toInt(), 11);
}

}  // namespace
}  // namespace e2e
