// The score sheet of a settled hand: the booking, the lines appended after the settlement text,
// the prop block, Hero's rows, the window, and one run per settlement.
#include "play/sheets/show_score.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "play/sheets/hand_end.h"
#include "play/sheets/hero_form.h"
#include "play/sheets/score_form.h"
#include "play/sheets/score_sheet.h"
#include "table/seat_records.h"
#include "testkit/session/session.h"
#include "wire/player_records.h"

namespace morvast::testing {
namespace {

// Seat 1 won 300 (its hand score and coins), the others paid 100; the unit 金币 everywhere.
class ScoreSheetTest : public ::testing::Test {
 protected:
  ScoreSheetTest() {
    for (long i = 0; i <= 3; ++i) {
      scoreInfo(i, 13) = 1;
      // The amounts add up to zero: seat 1 gets what the three others pay.
      handScore(i) = i == 1 ? 300 : -100;
      custom(i).HandCoin = i == 1 ? 300 : -100;
    }
    winText = QStringLiteral("自摸");
    winnerPos = 1;
    handCount = 3;
    // ShowScore does its work only while this is set, and only once for each time it is set, so a
    // test that wants a second run sets it again.
    scoreSheetDue = -1;
    hand_end::FirstSettleFrame();
  }
  Session session;
};

TEST_F(ScoreSheetTest, TheLinesBelowTheSettlementText) {
  // The settlement text is already in the list when ShowScore runs, and the new lines must go
  // below it, not replace it.
  scoreSheet.State(1) = QStringList{"settlement"};
  ShowScore();
  // Only the winner's list names the kind of win; the other lists have a single space in that row.
  EXPECT_EQ(scoreSheet.State(1),
            (QStringList{"settlement", "========================", "", " 总分:300金币", "", "自摸",
                         "", " ", "最终分:300金币"}));
  EXPECT_EQ(scoreSheet.State(0), (QStringList{"========================", "", " 总分:-100金币", "",
                                              " ", "", " ", "最终分:-100金币"}));
  // Lists 4 to 7 hold one line, the final score of the seat four below, so list 5 belongs to seat
  // 1. This line has the wide colon and the one in the upper list the narrow one.
  EXPECT_EQ(scoreSheet.State(5), QStringList{"最终分：300金币"});
  EXPECT_EQ(Score->State(1).List(8), QStringLiteral("最终分:300金币")) << "on Score";
}

TEST_F(ScoreSheetTest, BooksTheHandAndAddsHeroRows) {
  // Starting values other than zero show that the 300 is added to each total: 50 becomes 350, 1000
  // becomes 1300 and 20 becomes 320.
  sessionScore(1) = 50;
  players(1).Cash = 1000;
  players(1).Points = 20;
  scoreInfo(2, 13) = 0x102;  // low byte 2: 金条
  ShowScore();
  EXPECT_EQ(sessionScore(1), 350);
  EXPECT_EQ(players(1).Cash, 1300);
  EXPECT_EQ(players(1).Points, 320);
  EXPECT_EQ(players(1).Wins, 1);
  EXPECT_EQ(players(2).Losses, 1);
  EXPECT_EQ(Hero->Num.List(0), QStringLiteral("           3"));
  EXPECT_EQ(Hero->rowHand, std::vector<std::int16_t>{3});
  // The number is set right in nine characters with the unit after it, so 300 gets six blanks in
  // front and -100 five. The hand number is set right in twelve.
  EXPECT_EQ(Hero->Grade(1).List(0), QStringLiteral("      300金币"));
  EXPECT_EQ(Hero->Grade(2).List(0), QStringLiteral("     -100金条"));
  EXPECT_EQ(Hero->sumScore(1).Caption(), QStringLiteral("350金币"));
  EXPECT_EQ(settleBusy, 0);
  EXPECT_EQ(tableCleared, 0);
  EXPECT_EQ(Prop_EndState, 2);
}

TEST_F(ScoreSheetTest, PointsFloorAtOneAndCoinsAtZero) {
  players(0).Points = 95;  // 95 - 100 = -5
  players(0).Cash = 95;
  ShowScore();
  EXPECT_EQ(players(0).Points, 1);
  EXPECT_EQ(players(0).Cash, 0);
}

// A score of zero alone does not decide: seat 2 has 5 coins and counts as a winner, seat 3 has
// none and counts as a loser.
TEST_F(ScoreSheetTest, AZeroScoreIsAWinOnlyWithCoinsWon) {
  handScore(2) = 0;
  custom(2).HandCoin = 5;
  handScore(3) = 0;
  custom(3).HandCoin = 0;
  // The count already stands at the highest 32-bit value, where one more would overflow. As it
  // then looks the same with or without a win, the check that Losses stayed 0 shows which way the
  // hand was booked.
  players(2).Wins = std::numeric_limits<std::int32_t>::max();
  ShowScore();
  EXPECT_EQ(players(2).Wins, std::numeric_limits<std::int32_t>::max()) << "saturated";
  EXPECT_EQ(players(2).Losses, 0);
  EXPECT_EQ(players(3).Losses, 1);
}

TEST_F(ScoreSheetTest, ADrawnHandHasNoSubtotalAndIsALossEverywhere) {
  // The dice rule is on and has a number, so it is the draw that keeps the multiple and the
  // subtotal off the sheet.
  isDiceDouble = -1;
  MainForm->lblDifen.Caption = QStringLiteral("5");
  for (long i = 0; i <= 3; ++i) {
    handScore(i) = 0;
    custom(i).HandCoin = 0;
  }
  ShowScore();
  for (long i = 0; i <= 3; ++i) {
    EXPECT_EQ(scoreSheet.State(i).at(1), QString()) << "no subtotal or multiple, seat " << i;
    EXPECT_EQ(players(i).Losses, 1) << i;
  }
}

// The last hand's winner's red and the others' green are gone from the sheet of a hand nobody
// won, whether or not a kong was paid in it.
class DrawnSheetColours : public ScoreSheetTest,
                          public ::testing::WithParamInterface<std::array<int, 4>> {};

TEST_P(DrawnSheetColours, ShowNoWinner) {
  // Leaves the colours as a hand won by seat 1 would, which gives ShowScore something to clear.
  MarkSheetWinner(1);
  winnerPos = -1;  // no win announced in this hand
  for (long i = 0; i <= 3; ++i) {
    handScore(i) = GetParam().at(static_cast<std::size_t>(i));
    custom(i).HandCoin = GetParam().at(static_cast<std::size_t>(i));
  }
  ShowScore();
  for (long i = 0; i <= 3; ++i) {
    // In the second case seat 2 has a positive 60 from a kong and still gets the plain colour: an
    // amount above zero does not make a winner's name red.
    EXPECT_EQ(scoreSheet.IDColor(i), kNameColor) << i;
    EXPECT_EQ(Score->ID(i).ForeColor, kNameColor) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Hands, DrawnSheetColours,
                         ::testing::Values(std::array<int, 4>{0, 0, 0, 0},
                                           std::array<int, 4>{-20, -20, 60, -20}),
                         [](const auto& test) {
                           // The names follow the order of the values above. A third value would
                           // need a name of its own here, since Google Test does not accept two
                           // tests of the same name in a suite.
                           return std::string(test.index == 0 ? "Drawn" : "DrawnWithAKongPaid");
                         });

TEST_F(ScoreSheetTest, AWonHandKeepsTheWinnersColours) {
  MarkSheetWinner(1);
  ShowScore();
  EXPECT_EQ(Score->ID(1).ForeColor, kWinnerNameColor);
  EXPECT_EQ(Score->ID(0).ForeColor, kLoserNameColor);
}

// wealth and dice are the texts the multiples are read from, and the two flags switch the rules
// on. No value in subtotal means that the line must be missing.
struct SubtotalCase {
  const char* name;
  std::int64_t coins;
  const char* wealth;
  const char* dice;
  bool wealthRule;
  bool diceRule;
  std::optional<QString> subtotal;
};

TEST_F(ScoreSheetTest, TheSubtotalDividesByTheMultiplesInForce) {
  // With both rules the coins are divided by both multiples: 250 / (10 x 5) = 5. Halves go to the
  // even number, so 25 / 10 = 2.5 gives 2 and 35 / 10 = 3.5 gives 4. A multiple whose rule is off
  // is ignored even if its text is filled in, and a text that is empty or no number gives no
  // subtotal.
  const SubtotalCase cases[] = {
      {"both", 250, "10", "5", true, true, "小计:5金币"},
      {"wealth only, half to even down", 25, "10", "5", true, false, "小计:2金币"},
      {"wealth only, half to even up", 35, "10", "", true, false, "小计:4金币"},
      {"dice only", 30, "", "6", false, true, "小计:5金币"},
      {"empty wealth text", 250, "", "", true, false, std::nullopt},
      {"wealth text abc", 250, "abc", "", true, false, std::nullopt},
      {"no rule", 250, "10", "5", false, false, std::nullopt},
  };
  for (const SubtotalCase& c : cases) {
    // ShowScore appends, so without clearing the list index 1 would keep showing the first case's
    // line.
    scoreSheet.State(1).clear();
    scoreSheetDue = -1;
    custom(1).HandCoin = c.coins;
    wealthText = QString::fromUtf8(c.wealth);
    MainForm->lblDifen.Caption = QString::fromUtf8(c.dice);
    isWealthMutiple = c.wealthRule ? 10 : 0;
    isDiceDouble = c.diceRule ? -1 : 0;
    ShowScore();
    const QStringList& lines = scoreSheet.State(1);
    const QString none = QStringLiteral("none");
    const QString shown = lines.at(1).startsWith(QStringLiteral("小计:")) ? lines.at(1) : none;
    EXPECT_EQ(shown, c.subtotal.value_or(none)) << c.name;
    EXPECT_EQ(lines.contains(QStringLiteral("骰子加倍 ×") + c.dice), c.diceRule) << c.name;
    // The line about a multiple depends on its rule alone and repeats the text as it is, so "abc"
    // is shown although nothing can be divided by it.
    EXPECT_EQ(lines.contains(QStringLiteral("财富加倍 ×") + c.wealth), c.wealthRule) << c.name;
  }
}

TEST_F(ScoreSheetTest, TheCappedMarkShowsUnderTheWealthRule) {
  // The seat is marked as capped in both runs; only switching on the wealth rule brings the word
  // onto the sheet.
  fengDing(1) = 1;
  ShowScore();
  EXPECT_FALSE(scoreSheet.State(1).contains(QStringLiteral("封顶")));
  scoreSheetDue = -1;
  isWealthMutiple = 2;
  ShowScore();
  EXPECT_TRUE(scoreSheet.State(1).contains(QStringLiteral("封顶")));
}

// The colour suffix is cut from every piece of eight characters or more; the last valid colour
// wins; the coins reach the lower line, Hero and the totals, not the upper final score.
TEST_F(ScoreSheetTest, ThePropBlockAndItsCoins) {
  // The text is split at the bars. "abc00000255" loses its last eight characters and leaves "abc"
  // with colour 255. "x" is too short to carry a colour. "12345678" is nothing but a colour and
  // leaves an empty line, and as the later of the two colours it is the one that stays.
  Prop_ScoreText(1) = QStringLiteral("abc00000255|x|12345678|zz");
  Prop_ScoreCoin(1) = 50;
  Prop_ScoreBao(1, 0) = QStringLiteral("box");
  ShowScore();
  EXPECT_EQ(scoreSheet.State(1).mid(7),
            (QStringList{"最终分:300金币", "", "abc", "x", "", "zz", ""}));
  EXPECT_EQ(scoreSheet.ForeColor(1), 12345678);
  EXPECT_EQ(scoreSheet.ForeColor(0), 0);
  EXPECT_EQ(scoreSheet.State(5), QStringList{"最终分：350金币"});
  EXPECT_EQ(Hero->Grade(1).List(0), QStringLiteral("      350金币"));
  EXPECT_EQ(sessionScore(1), 350);
  EXPECT_EQ(players(1).Cash, 350);
  // Text, coins and box are emptied once they are used, so that the next hand does not count them
  // again.
  EXPECT_EQ(Prop_ScoreText(1), QString());
  EXPECT_EQ(Prop_ScoreCoin(1), 0);
  EXPECT_EQ(Prop_ScoreBao(1, 0), QString());
}

TEST_F(ScoreSheetTest, PropCoinsThatAreNoNumberAreIgnoredAndCoinsStayAtLeastZero) {
  Prop_ScoreText(1) = QStringLiteral("a");
  Prop_ScoreCoin(1) = std::nan("");
  Prop_ScoreText(2) = QStringLiteral("b");
  // The coins fall to -100 - 500 = -600 in the booking, and the balance stops at 0.
  Prop_ScoreCoin(2) = -500;
  Prop_ScoreCoin(3) = 70;  // no text: the coins stay untouched
  ShowScore();
  EXPECT_EQ(sessionScore(1), 300);
  EXPECT_EQ(scoreSheet.State(5), QStringList{"最终分：300金币"});
  EXPECT_EQ(players(2).Cash, 0);
  EXPECT_EQ(Prop_ScoreCoin(3), 70);
  EXPECT_EQ(sessionScore(3), -100);
}

TEST_F(ScoreSheetTest, ANegativeZeroPrintsZero) {
  // A double keeps the sign of zero and could print as "-0", so the text must drop it.
  handScore(0) = -0.0;
  ShowScore();
  EXPECT_EQ(scoreSheet.State(4), QStringList{"最终分：0金币"});
}

TEST_F(ScoreSheetTest, RunsOncePerSettlement) {
  ShowScore();
  ShowScore();
  EXPECT_EQ(Hero->Num.ListCount(), 1);
  EXPECT_EQ(sessionScore(1), 300);
  // Eight lines are one run's worth for an empty list; a second run would have appended eight
  // more.
  EXPECT_EQ(scoreSheet.State(1).size(), 8);
}

TEST_F(ScoreSheetTest, ShownCentredUnlessTheTableIsMinimised) {
  MainForm->WindowState = 1;
  ShowScore();
  EXPECT_FALSE(Score->Visible());
  EXPECT_EQ(sessionScore(1), 300) << "booked all the same";
  EXPECT_EQ(Hero->Num.ListCount(), 1);

  MainForm->WindowState = 0;
  // The first run used up the flag although no window was shown, so it has to be set again for the
  // second.
  scoreSheetDue = -1;
  ShowScore();
  EXPECT_TRUE(Score->Visible());
  const MainFormWindow& table = MainForm.Get();
  EXPECT_EQ(Score->Left(), table.Left + table.Pic1.Left + (table.Pic1.Width - Score->Width) / 2);
  EXPECT_EQ(Score->Top(), table.Top + table.Pic1.Top + (table.Pic1.Height - Score->Height) / 2);
}

TEST_F(ScoreSheetTest, TheLastPaidSeatBecomesTheWinnerWhenNoneWasMarked) {
  winnerPos = -1;
  // Seats 1 and 3 are now both above zero. Seat 3 is taken because it comes last, although seat 1
  // has far more.
  handScore(3) = 10;
  ShowScore();
  EXPECT_EQ(winnerPos, 3);
}

TEST_F(ScoreSheetTest, TheCoinLabelShowsTheNewBalanceOnlyWhenItHasACaption) {
  players(1).Cash = 1000;
  MainForm->Cash(1).Caption = QStringLiteral("1000金币");
  // An empty caption marks a label that shows no balance, and booking the hand must not put one
  // there.
  MainForm->Cash(2).Caption = QString();
  ShowScore();
  EXPECT_EQ(MainForm->Cash(1).Caption(), QStringLiteral("1300金币"));
  EXPECT_EQ(MainForm->Cash(2).Caption(), QString());
}

TEST_F(ScoreSheetTest, AnExitAskedDuringTheHandEndsThePlugin) {
  session.RunPlugin();
  HandOverToPlugin();
  // The exit is only asked for here, with the plugin running and in charge; it is carried out when
  // ShowScore ends the hand. Prop_EndState then goes to 0, where a hand without such a request
  // leaves it at 2.
  hand_end::AskPropExit();
  ShowScore();
  EXPECT_TRUE(session.prop.calls.contains("InitExit 0"));
  EXPECT_EQ(Prop_EndState, 0);
  EXPECT_EQ(Prop_GameDllState, 0);
}

}  // namespace
}  // namespace morvast::testing
