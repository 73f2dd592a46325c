// The settlement frames dispatched as the tick dispatches them, at a table where the own account
// sits at seat code 4 (seats 4, 2, 1, 8 by RelPos): what each frame stores, and the hand-over at
// the fourth score frame with and without the prop plug-in.
#include "protocol/settlement_handlers.h"

#include <gtest/gtest.h>

#include <limits>

#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "platform/vbtime/clock.h"
#include "play/sheets/hand_end.h"
#include "play/sheets/hero_form.h"
#include "play/sheets/score_form.h"
#include "play/sheets/score_sheet.h"
#include "table/seat_records.h"
#include "testkit/server/settlement_frames.h"
#include "testkit/session/deliver.h"
#include "testkit/session/session.h"
#include "wire/player_records.h"

namespace morvast::testing {
namespace {

// Delivers settle and score frames one at a time and compares the table's globals with what each
// should have stored. The fixture gives the four seat records their codes first, so that a frame's
// seat code leads to a RelPos. Both kinds of frame share settleCount: four settle frames bring it
// back to 0, and the score frames then count up from there, with the hand-over at the fourth. The
// whole-hand tests therefore send all settle frames before the first score frame.
constexpr std::uint8_t kSeats[] = {4, 2, 1, 8};  // by RelPos
constexpr std::uint8_t kLeftSeat = 2;            // RelPos 1
// The two ends of the signed range. The lowest has no positive counterpart, because 2^63 is one
// above the highest, so its negation needs a case of its own.
constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();

void Settle(const testkit::SettleLine& line) { Deliver(KitFrame(testkit::SettleFrame(line))); }
void SendScore(const testkit::ScoreLine& line) {
  Deliver(KitFrame(testkit::ScoreSheetFrame(line)));
}

// A score line of the seat; item 14 (the coin unit) 1.
testkit::ScoreLine ScoreOf(std::uint8_t seat, std::uint64_t magnitude = 0, bool negative = false) {
  testkit::ScoreLine line;
  line.seat = seat;
  // Magnitude and sign travel apart: a loss of 100 is 100 with the negative flag, not -100.
  line.scoreMagnitude = magnitude;
  line.scoreNegative = negative;
  line.items[0] = {14, 1};
  return line;
}

// A hand that sums to zero: seat code 8 (RelPos 3) gains 300 and the other three pay 100 each.
void SettleAll() {
  for (std::uint8_t seat : kSeats) Settle({seat, seat == 8 ? 300 : -100});
}

// The same hand as score frames. The winner's comes last, so it is the fourth frame, the one that
// hands over.
void ScoreAll() {
  for (std::uint8_t seat : kSeats) SendScore(ScoreOf(seat, seat == 8 ? 300 : 100, seat != 8));
}

class SettlementTest : public ::testing::Test {
 protected:
  // The session member is built before this body runs, so its construction cannot overwrite the
  // codes set here.
  SettlementTest() {
    for (long pos = 0; pos <= 3; ++pos) custom(pos).Seat = kSeats[pos];
  }
  Session session;
};

// The amount is the 64-bit value put into the frame. With keepSign false the stored HandCoin is
// its negation.
struct AmountCase {
  const char* name;
  std::int64_t amount;
  bool keepSign;
  std::int64_t handCoin;
};

TEST_F(SettlementTest, TheAmountIsSignedSixtyFourBitTwosComplement) {
  const AmountCase cases[] = {
      {"200 won", 0xC8, true, 200},
      {"200 negated", 0xC8, false, -200},
      {"38 FF..FF is -200", -200, true, -200},
      {"-200 negated", -200, false, 200},
      {"beyond 32 bits", 3000000000, true, 3000000000},
      {"top byte 80 is the lowest", kLowest, true, kLowest},
      {"the lowest negated is the highest", kLowest, false, kHighest},
      {"the highest", kHighest, true, kHighest},
  };
  for (const AmountCase& c : cases) {
    // Makes every case the first frame of a batch. Without it the eight cases would run through
    // two batches of four.
    settleCount = 0;
    Settle({kLeftSeat, c.amount, c.keepSign});
    EXPECT_EQ(custom(1).HandCoin, c.handCoin) << c.name;
  }
}

TEST_F(SettlementTest, TheFirstFrameOfABatchArmsTheHoldsAndEveryFrameEndsTheHand) {
  // Leftover bytes in both held frames, so that the clearing shows. The flags here use -1 for true
  // and 0 for false.
  heldCigarette(40) = 7;
  heldCigaretteRender(41) = 8;
  inHand = -1;
  handUnsettled = -1;
  Settle({kLeftSeat, 1});
  EXPECT_EQ(holdCigarette, -1);
  EXPECT_EQ(holdCigaretteRender, -1);
  EXPECT_EQ(heldCigarette, MsgFrame{});
  EXPECT_EQ(heldCigaretteRender, MsgFrame{});
  EXPECT_EQ(settleBusy, -1);
  EXPECT_EQ(inHand, 0);
  EXPECT_EQ(handUnsettled, 0);

  holdCigarette = 0;  // the send job caught a frame
  // Raised again because the first frame has already cleared it; otherwise the check after the
  // loop would pass even if the later frames did nothing.
  inHand = -1;
  for (std::uint8_t seat : {1, 8, 4}) Settle({seat, 1});
  EXPECT_EQ(holdCigarette, 0) << "only the first frame arms the holds";
  EXPECT_EQ(inHand, 0);
  EXPECT_EQ(settleCount, 0) << "four frames: back to 0";
}

TEST_F(SettlementTest, AFrameEmptiesItsSeatsTwoListsOnly) {
  // One line in every list, so that a list emptied by mistake shows. ShowScoreSheet then copies
  // the lines to the form, and the test can check the stored text and the visible list separately.
  for (QStringList& lines : scoreSheet.State) lines = QStringList{"kept"};
  ShowScoreSheet(scoreSheet);
  Settle({1, 5});  // the opposite seat, RelPos 2
  for (long k = 0; k <= 7; ++k) {
    // RelPos 2 owns lists 2 and 6: its own position and the one four further on.
    const bool emptied = k == 2 || k == 6;
    EXPECT_EQ(scoreSheet.State(k).isEmpty(), emptied) << k;
    EXPECT_EQ(Score->State(k).ListCount(), emptied ? 0 : 1) << k;
  }
}

TEST_F(SettlementTest, TheCappedMarkIsKeptOnlyUnderTheWealthRule) {
  // The same marked frame is sent twice. It stores 0 under the rule value the session starts with
  // and 1 once that value is 2.
  Settle({kLeftSeat, 1, true, 1});
  EXPECT_EQ(fengDing(1), 0);
  isWealthMutiple = 2;
  Settle({kLeftSeat, 1, true, 1});
  EXPECT_EQ(fengDing(1), 1);
}

struct ItemCase {
  const char* name;
  testkit::ScoreItem item;
  std::uint16_t huAmount;
  // Columns count from 0 and items from 1, so item 14 lands in column 13.
  long column;
  std::int32_t expected;
};

// Every column starts at 7, so a skipped item shows.
TEST_F(SettlementTest, ItemsFillTheirColumnsAndItemTwoSignsTheHuAmount) {
  // An item's byte reads as signed, except that 0x80 stays +128: 0xFF gives -1 and 0x81 gives
  // -127. For item 2 the values 1 and 0 choose plus or minus the hu amount, here 0x012C = 300,
  // while another value such as 5 is stored as it is.
  const ItemCase cases[] = {
      {"hu amount won", {2, 1}, 0x012C, 1, 300},
      {"hu amount paid", {2, 0}, 0x012C, 1, -300},
      {"another hu value stays", {2, 5}, 0x012C, 1, 5},
      {"byte 86 of 80 reads unsigned", {2, 1}, 0x8001, 1, 32769},
      {"coin unit 金币", {14, 1}, 0, 13, 1},
      {"coin unit 金条", {14, 2}, 0, 13, 2},
      {"FF is -1", {4, 0xFF}, 0, 3, -1},
      {"81 is -127", {4, 0x81}, 0, 3, -127},
      {"80 is +128", {4, 0x80}, 0, 3, 128},
      {"item 17 is skipped", {17, 9}, 0, 16, 7},
      {"item 0 is skipped", {0, 9}, 0, 0, 7},
  };
  for (const ItemCase& c : cases) {
    scoreInfo.Fill(7);
    testkit::ScoreLine line = ScoreOf(kLeftSeat);
    // Drops the coin unit that ScoreOf put in, so the case's item is the only one. It goes into
    // the fourth place because items are found by their number, not by their position.
    line.items = {};
    line.items[3] = c.item;
    line.huAmount = c.huAmount;
    SendScore(line);
    EXPECT_EQ(scoreInfo(1, c.column), c.expected) << c.name;
    if (c.item.number != 2) {
      EXPECT_EQ(scoreInfo(1, 1), 7) << c.name << ": no item 2, no hu";
    }
  }
}

struct BaseCase {
  const char* name;
  bool wide;
  // The same four bytes serve both widths. 0x0001000A gives 10 from its low 16 bits and 65536 + 10
  // = 65546 from all 32. A value above the signed 32-bit range stops at 2147483647.
  std::uint32_t bytes90to93;
  std::int32_t base;
};

TEST_F(SettlementTest, TheBaseScoreIsSixteenOrThirtyTwoBitsUnsigned) {
  const BaseCase cases[] = {
      {"16-bit", false, 0x0001000A, 10},
      {"16-bit top bit", false, 0x00008000, 32768},
      {"32-bit", true, 0x0001000A, 65546},
      {"32-bit saturates", true, 0xFFFFFFFF, 2147483647},
  };
  for (const BaseCase& c : cases) {
    // Set for each case, so that none inherits the width of the one before.
    wideBaseScore = c.wide ? -1 : 0;
    testkit::ScoreLine line = ScoreOf(kLeftSeat);
    line.items[1] = {12, 3};  // the base column is always rewritten
    line.baseScore = c.bytes90to93;
    SendScore(line);
    EXPECT_EQ(scoreInfo(1, 11), c.base) << c.name;
  }
}

TEST_F(SettlementTest, TheHandScoreTakesItsSignFromByte130) {
  SendScore(ScoreOf(kLeftSeat, 100, true));
  EXPECT_EQ(handScore(1), -100);
  // A second frame for the same seat replaces the score: the result is 100, not -100 + 100 = 0.
  SendScore(ScoreOf(kLeftSeat, 100, false));
  EXPECT_EQ(handScore(1), 100);
}

TEST_F(SettlementTest, AScoreLineStoresTermsKongFlagsLevelAndWinText) {
  testkit::ScoreLine line = ScoreOf(kLeftSeat);
  line.huTerms = {0x02, 0x11, 0x21, 0xFF};
  line.kongFlags = {1, 0, 5, 0};
  // The texts travel as GBK, two bytes to a character, and are stored as Unicode. The blanks round
  // the win text are cut off.
  line.level = QByteArray("\xB8\xDF\xCA\xD6");       // 高手
  line.winText = QByteArray("  \xD7\xD4\xC3\xFE ");  // 自摸
  SendScore(line);
  EXPECT_EQ(huTerms(1, 0), 0x02);
  EXPECT_EQ(huTerms(1, 3), 0xFF);
  EXPECT_EQ(gangFlag(1, 0), 2);
  EXPECT_EQ(gangFlag(1, 3), 5);
  EXPECT_EQ(players(1).Level, QStringLiteral("高手"));
  EXPECT_EQ(MainForm->Level(1).Caption(), QStringLiteral("高手"));
  EXPECT_EQ(winText, QStringLiteral("自摸"));

  // The length is given because QByteArray would otherwise stop at the zero byte and the title
  // would be empty instead of starting with zero.
  line.level = QByteArray("\x00\xDF", 2);
  line.winText.clear();
  SendScore(line);
  EXPECT_EQ(MainForm->Level(1).Caption(), QString()) << "a zero first byte: no title";
  EXPECT_EQ(winText, QString()) << "the last frame's text";
}

TEST_F(SettlementTest, AFalseWinFrameKeepsItsBytesAsDecimalTexts) {
  // The two low bytes differ, so their order shows: 0x0102 is kept as "2", then "1", then "0" for
  // the next byte.
  testkit::ScoreLine line = ScoreOf(kLeftSeat, 0x0102);
  SendScore(line);
  EXPECT_EQ(zhaHuText(0), QString()) << "no marker: nothing kept";
  line.zhaHu = true;
  SendScore(line);
  EXPECT_EQ(zhaHuText(0), QStringLiteral("2"));
  EXPECT_EQ(zhaHuText(1), QStringLiteral("1"));
  EXPECT_EQ(zhaHuText(2), QStringLiteral("0"));
  // Text k holds byte 16 + k of the frame, so byte 101 is text 85.
  EXPECT_EQ(zhaHuText(85), QStringLiteral("14")) << "byte 101: the first item's number";
  EXPECT_EQ(handScore(1), 0x0102) << "the other fields read as in any frame";
}

TEST_F(SettlementTest, TheFourthScoreFrameShowsTheSheetWithoutThePlugin) {
  SettleAll();
  ScoreAll();
  EXPECT_TRUE(session.prop.calls.isEmpty());
  EXPECT_EQ(settleBusy, 0);
  EXPECT_EQ(Prop_SettlePending, 0) << "only the plug-in's hand-over sets it";
  EXPECT_EQ(Prop_EndState, 2);
  EXPECT_EQ(Hero->Num.ListCount(), 1);
  EXPECT_EQ(sessionScore(3), 300);
  EXPECT_FALSE(scoreSheet.State(3).isEmpty());

  // The winner's line once more. Booking it again would make the session score 600 and add a
  // second line to the Hero list.
  SendScore(ScoreOf(8, 300));
  EXPECT_EQ(settleCount, 5);
  EXPECT_EQ(Hero->Num.ListCount(), 1) << "a fifth frame hands over nothing";
  EXPECT_EQ(sessionScore(3), 300);
}

TEST_F(SettlementTest, TheFourthScoreFrameHandsTheEndToARunningPlugin) {
  session.RunPlugin();
  // Old values in the fields the plug-in shares, so that the hand-over's clearing of them shows.
  Prop_ScoreText(0) = QStringLiteral("old");
  Prop_ScoreCoin(0) = 5;
  Prop_ScoreBao(1, 0) = QStringLiteral("box");
  SettleAll();
  ScoreAll();
  EXPECT_EQ(session.prop.calls.filter("InitShowEnd").size(), 1);
  EXPECT_EQ(Prop_SettlePending, -1);
  EXPECT_EQ(Prop_EndState, 1);
  EXPECT_EQ(Prop_ScoreText(0), QString());
  EXPECT_EQ(Prop_ScoreCoin(0), 0);
  EXPECT_EQ(Prop_ScoreBao(1, 0), QString());
  // With the plug-in running, the hand-over stops before the sheet and the booking: the busy flag
  // stays up and the Hero list stays empty, although the text is already prepared.
  EXPECT_EQ(settleBusy, -1) << "no sheet yet";
  EXPECT_EQ(Hero->Num.ListCount(), 0);
  EXPECT_FALSE(scoreSheet.State(0).isEmpty()) << "the settlement text is written";
  EXPECT_EQ(hand_end::Current(), hand_end::Phase::HandedOver);
}

TEST_F(SettlementTest, APluginPutToMinusOneBooksTheHandOnce) {
  session.RunPlugin();
  Prop_GameDllState = -1;  // a player record without props; the polling stays on
  SettleAll();
  ScoreAll();
  // The ticks give a late hand-over or a second booking the chance to happen. Either would show
  // below, as a plug-in call, a second Hero line or a score of 600.
  RunTicks(3);
  EXPECT_FALSE(session.prop.calls.contains("InitShowEnd"));
  EXPECT_EQ(Hero->Num.ListCount(), 1);
  EXPECT_EQ(sessionScore(3), 300);
  EXPECT_EQ(players(3).Wins, 1);
}

}  // namespace
}  // namespace morvast::testing
