// The treasure-box round on the offscreen table window with the recording plug-in: the round's
// layouts, the countdown, the coin count-up's label and lines, and a slide whose box goes away.
#include "extras/props/treasure_boxes.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "extras/chat/chat_log_form.h"
#include "extras/props/prop_boxes.h"
#include "extras/props/prop_coins.h"
#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "play/sheets/hand_end.h"
#include "play/sheets/hero_form.h"
#include "testkit/session/session.h"

namespace morvast::testing {
namespace {

// Ten full-width characters, each as wide as two Latin ones, make a name of 20 columns for the
// width and name checks of the count-up.
const QString kTenCharacters = QStringLiteral("一二三四五六七八九十");

class TreasureBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session.RunPlugin(2);
    CreateBoxes();
    for (long k = 0; k <= kLastBox; ++k) {
      // Each box gets its own left edge, 100 for box 0 and 130 for box 3, so a box put in another
      // one's place is noticed.
      Prop_BaoPos(k, 0) = 100 + 10 * k;
      Prop_BaoPos(k, 1) = 400;
    }
    // Closed (60 by 40) and open (80 by 50) sizes differ, so a box's width alone tells whether it
    // has been opened.
    Prop_BaoSize(0) = 60;
    Prop_BaoSize(1) = 40;
    Prop_OpenSize(0) = 80;
    Prop_OpenSize(1) = 50;
    Prop_BaoCenter(0) = 500;
    Prop_BaoCenter(1) = 300;
    Prop_LabelPos(0) = 512;
    Prop_LabelPos(1) = 200;
    // Seat j lies at (10j, 20j). The flight to seat 3 must therefore end at left 30 and top 60.
    for (long j = 0; j <= 3; ++j) {
      Prop_SeatPos(j, 0) = 10 * j;
      Prop_SeatPos(j, 1) = 20 * j;
    }
    Prop_CoinPace(0) = 50;
    Prop_CoinPace(1) = 3;
    Prop_ScoreBao.Erase();
    Prop_ScoreCoin.Erase();
    Prop_ScoreText.Erase();
    // Drops whatever an earlier round left behind, then walks the end-of-hand sequence up to the
    // point from which the tests call PlayBaoXiang. The calls build on each other, so their order
    // matters.
    hand_end::Abandon();
    scoreSheetDue = -1;
    hand_end::FirstSettleFrame();
    hand_end::LastScoreFrame();
  }
  void TearDown() override {
    // The timer is stopped before the boxes are removed, so that no count-up tick runs on boxes
    // that are gone.
    MainForm->TimerProp.Enabled = false;
    hand_end::Abandon();
    hand_end::Reset();
    RemoveBoxes();
  }
  // The tests use the difference of two readings, so entries already in the list do not disturb
  // them.
  int Sheets() const { return Hero->Num.ListCount(); }
  // The main tick's end-of-hand step for `seconds` of the countdown.
  static void CountDown(int seconds) {
    // Twenty ticks make one second of the countdown, so CountDown(4) runs the step 80 times
    // without any real waiting.
    for (int run = 0; run < 20 * seconds; ++run) hand_end::Tick();
  }

  Session session;
};

TEST_F(TreasureBoxesTest, TheRoundShowsTheBoxesOfTheSeatsWithResults) {
  struct Case {
    const char* name;
    std::vector<long> seats;  // RelPos with a box text
    std::vector<long> enabled, disabled;
    QString caption;
    double width;
  };
  // A full-width character takes 28 units here: the 9 characters of the first caption give 252 and
  // the 11 of the other give 308. The own row shows only five boxes although seat 2 has a result
  // too, while two other seats show five boxes each.
  const Case cases[] = {
      {"own", {0, 2}, {0, 1, 2, 3, 4}, {}, "请选择一个宝箱打开\n5", 252},
      {"only the right seat", {3}, {}, {0, 1, 2, 3, 4}, "请等待其他玩家打开宝箱\n5", 308},
      {"two others", {1, 2}, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "请等待其他玩家打开宝箱\n5", 308},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp and TearDown are called by hand for each row, on top of the framework's own calls
    // around the test. Both therefore have to stand being run repeatedly on the same session.
    SetUp();
    for (long seat : c.seats) Prop_ScoreBao(1, seat) = QStringLiteral("box");
    PlayBaoXiang();
    EXPECT_EQ(hand_end::Current(), hand_end::Phase::Choosing);
    for (long k : c.enabled) {
      EXPECT_TRUE(MainForm->ImgProp(k).Visible) << k;
      EXPECT_TRUE(MainForm->ImgProp(k).Enabled) << k;
      EXPECT_EQ(MainForm->ImgProp(k).Left(), 100 + 10 * k);
      EXPECT_EQ(MainForm->ImgProp(k).Width(), 60);
    }
    for (long k : c.disabled) {
      EXPECT_TRUE(MainForm->ImgProp(k).Visible) << k;
      EXPECT_FALSE(MainForm->ImgProp(k).Enabled) << k;
    }
    // The boxes shown are numbered from 0 without gaps, so the sum of both lists is the first box
    // that must stay hidden: 5 in the first two rows, 10 in the last.
    EXPECT_FALSE(MainForm->ImgProp(c.enabled.size() + c.disabled.size()).Visible);
    const ui::Label& label = MainForm->LbProp;
    EXPECT_EQ(label.Caption(), c.caption);
    EXPECT_EQ(label.Width(), c.width);
    // The label is centred on x = 512. A width of 252 puts its left edge at 386, a width of 308 at
    // 358.
    EXPECT_EQ(label.Left(), 512 - c.width / 2);
    EXPECT_EQ(label.ForeColor(), 0xFF);
    EXPECT_TRUE(label.Visible);
    for (long seat : c.seats) {
      if (c.seats.front() == 0) break;  // the own round: the others' boxes are not shown
      // The first seat with a result draws from boxes 0 to 4 and the second from 5 to 9. In the
      // row with seats 1 and 2, seat 2 must get a box from 5 to 9; which one is left open, so only
      // the range is checked.
      const long group = seat == c.seats.front() ? 0 : 1;
      EXPECT_GE(Prop_BaoChs(seat), 5 * group) << seat;
      EXPECT_LE(Prop_BaoChs(seat), 5 * group + 4) << seat;
    }
    TearDown();
  }
}

