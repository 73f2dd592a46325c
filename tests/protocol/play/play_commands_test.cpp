// The commands that play a hand, dispatched as the tick dispatches them on a table where the own
// account sits at seat code 4 (seats 4, 2, 1, 8 by RelPos) after a deal: the discards in the
// centre, the offers' buttons and clock, the showdown, and frames whose seat code is no seat.
#include "protocol/play_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/sound.h"
#include "play/hand_resets.h"
#include "protocol/receive/frame_reader.h"
#include "shell/tick_jobs.h"
#include "table/seat_records.h"
#include "table/showdown.h"
#include "table/tile_sizes.h"
#include "table/wall_cursors.h"
#include "testkit/session/deliver.h"
#include "testkit/session/play_table.h"
#include "wire/commands.h"
#include "wire/player_records.h"

namespace morvast::testing {
namespace {

// v3 carries the tile of a discard. v0 is the mask of an offer or an operation, and on a discard a
// 3 there marks it as chan.
MsgFrame Frame(std::uint8_t cmd, std::uint8_t seat, std::uint8_t v0 = 0, std::uint8_t v3 = 0) {
  MsgFrame frame = ServerFrame(cmd, seat);
  frame(ValueLow(0)) = v0;
  frame(ValueLow(3)) = v3;
  return frame;
}

// The frame carries twelve pairs whatever the count says: the first byte runs 1 to 9 and then 1 to
// 3, the second stays 4. The count in value(1) decides how many tiles are dealt.
MsgFrame Deal(std::uint8_t count = 12) {
  MsgFrame frame = ServerFrame(CmdDeal, 0);
  frame(ValueLow(1)) = count;
  for (long i = 0; i < 12; ++i) {
    frame(16 + 2 * i) = static_cast<std::uint8_t>(i % 9 + 1);
    frame(17 + 2 * i) = 4;
  }
  return frame;
}

class PlayCommandsTest : public ::testing::Test {
 protected:
  // PlayTable is built before this body runs, so the deal finds a table and each test starts with
  // 12 tiles in every hand. The voice settings of the left and opposite players fix the clip
  // names: v, 27, 10, 1, 3 and two characters for the tile give v27101381.wav for 0x41.
  PlayCommandsTest() {
    players(1).Dialect = players(2).Dialect = QStringLiteral("27");
    players(1).VoiceSet = players(2).VoiceSet = QStringLiteral("10");
    players(1).Sex = players(2).Sex = 1;
    players(1).VoiceDigit = players(2).VoiceDigit = 3;
    Deliver(Deal());
  }
  PlayTable table;
};

TEST_F(PlayCommandsTest, DealsRoundsOfFourToEverySeat) {
  for (long pos = 0; pos <= 3; ++pos) EXPECT_EQ(custom(pos).HandNum, 12) << pos;
  // Tiles come in fours, so a count of 5 deals one round and drops the odd tile, while 255 stops
  // at the twelve tiles of a full deal.
  const struct {
    std::uint8_t count;
    std::int16_t tiles;
  } cases[] = {{0, 0}, {5, 4}, {255, 12}};
  for (const auto& c : cases) {
    SetInit();
    Deliver(Deal(c.count));
    EXPECT_EQ(custom(0).HandNum, c.tiles) << int{c.count};
    EXPECT_EQ(custom(2).HandNum, c.tiles) << int{c.count};
  }
}

TEST_F(PlayCommandsTest, ShowsAnotherSeatsDiscardInTheCentre) {
  const struct {
    const char* name;
    std::uint8_t seat;
    std::uint8_t tile;
    int picture;
    Box box;
    const char* clip;
  } cases[] = {{"left 一万", 2, 0x41, 255, {494.5, 351, 48, 35}, "v27101381.wav"},
               {"opposite 九筒", 1, 0x89, 308, {494, 359, 30, 36}, "v27101349.wav"},
               {"left, no tile", 2, 0x3A, 201 + 36 + 8, {494.5, 351, 48, 35}, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const long pos = c.seat == 2 ? 1 : 2;
    // Read before the discard, which lowers HandNum. The hand starts at slot 4, so with 12 tiles
    // the picture that moves is that of slot 15, the last one.
    const std::int16_t before = custom(pos).HandNum;
    Deliver(Frame(CmdDiscard, c.seat, 0, c.tile));
    ASSERT_GE(outImage, 0);
    EXPECT_EQ(outImage, custom(pos).Slot(4 + before - 1).Image);
    EXPECT_EQ(PictureId(Tile(outImage)), c.picture);
    EXPECT_EQ(BoxOf(Tile(outImage)), c.box);
    EXPECT_EQ(custom(pos).HandNum, before - 1);
    EXPECT_EQ(outSeat, pos);
    if (*c.clip) {
      EXPECT_TRUE(lastSoundPath.endsWith(QLatin1String(c.clip))) << lastSoundPath.toStdString();
    }
  }
  Deliver(Frame(CmdDiscard, 8, 0, 0x23));
  EXPECT_EQ(Tile(outImage).ZPosition(), 0) << "the right seat's lies behind every picture";
}

TEST_F(PlayCommandsTest, MarksAChanDiscardWithItsClipAndBubble) {
  Deliver(Frame(CmdDiscard, 1, 3, 0x15));
  EXPECT_TRUE(lastSoundPath.endsWith(QLatin1String("37.wav"))) << lastSoundPath.toStdString();
  EXPECT_TRUE(MainForm->Speak(4).Visible);
  EXPECT_EQ(PictureId(MainForm->Speak(4)), 441);
  EXPECT_EQ(chanOut, 0);
  for (int i = 0; i <= 40; ++i) tick::SeatBubblesJob();
  EXPECT_FALSE(MainForm->Speak(4).Visible);
  SoundOn = 0;
  // Emptied so that the clip of the first discard cannot pass for a new one.
  lastSoundPath.clear();
  Deliver(Frame(CmdDiscard, 1, 3, 0x15));
  EXPECT_EQ(chanOut, 0) << "cleared with the sound off too";
  EXPECT_EQ(isChan, -1);
  EXPECT_TRUE(lastSoundPath.isEmpty()) << "no clip";
  EXPECT_FALSE(MainForm->Speak(4).Visible) << "no bubble";
  EXPECT_EQ(seatSpeakOn(2), 0);
  SoundOn = -1;
  Deliver(Frame(CmdDiscard, 1, 0, 0x23));
  EXPECT_TRUE(lastSoundPath.endsWith(QLatin1String("23.wav"))) << lastSoundPath.toStdString();
  Deliver(Deal());
  EXPECT_EQ(isChan, 0);
}

TEST_F(PlayCommandsTest, ShowsAnOwnDiscardTheClientDidNotShow) {
  const long last = 4 + custom(0).HandNum - 1;
  const std::int16_t image = custom(0).Slot(last).Image;
  const std::int16_t tile = custom(0).Slot(last).Tile;
  Deliver(Frame(CmdDiscard, 4, 0, static_cast<std::uint8_t>(tile)));
  EXPECT_EQ(outImage, image);
  EXPECT_EQ(BoxOf(Tile(image)), (Box{488, 345, 36, 50}));
  EXPECT_EQ(custom(0).HandNum, 11);
  Deliver(Frame(CmdDiscard, 4, 0, 0x99));
  EXPECT_EQ(outImage, -1) << "no own tile holds it";
  // With no tile left to give, HandNum must stay at 0 and not drop to -1.
  custom(1).HandNum = 0;
  Deliver(Frame(CmdDiscard, 2, 0, 0x41));
  EXPECT_EQ(outImage, -1) << "an empty hand gives nothing";
  EXPECT_EQ(custom(1).HandNum, 0);
}

// The mask bits light the buttons so: 4 is Operation(0), 8 is 1, 32 and 64 are 2, 128 is 3 and 1
// is 4. Apart from Operation(0), a lit button shows the picture one above its dark one, such as
// 145 for 144.
TEST_F(PlayCommandsTest, LightsTheOfferedButtonsOnly) {
  const struct {
    const char* name;
    std::uint8_t mask;
    bool enabled[5];
    int pictures[5];
    std::int16_t gangKind;
  } cases[] = {
      {"pass peng win", 1 + 8 + 128, {false, true, false, true, true}, {0, 145, 147, 151, 154}, 0},
      {"two kongs and pass",
       32 + 64 + 1,
       {false, false, true, false, true},
       {0, 144, 148, 150, 154},
       97},
      {"chi, then a second offer",
       4 + 2,
       {true, false, false, false, false},
       {0, 144, 147, 150, 153},
       97},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Deliver(Frame(CmdOffer, 4, c.mask));
    for (long k = 0; k <= 4; ++k) {
      EXPECT_EQ(MainForm->Operation(k).Enabled(), c.enabled[k]) << k;
      EXPECT_EQ(PictureId(MainForm->Operation(k)), c.pictures[k]) << k;
      EXPECT_EQ(operationFlags(k), c.enabled[k] ? 2 : 0) << k;
      EXPECT_TRUE(MainForm->Operation(k).Visible) << k;
    }
    // gangKind takes the whole mask of the offer with the kongs, 32 + 64 + 1 = 97. The chi offer
    // leaves it alone, so its 97 comes from the case before and the order of the cases matters.
    EXPECT_EQ(gangKind, c.gangKind);
  }
}

TEST_F(PlayCommandsTest, StartsTheAnswerClock) {
  // Byte 100 gives the seconds. 0 and 1 become 8, 15 stands, and a hidden table gets 1 whichever
  // of these the byte holds.
  const struct {
    std::uint8_t seconds;
    std::int16_t boss;
    std::int16_t countDown;
  } cases[] = {{0, 0, 8}, {1, 0, 8}, {15, 0, 15}, {15, -1, 1}, {0, -1, 1}};
  for (const auto& c : cases) {
    bossHidden = c.boss;
    MsgFrame offer = Frame(CmdOffer, 4, 1);
    offer(100) = c.seconds;
    Deliver(offer);
    EXPECT_EQ(countDown, c.countDown) << int{c.seconds};
    EXPECT_EQ(MainForm->Number.Caption(), QString::number(c.countDown));
  }
  EXPECT_EQ(MainForm->Number.ForeColor(), 65280);
  EXPECT_EQ(MainForm->Time_Img.Left(), MainForm->Host.Left() - 10);
  EXPECT_EQ(MainForm->Number.Left(), MainForm->Time_Img.Left() + 48);
  EXPECT_TRUE(turnCountOn);
  EXPECT_EQ(mayDiscard, 0) << "12 tiles";
  custom(0).HandNum = 14;
  Deliver(Frame(CmdOffer, 4, 1));
  EXPECT_EQ(mayDiscard, -1);
}

TEST_F(PlayCommandsTest, AnOfferWhileTheTableIsHiddenRunsOutAfterOneSecond) {
  bossHidden = -1;
  timeoutCount = 0;
  MsgFrame offer = Frame(CmdOffer, 4, 1 + 8);
  offer(100) = 15;
  Deliver(offer);
  // One tick more than a second, so the count has gone from 1 to 0 with the clock still on. It
  // takes the next second to end the answer, which is why the ticks run in two parts.
  RunTicks(21);
  EXPECT_EQ(countDown, 0) << "one second of twenty ticks";
  EXPECT_TRUE(turnCountOn);
  RunTicks(21);
  EXPECT_FALSE(turnCountOn) << "the answer time is over";
  EXPECT_EQ(answerState, 3);
  EXPECT_EQ(timeoutCount, 0) << "not counted against a hidden table";
}

TEST_F(PlayCommandsTest, IgnoresAnotherSeatsOfferAndFramesWithoutASeat) {
  // A marker: starting the answer clock would replace this 5.
  countDown = 5;
  Deliver(Frame(CmdOffer, 2, 1 + 8));
  EXPECT_EQ(countDown, 5);
  EXPECT_FALSE(MainForm->Operation(4).Visible);
  // Seat codes are single bits, 1, 2, 4 and 8. The three here have no bit, two bits and four bits
  // set, so none maps to a position.
  for (std::uint8_t seat : {0, 3, 15}) {
    const std::int16_t head = wallHead;
    Deliver(Frame(CmdDraw, seat));
    Deliver(Frame(CmdDiscard, seat, 0, 0x41));
    Deliver(Frame(CmdOperate, seat, 16));
    Deliver(Frame(CmdShowHand, seat, 0x11, 0x12));
    EXPECT_EQ(wallHead, head) << int{seat};
    EXPECT_EQ(outImage, -1) << int{seat};
    EXPECT_EQ(normalDraw, -1) << int{seat};
  }
  for (long pos = 0; pos <= 3; ++pos) EXPECT_EQ(custom(pos).HandNum, 12);
}

MsgFrame Reveal(std::uint8_t seat, std::uint8_t v0, std::uint8_t v1, std::uint8_t v2,
                std::uint8_t v3) {
  MsgFrame frame = ServerFrame(CmdShowHand, seat);
  frame(ValueLow(0)) = v0;
  frame(ValueLow(1)) = v1;
  frame(ValueLow(2)) = v2;
  frame(ValueLow(3)) = v3;
  return frame;
}

TEST_F(PlayCommandsTest, LaysTheTableOutWhenTheLastHandIsRevealed) {
  Deliver(Frame(CmdDiscard, 2, 0, 0x41));  // the centre tile; the left seat keeps 11
  MsgFrame win = Frame(CmdOperate, 1, 128);
  Deliver(win);
  ASSERT_EQ(winnerPos, 2);
  // The seats need different amounts: left 11 tiles after its discard, opposite and right 12 each.
  // Left gets 4 + 4 + 3, since its third frame has a 0, and right is kept at 8 until the table has
  // been checked as not yet laid out.
  for (std::uint8_t seat : {2, 8}) Deliver(Reveal(seat, 0x11, 0x12, 0x13, 0x14));
  Deliver(Reveal(2, 0x21, 0x22, 0x23, 0x24));
  Deliver(Reveal(2, 0x31, 0, 0x33, 0x34));  // a 0 is no tile
  EXPECT_EQ(revealedTiles(1, 0), 0x14) << "value(3) first";
  // The third frame puts 0x34 in entry 8 and 0x33 in entry 9; the 0 takes no entry, so 0x31
  // follows in entry 10.
  EXPECT_EQ(revealedTiles(1, 10), 0x31);
  EXPECT_EQ(custom(1).HandNum, 0);
  Deliver(Reveal(8, 0x41, 0x42, 0x43, 0x44));
  Deliver(Reveal(4, 0x11, 0x11, 0x11, 0x11));  // the own seat's change nothing
  for (int n = 0; n < 3; ++n) Deliver(Reveal(1, 0x81, 0x82, 0x83, 0x84));
  EXPECT_EQ(custom(2).HandNum, 0);
  EXPECT_NE(BoxOf(Tile(custom(2).Slot(4).Image)).height, 39) << "not yet: the right seat is short";
  Deliver(Reveal(8, 0x41, 0x42, 0x43, 0x44));
  Deliver(Reveal(8, 0, 0, 0, 0));
  ASSERT_EQ(custom(3).HandNum, 0);
  EXPECT_EQ(tileW(2), 36);
  EXPECT_EQ(Tile(custom(2).Slot(4).Image).Height(), 39) << "the showdown size, in place";
  // The winner's tiles sit in slots 4 to 15, so 16 tile widths are counted back from 842: 842 -
  // 576 - 5 = 261 is the left edge.
  EXPECT_EQ(BoxOf(Tile(outImage)), (Box{842 - 36.0 * 16 - 5, 122, 36, 39}))
      << "beside the winner's 12 tiles";
}

// A right-hand seat said to hold more tiles than its imaged slots: 13 puts the last revealed tile
// into slot 16, which has no image; 16 runs past slot 17. What fits is laid out, the rest is
// dropped, and the table is still laid face up.
class OverlongShowdownTest : public PlayCommandsTest, public ::testing::WithParamInterface<int> {};

TEST_P(OverlongShowdownTest, LaysOutWhatFitsAndTheTableFaceUp) {
  custom(3).HandNum = static_cast<std::int16_t>(GetParam());
  for (std::uint8_t seat : {2, 1})
    for (int n = 0; n < 3; ++n) Deliver(Reveal(seat, 0x11, 0x12, 0x13, 0x14));
  // Twenty tiles, enough for both claimed counts. The layout waits for the left and opposite hands
  // too, so those are finished first.
  for (int n = 0; n < 5; ++n) Deliver(Reveal(8, 0x21, 0x22, 0x23, 0x24));
  EXPECT_EQ(custom(3).HandNum, 0);
  // With the hand starting at slot 4, 18 - 4 = 14 entries fit: a claim of 13 keeps 13 and a claim
  // of 16 keeps 14. HandNum still reaches 0 when two tiles are dropped, so the layout is not held
  // up.
  EXPECT_EQ(RevealedCount(3), std::min(GetParam(), 18 - custom(3).HandStart));
  EXPECT_EQ(Tile(custom(2).Slot(4).Image).Height(), 39) << "the opposite hand at the showdown size";
  EXPECT_EQ(Tile(custom(3).Slot(15).Image).Height(), 35) << "the right hand at the showdown size";
}

INSTANTIATE_TEST_SUITE_P(RightSeat, OverlongShowdownTest, ::testing::Values(13, 16));

}  // namespace
}  // namespace morvast::testing
