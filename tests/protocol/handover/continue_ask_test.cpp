// The call to continue (its ready wait, the seat-change screen, the wealth multiple) and the
// dealer message of the hand-over command.
#include <gtest/gtest.h>

#include "ground/data.h"
#include "ground/main_form.h"
#include "protocol/login_replies.h"
#include "table/between_hands.h"
#include "table/scale.h"
#include "table/seat_records.h"
#include "testkit/session/deliver.h"
#include "tests/protocol/handover/handover_frames.h"
#include "tests/support/wealth_badge.h"
#include "wire/commands.h"

namespace morvast::testing {
namespace {

constexpr std::int32_t kGreen = 0xFF00;

// The two mode bytes go through HandOverFrame into the low bytes of words 1 and 2, and the wealth
// is then written low byte first into bytes 16 to 19. A wealth of 0 is a value in its own right:
// it switches the rule off and hides the label.
MsgFrame AskFrame(std::uint8_t byte11, std::uint8_t byte13 = 0, std::uint32_t wealth = 0) {
  MsgFrame frame = HandOverFrame(ContinueAsk, 0, byte11, byte13);
  PutUint32(frame, 16, wealth);
  return frame;
}

class ContinueAskTest : public ::testing::Test {
 protected:
  // Most of these globals start at the opposite of what the first ask leaves behind, so that a
  // step left out shows up. readyArmed at -1 means the hand's ready wait is still to be used; an
  // ask that finds it at 0 starts no wait.
  void SetUp() override {
    readyArmed = -1;
    anNiuPressed(2) = true;
    inHand = -1;
    gameAdUrl = QStringLiteral("http://tables.test/t7.gamead");
    MainForm->ImgShuffle.Visible = false;
  }
  // The scales are globals that outlive the test, so they go back even when an expectation failed.
  // The body runs before the session member is destroyed, so the session also closes at full
  // scale.
  ~ContinueAskTest() override { scaleX = scaleY = kFullScale; }
  Session session;
};

TEST_F(ContinueAskTest, TheFirstAskOfAHandStartsTheReadyWaitUnderTheClockOnce) {
  for (float scale : {kFullScale, kSmallScale}) {
    SCOPED_TRACE(scale);
    // Called again by hand because the ask of the previous pass left readyArmed at 0. Without it
    // the small-screen pass would be taken for a second ask and place nothing.
    SetUp();
    scaleX = scaleY = scale;
    Deliver(AskFrame(1, 0, 99));
    MainFormWindow& form = MainForm.Get();
    EXPECT_EQ(Ticker(0), QStringLiteral("请点击【继续】按钮继续游戏！"));
    EXPECT_EQ(Ticker(1), QStringLiteral("游戏将在15秒内开始"));
    EXPECT_FALSE(anNiuPressed(2)) << "Ready may be pressed";
    EXPECT_EQ(readyArmed, 0);
    EXPECT_EQ(inHand, 0);
    EXPECT_TRUE(readyCountOn);
    EXPECT_EQ(countDown, 12);
    EXPECT_EQ(form.Number.Caption(), QStringLiteral("12"));
    EXPECT_EQ(form.Number.ForeColor(), kGreen);
    EXPECT_TRUE(form.Number.Visible());
    EXPECT_TRUE(form.Time_Img.Visible());
    // The places form a chain: the clock hangs below Host and the digits are set from the clock,
    // so moving Host moves both. On the small screen the clock takes its left edge from ZhiNan
    // instead.
    EXPECT_EQ(form.Time_Img.Top(), form.Host.Top() + form.Host.Height() + 10 * scale);
    EXPECT_EQ(form.Number.Top(), form.Time_Img.Top() + 5 * scale);
    if (scale < kFullScale) {
      EXPECT_EQ(form.Time_Img.Left(), form.ZhiNan.Left());
      EXPECT_EQ(form.Number.Left(), form.Time_Img.Left() + 48 * scale + 2);
      EXPECT_EQ(form.Number.FontSize(), 12);
    } else {
      EXPECT_EQ(form.Time_Img.Left(), form.Host.Left() - 10);
      EXPECT_EQ(form.Number.Left(), form.Time_Img.Left() + 48);
    }
    // ImgShuffle is the anchor of the seat-change screen. The label and the web page take their
    // places from it, the page directly below with the same width and twice the height, so they
    // must be placed after it.
    EXPECT_EQ(form.ImgShuffle.Left(), 136 * scale);
    EXPECT_EQ(form.ImgShuffle.Top(), 520 * scale);
    EXPECT_EQ(form.LblShuffle.Left(), form.ImgShuffle.Left());
    EXPECT_EQ(form.LblShuffle.Top(), form.ImgShuffle.Top() + 6 * scale);
    const web::WebPanel& page = session.WebBrowser2();
    EXPECT_EQ(page.Left(), form.ImgShuffle.Left());
    EXPECT_EQ(page.Top(), form.ImgShuffle.Top() + form.ImgShuffle.Height());
    EXPECT_EQ(page.Width(), form.ImgShuffle.Width());
    EXPECT_EQ(page.Height(), 2 * form.ImgShuffle.Height());
    EXPECT_EQ(shufflePending, -1);
    EXPECT_FALSE(form.ImgShuffle.Visible()) << "prepared, not opened";

    // The second ask of the hand: only the wealth label changes.
    form.Sysmsg(0).Clear();
    // Values the first ask cannot have left: a repeated start would put back 12, release the
    // button and fill the ticker again. readyArmed, now 0, is what holds the second ask to the
    // wealth label.
    countDown = 5;
    anNiuPressed(2) = true;
    Deliver(AskFrame(1, 0, 150));
    EXPECT_EQ(Ticker(0), QString());
    EXPECT_EQ(countDown, 5);
    EXPECT_TRUE(anNiuPressed(2));
    EXPECT_EQ(form.lbwealth.Caption(), QStringLiteral("150"));
  }
}

TEST_F(ContinueAskTest, ByteElevenMarksAFullRoundOrAShuffleOfTheSeats) {
  // roundDone follows byte 11 whether or not the wait is used up, while seatShuffle is set only
  // when byte 11 is 1 and readyArmed is still -1. The last row shows the difference: byte 11 is 1,
  // yet both stay 0.
  const struct {
    const char* name;
    std::int16_t armed;
    std::uint8_t byte11;
    std::int16_t roundDone, seatShuffle;
  } cases[] = {
      {"0: a full round", -1, 0, -1, 0},
      {"1: the seats shuffled", -1, 1, 0, -1},
      {"0 with the wait used up", 0, 0, -1, 0},
      {"1 with the wait used up", 0, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves roundDone at -1 and the second expects 0, so it is cleared for each
    // case. readyArmed is written after HandStart, so the ask sees the value from the table.
    roundDone = 0;
    between_hands::HandStart();
    readyArmed = c.armed;
    Deliver(AskFrame(c.byte11));
    EXPECT_EQ(roundDone, c.roundDone);
    EXPECT_EQ(seatShuffle, c.seatShuffle);
  }
}

TEST_F(ContinueAskTest, ByteThirteenOpensTheSeatChangeScreenAtOnceAndLeavesTheWealth) {
  MainFormWindow& form = MainForm.Get();
  // Seat 4 and multiple 7 are markers. The frame carries 500, so a wealth taken from it would
  // replace the 7 in both the variable and the caption.
  custom(0).Seat = 4;
  isWealthMutiple = 7;
  form.lbwealth.Caption = QStringLiteral("7");
  Deliver(AskFrame(1, 1, 500));
  EXPECT_TRUE(form.ImgShuffle.Visible());
  EXPECT_TRUE(form.LblShuffle.Visible());
  EXPECT_EQ(form.LblShuffle.Caption(), shuffleText(0));
  EXPECT_TRUE(form.TimerShuffle.Enabled());
  EXPECT_EQ(form.TimerShuffle.Interval(), 300);
  EXPECT_EQ(shuffleShown, -1);
  EXPECT_EQ(shuffleStep, 0);
  EXPECT_EQ(shufflePending, -1) << "Ready opens it again";
  EXPECT_EQ(custom(0).Seat, 4) << "the seats stay";
  EXPECT_TRUE(session.WebBrowser2().Visible());
  // The whole list is compared, so the page must have been loaded exactly once, with the address
  // given in SetUp.
  EXPECT_EQ(session.WebBrowser2().Loaded(), QList<QUrl>{QUrl(gameAdUrl)});
  EXPECT_EQ(isWealthMutiple, 7);
  EXPECT_EQ(form.lbwealth.Caption(), QStringLiteral("7"));
}

TEST_F(ContinueAskTest, TheWealthMultipleBySizeAndScale) {
  // A third digit makes the font smaller and moves the label: 99 stands at 56, 616 in size 18, and
  // 150 at 52, 619 in size 13. On the small screen left is scaled and then gets a fixed 8 or 10 on
  // top, top is only scaled, and the font keeps its size. The last row does not fit a signed
  // 32-bit number: 0x80000001 would read as -2147483647, so it is held at 2147483647.
  const struct {
    const char* name;
    float scale;
    std::uint32_t multiple;
    const char* caption;
    double fontSize, left, top;
  } cases[] = {
      {"99 full size", kFullScale, 99, "99", 18, 56, 616},
      {"150 full size", kFullScale, 150, "150", 13, 52, 619},
      {"99 small screen", kSmallScale, 99, "99", 18, 56 * kSmallScale + 8, 616 * kSmallScale},
      {"150 small screen", kSmallScale, 150, "150", 13, 52 * kSmallScale + 10, 619 * kSmallScale},
      {"top bit set: saturated", kFullScale, 0x80000001u, "2147483647", 13, 52, 619},
  };
  // With the wait already used up, each ask reaches the wealth label without starting a countdown.
  readyArmed = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scaleX = scaleY = c.scale;
    Deliver(AskFrame(1, 0, c.multiple));
    ExpectWealthLabel(c.caption, c.fontSize, c.left, c.top);
  }
  Deliver(AskFrame(1, 0, 0));
  EXPECT_EQ(isWealthMutiple, 0);
  EXPECT_FALSE(MainForm->lbwealth.Visible()) << "the rule is off";
  EXPECT_FALSE(MainForm->Imgwealth.Visible());
}

class ContinueDealerTest : public ::testing::Test {
 protected:
  Session session;
};

TEST_F(ContinueDealerTest, TheDealersWindFlagAndTheReconnectId) {
  const struct {
    std::uint8_t seat;
    const char* wind;
    long pos;
  } cases[] = {{1, "南", 3}, {2, "西", 2}, {4, "北", 1}, {8, "东", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wind);
    // The seat codes are single bits that halve from position to position: 8, 4, 2, 1. A dealer
    // code of 4 is therefore found at position 1, which is the pos of its row.
    const std::uint8_t seats[] = {8, 4, 2, 1};
    for (long j = 0; j <= 3; ++j) {
      custom(j).Seat = seats[j];
      custom(j).Zhuang = 0;
    }
    // The wait is used up and the screen and its page are open, so the checks below see real
    // changes: this message arms the next hand's wait and closes what the last ask may have
    // opened.
    readyArmed = 0;
    MainForm->ImgShuffle.Visible = true;
    MainForm->LblShuffle.Visible = true;
    session.WebBrowser2().SetVisible(true);
    MsgFrame frame = HandOverFrame(ContinueDealer, c.seat);
    PutUint32(frame, 268, 0xFF80FF01);  // 01 FF 80 FF
    Deliver(frame);
    EXPECT_EQ(MainForm->Zhuang.Caption(), QString::fromUtf8(c.wind));
    for (long j = 0; j <= 3; ++j) EXPECT_EQ(custom(j).Zhuang, j == c.pos ? -1 : 0) << j;
    EXPECT_EQ(reconnectId, 0xFF80FF01u);
    EXPECT_EQ(readyArmed, -1);
    EXPECT_FALSE(MainForm->ImgShuffle.Visible());
    EXPECT_FALSE(MainForm->LblShuffle.Visible());
    EXPECT_FALSE(session.WebBrowser2().Visible());
  }
}

TEST_F(ContinueDealerTest, OnlyTheFirstSeatWithTheDealersCodeIsMarked) {
  for (long j = 0; j <= 3; ++j) {
    custom(j).Seat = 0;  // voided by a player leaving
    custom(j).Zhuang = 0;
  }
  // Code 0 equals every voided seat, so the search has to stop at its first match, position 0. The
  // wind shown is the same as for code 1.
  Deliver(HandOverFrame(ContinueDealer, 0));
  EXPECT_EQ(MainForm->Zhuang.Caption(), QStringLiteral("南"));
  EXPECT_EQ(custom(0).Zhuang, -1);
  EXPECT_EQ(custom(1).Zhuang, 0);
}

TEST_F(ContinueDealerTest, AMinimisedOrMaximisedTableComesBackUnlessTheBossKeyHidesIt) {
  const struct {
    const char* name;
    int state;
    std::int16_t bossHidden;
    int after;
    bool lobbyMinimised;
  } cases[] = {
      {"minimised", 1, 0, 0, true},
      {"maximised", 2, 0, 0, true},
      {"normal", 0, 0, 0, false},
      {"hidden by the boss key", 1, -1, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bossHidden = c.bossHidden;
    MainForm->WindowState = c.state;
    // The lobby's messages pile up over the cases. The last two rows expect no message and would
    // otherwise find the one from the rows before.
    session.lobby.messages.clear();
    Deliver(HandOverFrame(ContinueDealer, 4));
    EXPECT_EQ(MainForm->WindowState(), c.after);
    EXPECT_EQ(session.lobby.messages.contains(QStringLiteral("send 274 61472")), c.lobbyMinimised)
        << session.lobby.messages.join(QStringLiteral(", ")).toStdString();
  }
}

TEST(LoginResetTest, ALoginClearsTheFullRound) {
  Session session;
  roundDone = -1;
  MsgFrame reply = ServerFrame(CmdLogin);
  // The result code sits in the low byte of word 3, where a hand-over frame has its kind. The
  // check on loggedIn shows that the reply was accepted, so the reset belongs to a login that
  // succeeded.
  reply(ValueLow(3)) = LoginOk;
  Deliver(reply);
  EXPECT_EQ(loggedIn, -1);
  EXPECT_EQ(roundDone, 0) << "a later table words and warns as before a full round";
}

}  // namespace
}  // namespace morvast::testing
