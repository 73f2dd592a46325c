// The settlement text from the stored settlement tables: whole lists of the four seats (RelPos),
// base score 10 at every seat unless a case says otherwise.
#include "play/sheets/settlement_text.h"

#include <gtest/gtest.h>

#include <array>

#include "ground/data.h"
#include "play/sheets/score_form.h"
#include "play/sheets/score_sheet.h"
#include "table/seat_records.h"
#include "testkit/session/session.h"

namespace morvast::testing {
namespace {

const QString kDealer = QStringLiteral("         庄家   ");
// Fills a row in which this seat has nothing to say but another may have, so that the four lists
// stay level, as with 拉庄 in the worked example.
const QString kSpace = QStringLiteral(" ");

// Every list opens with these four lines. The two dealer rows follow at index 4 and 5, so in a
// hand that is not drawn the 铲, kong and win lines start at index 6, which is why tests cut the
// lists with mid(6).
QStringList Header(long base = 10) {
  return {QStringLiteral("   初始：0 金币"), QStringLiteral("   基本分： %1 金币").arg(base),
          QStringLiteral(" -------------------  "), QString()};
}

void ConcealedKong(long pos, long j, std::int16_t rank, std::int16_t suitBit) {
  // Each concealed kong takes two cells from 19 on: kong 0 uses 19 and 20, kong 1 uses 21 and 22.
  // In the tests suit bit 2 reads as 条, 4 as 万 and 8 as 筒.
  gangRec(pos, 19 + 2 * j) = rank;
  gangRec(pos, 20 + 2 * j) = suitBit;
}

class SettlementTextTest : public ::testing::Test {
 protected:
  SettlementTextTest() {
    for (long i = 0; i <= 3; ++i) {
      scoreInfo(i, 11) = 10;
      // The hand coins must not be zero at all four seats, or the text would be that of a drawn
      // hand.
      custom(i).HandCoin = i == 0 ? 30 : -10;
    }
    hunPai = 0x11;  // 东风
  }
  Session session;
};

// Base 10, the dealer at place 2 at level 0, seat 0 at level 1, a concealed 5万 kong of seat 0,
// a 铲 in the hand.
TEST_F(SettlementTextTest, TheWorkedExample) {
  // A payment between the dealer and another seat doubles, and doubles again for that seat's level
  // 1. The 铲 gives seat 0 10 x 2 x 2 = 40 and seats 1 and 3 10 x 2 = 20, so the dealer pays 80.
  // The concealed kong costs 20 from a plain seat and 20 x 2 x 2 = 80 from the dealer, and seat 0
  // gets 80 + 20 + 20 = 120.
  custom(2).Zhuang = -1;
  laZhuang(0) = 1;
  ConcealedKong(0, 0, 5, 4);
  isChan = -1;
  ShowSettlement();
  const QString kong = QStringLiteral(" 5万暗杠：");
  EXPECT_EQ(scoreSheet.State(0),
            (Header() + QStringList{"拉庄 ", kSpace, "  铲了：40金币", kSpace, kong + "120金币"}));
  const QStringList payer =
      Header() + QStringList{kSpace, kSpace, "  铲了：20金币", kSpace, kong + "-20金币"};
  EXPECT_EQ(scoreSheet.State(1), payer);
  EXPECT_EQ(scoreSheet.State(3), payer);
  EXPECT_EQ(scoreSheet.State(2),
            (Header() + QStringList{kDealer, kSpace, "  铲了：-80金币", kSpace, kong + "-80金币"}));
  for (long k = 4; k <= 7; ++k) EXPECT_TRUE(scoreSheet.State(k).isEmpty()) << k;
  EXPECT_EQ(Score->State(0).ListCount(), scoreSheet.State(0).size()) << "on Score";
  EXPECT_FALSE(Score->Visible()) << "not shown";
}

TEST_F(SettlementTextTest, ADealerWhoSatDoublesEveryFactor) {
  custom(2).Zhuang = -1;
  // Level 3 on the dealer's own seat makes ShowSettlement set zuoZhuang. The dealer then pays 10 x
  // 2 x 2 = 40 for the added kong and the two others 10 each, which makes 60 for seat 1.
  laZhuang(2) = 3;
  gangRec(1, 10) = 3;  // seat 1's added kong of 3条
  gangRec(1, 11) = 2;
  ShowSettlement();
  EXPECT_EQ(zuoZhuang(2), 1);
  EXPECT_EQ(scoreSheet.State(2), (Header() + QStringList{kDealer, "坐庄", " 3条开杠：-40金币"}));
  EXPECT_EQ(scoreSheet.State(1), (Header() + QStringList{kSpace, kSpace, " 3条开杠：60金币"}));
  EXPECT_EQ(scoreSheet.State(0), (Header() + QStringList{kSpace, kSpace, " 3条开杠：-10金币"}));
}

TEST_F(SettlementTextTest, LevelTwoPullsWithFactorFour) {
  custom(2).Zhuang = -1;
  // Seat 1 receives 10 x 2 x 4 = 80 and seats 0 and 3 receive 20 each, so the dealer's line shows
  // -120.
  laZhuang(1) = 2;
  isChan = -1;
  ShowSettlement();
  EXPECT_EQ(scoreSheet.State(1),
            (Header() + QStringList{"拉庄 ", "再拉一下", "  铲了：80金币", kSpace}));
  EXPECT_EQ(scoreSheet.State(2).at(6), QStringLiteral("  铲了：-120金币"));
}

// The four codes go into huTerms of seat 1 in order, and terms is the text expected in front of
// the amount.
struct TermCase {
  const char* name;
  std::array<std::int16_t, 4> codes;
  QString terms;
};

// Seat 1 is paid 3 of hu score; every list gets the line with its own seat's amount.
TEST_F(SettlementTextTest, TheWinTermsFromTheNibblesOfTheFourBytes) {
  // The false win prints all 240 texts of zhaHuText in one run, so the expected string is built
  // from the same digits that the loop below stores.
  QString zhaHu = QStringLiteral("诈胡: ");
  for (long k = 0; k <= 239; ++k) zhaHu += QString::number(k % 10);
  // Both nibbles of a byte count: 0x01 in the first byte gives 杠开 and 0x10 in the third gives 混吊.
  // A 2 or 1 in the high nibble of the first byte gives 天胡 or 地胡, and the first case shows 天胡
  // dropping the terms of the other three bytes.
  const TermCase cases[] = {
      {"天胡 stands alone", {0x20, 0x11, 0x21, 0x11}, "天胡"},
      {"地胡", {0x10, 0, 0, 0}, "地胡"},
      {"抢胡", {0x30, 0x10, 0, 0}, "抢胡"},
      {"诈胡 with its bytes", {0x03, 0, 0, 0}, zhaHu},
      {"every term", {0x02, 0x11, 0x21, 0x11}, "暗杠杠开素的双混吊捉五本混龙提溜"},
      {"杠开 and 混吊", {0x01, 0, 0x10, 0}, "杠开混吊"},
      {"龙 without 本", {0, 0, 0x01, 0}, "龙"},
      {"本", {0, 0x01, 0, 0}, "本"},
      {"no term", {0, 0, 0, 0}, ""},
  };
  // Amounts are the seat's score times the base of 10: 3 gives 30, -1 gives -10, and seat 2, left
  // at zero, still gets the line with 0.
  scoreInfo(1, 1) = 3;
  scoreInfo(0, 1) = -1;
  for (const TermCase& c : cases) {
    for (long k = 0; k <= 239; ++k) zhaHuText(k) = QString::number(k % 10);
    for (long t = 0; t <= 3; ++t) huTerms(1, t) = c.codes[static_cast<std::size_t>(t)];
    ShowSettlement();
    EXPECT_EQ(scoreSheet.State(1).last(), c.terms + QStringLiteral("：30金币")) << c.name;
    EXPECT_EQ(scoreSheet.State(0).last(), c.terms + QStringLiteral("：-10金币")) << c.name;
    EXPECT_EQ(scoreSheet.State(2).last(), c.terms + QStringLiteral("：0金币")) << c.name;
  }
}

TEST_F(SettlementTextTest, AFalseWinNeverFilledLosesItsTrailingSpace) {
  scoreInfo(1, 1) = 3;
  huTerms(1, 0) = 0x03;
  ShowSettlement();
  EXPECT_EQ(scoreSheet.State(1).last(), QStringLiteral("诈胡:：30金币"));
  // The trailing space is gone even when a further term follows, so it is cut before that term is
  // added and not at the end of the whole text.
  huTerms(1, 1) = 0x10;
  ShowSettlement();
  EXPECT_EQ(scoreSheet.State(1).last(), QStringLiteral("诈胡:素的：30金币"));
}

TEST_F(SettlementTextTest, TwoPaidSeatsGiveTwoWinLinesInSeatOrder) {
  scoreInfo(1, 1) = 2;
  scoreInfo(3, 1) = 1;
  huTerms(1, 1) = 0x10;
  huTerms(3, 3) = 0x10;
  ShowSettlement();
  // The terms come from the seat that was paid, the amount from the seat whose list it is. Seat 3
  // therefore shows its own 1 x 10 in both lines, and seat 1 shows 2 x 10 in both.
  EXPECT_EQ(scoreSheet.State(3).mid(6), (QStringList{"素的：10金币", "捉五：10金币"}));
  EXPECT_EQ(scoreSheet.State(1).mid(6), (QStringList{"素的：20金币", "捉五：20金币"}));
}

// The dealer at place 0; the wild tile 5万.
TEST_F(SettlementTextTest, AConcealedKongOfTheWildTileIsAGoldKong) {
  custom(0).Zhuang = -1;
  // The low digit is the rank and the high digit the suit bit, so 0x45 matches a kong of rank 5
  // and suit bit 4.
  hunPai = 0x45;
  ConcealedKong(1, 0, 5, 4);
  gangRec(3, 10) = 5;  // the same tile as an added kong
  gangRec(3, 11) = 4;
  ShowSettlement();
  // The concealed kong costs 10 x 8 = 80, twice that from the dealer: 160 + 80 + 80 = 320. The
  // added kong of the same tile keeps its usual price, 20 + 10 + 10 = 40. Added kongs are listed
  // first, although seat 3 comes after seat 1.
  EXPECT_EQ(scoreSheet.State(1).mid(6), (QStringList{" 5万开杠：-10金币", " 5万金杠：320金币"}));
  EXPECT_EQ(scoreSheet.State(3).mid(6), (QStringList{" 5万开杠：40金币", " 5万金杠：-80金币"}));
  EXPECT_EQ(scoreSheet.State(0).mid(6), (QStringList{" 5万开杠：-20金币", " 5万金杠：-160金币"}));
}

TEST_F(SettlementTextTest, AnExposedKongIsPaidOnlyWithItsFlag) {
  gangRec(0, 1) = 3;  // seat 0's first exposed kong, 3条
  gangRec(0, 2) = 2;
  ShowSettlement();
  // The header's four lines and the two dealer rows are there, and nothing after them.
  EXPECT_EQ(scoreSheet.State(0).size(), 6) << "flag 0: no lines";
  gangFlag(0, 1) = 1;
  ShowSettlement();
  EXPECT_EQ(scoreSheet.State(0).last(), QStringLiteral(" 3条杠：40金币"));
  EXPECT_EQ(scoreSheet.State(2).last(), QStringLiteral(" 3条杠：-10金币"));
}

TEST_F(SettlementTextTest, ADrawnHandListsItsKongsButNoWin) {
  // No coins moved at any seat is what makes the hand a drawn one. Its 黄庄 and a space come before
  // the dealer rows, so the kong lines start at index 8. The dealer, seat 3, pays 40 and the two
  // others 20 each.
  for (long i = 0; i <= 3; ++i) custom(i).HandCoin = 0;
  custom(3).Zhuang = -1;
  scoreInfo(2, 1) = 0;
  ConcealedKong(2, 0, 1, 8);
  ShowSettlement();
  EXPECT_EQ(scoreSheet.State(3),
            (Header() + QStringList{"黄庄", kSpace, kDealer, kSpace, " 1筒暗杠：-40金币"}));
  EXPECT_EQ(scoreSheet.State(2),
            (Header() + QStringList{"黄庄", kSpace, kSpace, kSpace, " 1筒暗杠：80金币"}));
}

// Nobody pays as the dealer; the dealer's 铲 line goes to seat 0 after its own.
TEST_F(SettlementTextTest, WithoutADealerEverySeatPaysAsANonDealer) {
  isChan = -1;
  ConcealedKong(1, 0, 1, 8);
  ShowSettlement();
  EXPECT_FALSE(scoreSheet.State(0).contains(kDealer));
  EXPECT_EQ(scoreSheet.State(0).mid(4),
            (QStringList{kSpace, kSpace, "  铲了：20金币", kSpace, "  铲了：-80金币", kSpace,
                         " 1筒暗杠：-20金币"}));
  EXPECT_EQ(scoreSheet.State(1).last(), QStringLiteral(" 1筒暗杠：80金币"));
}

}  // namespace
}  // namespace morvast::testing