TEST_F(TreasureBoxesTest, WithoutResultsTheSheetFollowsAtOnce) {
  const int sheets = Sheets();
  PlayBaoXiang();
  EXPECT_EQ(Sheets() - sheets, 1);
  EXPECT_TRUE(session.prop.calls.contains("InitShowNext 0"));
  // The phase goes straight to Shown inside PlayBaoXiang, with no countdown tick needed.
  EXPECT_EQ(hand_end::Current(), hand_end::Phase::Shown);
  EXPECT_FALSE(MainForm->ImgProp(0).Visible);
}

// A name alone makes the own round; the countdown opens a box for the player at 0 s, once.
TEST_F(TreasureBoxesTest, TheOwnCountdownOpensABoxAtZeroAndAClickAfterItDoesNothing) {
  Prop_ScoreBao(0, 0) = QStringLiteral("me");
  PlayBaoXiang();
  CountDown(1);
  EXPECT_EQ(MainForm->LbProp.Caption(), QStringLiteral("请选择一个宝箱打开\n4"));
  // One second has already taken the display from 5 to 4, so these four bring it to 0, where the
  // box is opened for the player.
  CountDown(4);
  EXPECT_EQ(hand_end::Current(), hand_end::Phase::Opening);
  EXPECT_GE(Prop_BaoChs(0), 0);
  EXPECT_LE(Prop_BaoChs(0), 4);
  EXPECT_FALSE(MainForm->ImgProp(Prop_BaoChs(0)).Visible) << "flown to the centre";
  // Comparing the whole filtered list also proves that there was only one such call.
  EXPECT_EQ(session.prop.calls.filter("ShowGif"), QStringList{"ShowGif 1 1"});
  EXPECT_TRUE(MainForm->TimerProp.Enabled()) << "the count-up runs";
  EXPECT_EQ(Prop_CoinRunning, -1);
  ImgProp_Click(1);
  EXPECT_EQ(session.prop.calls.filter("ShowGif").size(), 1) << "no second selection";
}

TEST_F(TreasureBoxesTest, TheOthersBoxesOpenAtTwoSecondsAndFlyToTheirSeat) {
  Prop_ScoreBao(1, 3) = QStringLiteral("box");
  Prop_ScoreCoin(3) = 30;
  PlayBaoXiang();
  ImgProp_Click(0);
  EXPECT_EQ(hand_end::Current(), hand_end::Phase::Choosing) << "the others' boxes take no click";
  // The countdown starts at 5, so two seconds leave 3 on the label. The next second reaches 2, the
  // point at which the others' boxes open.
  CountDown(2);
  EXPECT_EQ(MainForm->LbProp.Caption(), QStringLiteral("请等待玩家打开宝箱\n3"));
  CountDown(1);
  ASSERT_EQ(hand_end::Current(), hand_end::Phase::Opening);
  // Read before the count-up runs, so that the checks below follow the box picked at opening time.
  const std::int16_t chosen = Prop_BaoChs(3);
  const int sheets = Sheets();
  // The bound of three ticks keeps a count-up that never ends from hanging the test; the checks
  // below would fail instead.
  for (int tick = 0; tick < 3 && Prop_CoinRunning != 0; ++tick) CountUpTick();
  EXPECT_EQ(Sheets() - sheets, 1);
  EXPECT_EQ(MainForm->ImgProp(chosen).Left(), 30);
  EXPECT_EQ(MainForm->ImgProp(chosen).Top(), 60);
  EXPECT_EQ(MainForm->ImgProp(chosen).Width(), 80) << "opened";
  EXPECT_TRUE(MainForm->ImgProp(chosen).Visible);
  EXPECT_EQ(session.prop.calls.filter("ShowGif"), (QStringList{"ShowGif 1 1", "ShowGif 1 0"}));
  EXPECT_EQ(session.prop.calls.filter("InitShowNext"), QStringList{"InitShowNext 0"});
  EXPECT_FALSE(MainForm->LbProp.Visible);
  EXPECT_EQ(hand_end::Current(), hand_end::Phase::Shown);
}

TEST_F(TreasureBoxesTest, TheCountUpLabelIsAsWideAsTheWidestNameAndAmount) {
  Prop_ScoreBao(0, 0) = kTenCharacters;
  Prop_ScoreCoin(0) = 1234;
  Prop_CoinSteps = 3;
  // The argument -1 lays out the label for the coming count-up; the amounts are shown by the later
  // calls with 1 and 2.
  ShowPropCoins(-1);
  const ui::Label& label = MainForm->LbProp;
  // The widest name has 20 columns, the amount 1234 has 4 and the two-character unit has 4. These
  // 28 columns at 14 units each give 392.
  EXPECT_EQ(label.Width(), 392);
  EXPECT_EQ(label.Height(), 50);
  EXPECT_EQ(label.Left(), 512 - 196);
  EXPECT_EQ(label.ForeColor(), 0xFFFF);
  EXPECT_EQ(Prop_CoinName(0), kTenCharacters);
}

TEST_F(TreasureBoxesTest, TheFinalLinesPadTheAmountsAndGoToTheLogAndTheTickerUncut) {
  Talk->Text1.Clear();
  Prop_ScoreBao(0, 0) = QStringLiteral("a");
  Prop_ScoreBao(0, 1) = QStringLiteral("b");
  Prop_ScoreBao(0, 2) = QStringLiteral("c");
  Prop_ScoreCoin(0) = 1234;
  Prop_ScoreCoin(1) = 56;
  Prop_ScoreCoin(2) = -7;
  // The bar splits the box text into two pieces, each of which becomes a line of its own below the
  // name of seat 1.
  Prop_ScoreBao(1, 1) = QStringLiteral("宝箱里有一把钥匙|") + QString(40, QLatin1Char('x'));
  Prop_CoinSteps = 2;
  ShowPropCoins(-1);
  // Seats 0 and 1 have positive coins and count 2 each, the two box pieces count 1 each, and the
  // -7 of seat 2 adds nothing, which makes 6 units of 30.
  EXPECT_EQ(MainForm->LbProp.Height(), 30 * 6) << "2 per positive coin, 1 per box piece";
  ShowPropCoins(1);
  // The first step shows the start of the count, 0 of 2 steps. Amounts are already padded to the
  // four columns of 1234, so the text does not jump while the numbers grow.
  EXPECT_EQ(MainForm->LbProp.Caption(), QStringLiteral("a   0金币\nb   0金币\nc   0金币"));
  ShowPropCoins(1);
  // One of two steps is done: 1234 / 2 = 617 and 56 / 2 = 28.
  EXPECT_EQ(MainForm->LbProp.Caption(), QStringLiteral("a 617金币\nb  28金币\nc   0金币"))
      << "half the way; the negative one stays 0";
  ShowPropCoins(2);
  // The final text gives the true amounts, so -7 appears here although it was counted as 0 before.
  // The box lines stand directly below their seat, ahead of the next name.
  const QString final = QStringLiteral("a1234金币\nb  56金币\n宝箱里有一把钥匙\n") +
                        QString(40, QLatin1Char('x')) + QStringLiteral("\nc  -7金币");
  EXPECT_EQ(MainForm->LbProp.Caption(), final);
  // The log takes one entry per line, each with a leading blank, so five lines of text make five
  // entries.
  EXPECT_EQ(Talk->Text1.List(1), QStringLiteral(" b  56金币"));
  EXPECT_EQ(Talk->Text1.ListCount(), 5);
  const ui::ListBox& lower =
      MainForm->Sysmsg(1).ListCount() > 0 ? MainForm->Sysmsg(1) : MainForm->Sysmsg(0);
  EXPECT_EQ(lower.List(0), final) << "one entry, not cut";
}

TEST_F(TreasureBoxesTest, ASlideEndsEarlyOnceItsBoxIsGone) {
  // SlideCtl gets a function and not a pointer, because the box can be destroyed during the slide.
  // Asking again and receiving null is how it learns that the control is gone.
  const auto box = [] { return MainForm->ImgProp.Exists(7) ? &MainForm->ImgProp(7) : nullptr; };
  EXPECT_TRUE(SlideCtl(0, 0, 50, 100, box));
  EXPECT_EQ(MainForm->ImgProp(7).Left(), 50);
  EXPECT_EQ(MainForm->ImgProp(7).Top(), 100);
  // A zero timer fires only when events are processed, so the boxes vanish in the middle of the
  // slide below and not before it.
  QTimer::singleShot(0, [] { RemoveBoxes(); });
  EXPECT_FALSE(SlideCtl(50, 100, 0, 0, box));
  // Here the box is missing from the beginning; the slide has to report false without touching a
  // control.
  EXPECT_FALSE(SlideCtl(0, 0, 1, 1, box));
}

}  // namespace
}  // namespace morvast::testing
