// The hand-over's players who left and players short of coins: the texts, the own end, the
// game-over screen and the network stopped for good.
#include <gtest/gtest.h>

#include "extras/dialogs/game_over_dialog.h"
#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/keep_alive_timer.h"
#include "ground/main_form.h"
#include "ground/peers.h"
#include "platform/net/winsock.h"
#include "platform/vbtime/clock.h"
#include "play/sheets/hand_end.h"
#include "protocol/receive/hold.h"
#include "shell/main_tick.h"
#include "table/between_hands.h"
#include "table/scale.h"
#include "table/seat_records.h"
#include "testkit/session/deliver.h"
#include "tests/protocol/handover/handover_frames.h"
#include "wire/commands.h"
#include "wire/player_records.h"

namespace morvast::testing {
namespace {

constexpr std::int16_t kNoCoins = 3;

// The own seat code 1: the left seat (RelPos 1) has code 8, the opposite 4, the right 2.
class HandOverEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vbtime::SetTimeScaleForTests(100);  // the game over's 2 s pause
    MainForm->WindowState = 0;
    custom(0).Name = QStringLiteral("player01");
    custom(0).Seat = 1;
    players(0).NickName = QStringLiteral("Me");
    // Entry 0 repeats the own code so that the index equals the position; the loop starts at 1.
    const std::uint8_t seats[] = {1, 8, 4, 2};
    for (long pos = 1; pos <= 3; ++pos) {
      custom(pos).Name = QStringLiteral("acct%1").arg(pos);
      custom(pos).Seat = seats[pos];
      players(pos).NickName = QStringLiteral("Nick%1").arg(pos);
      players(pos).Cash = 100;
      MainForm->Nid(pos).Caption = players(pos).NickName;
      MainForm->OK(pos).Visible = true;
    }
    // The table starts out reset, with tableCleared at -1. An ending drops it to 0, which is how
    // the tests tell that one took place.
    between_hands::TableReset();
    readyCountOn = true;
    inHand = -1;
  }
  // The time scale and the screen scales are global, so later tests would inherit them.
  void TearDown() override {
    vbtime::SetTimeScaleForTests(1);
    scaleX = scaleY = kFullScale;
  }

  Session session;
};

TEST_F(HandOverEndTest, LeaversAreNamedInSeatOrderOnTheGameOverDialog) {
  const struct {
    const char* name;
    // remaining has one bit for each seat still taken, so a leaver's code is subtracted from 15.
    // 15 - 2 - 4 is 9: codes 1 and 8 stay, 2 and 4 are gone, and the names follow in rising code
    // order, Nick3 before Nick2.
    std::uint8_t ownSeat, remaining;
    std::int16_t roundDone;
    const char* dialog;
  } cases[] = {
      {"two others after a full round", 1, 15 - 2 - 4, -1,
       "玩家Nick3、Nick2退出了游戏！游戏结束！"},
      {"before a full round", 1, 15 - 2, 0, "一圈未打完，玩家Nick3逃跑，已被扣分，游戏结束！"},
      {"seat code 8", 1, 15 - 8, -1, "玩家Nick1退出了游戏！游戏结束！"},
      {"all four (Seat 0): the highest is another's", 1, 0, -1,
       "玩家Me、Nick3、Nick2、Nick1退出了游戏！游戏结束！"},
      {"own seat below the highest", 4, 15 - 4 - 8, -1, "玩家Me、Nick3退出了游戏！游戏结束！"},
      {"own seat code voided", 0, 15 - 1, -1, "玩家Me退出了游戏！游戏结束！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Set after SetUp, which puts the own code back to 1.
    custom(0).Seat = c.ownSeat;
    roundDone = c.roundDone;
    linkWatch = true;
    // The own stay ends only if the own code is the highest among the leavers. In the row with all
    // four gone, the own code is 1 and the highest is 8, so the program goes on and shows the
    // dialog.
    ASSERT_FALSE(EndCodeOf([&] { Deliver(HandOverFrame(ContinueUserLeft, c.remaining)); }))
        << "the own stay goes on";
    EXPECT_EQ(frmOtherExit->Label1.Caption(), QString::fromUtf8(c.dialog));
    EXPECT_TRUE(frmOtherExit->Visible());
    EXPECT_EQ(tableCleared, 0);
    EXPECT_FALSE(linkWatch) << "the game-over screen: no reconnect";
    EXPECT_FALSE(readyCountOn);
    EXPECT_EQ(custom(1).Name, QString());
    // Unloaded so that the next case's check on Visible cannot pass on this case's dialog.
    frmOtherExit.Unload();
  }
}

TEST_F(HandOverEndTest, NobodyLeftChangesNothing) {
  // 15 has all four seat bits set, so the list of leavers is empty and the table must stay as it
  // is.
  Deliver(HandOverFrame(ContinueUserLeft, 15));
  EXPECT_FALSE(frmOtherExit.IsLoaded());
  EXPECT_EQ(tableCleared, -1);
  EXPECT_EQ(custom(1).Name, QStringLiteral("acct1"));
}

TEST_F(HandOverEndTest, TheOwnSeatAsTheHighestLeaverEndsTheStay) {
  session.RunPlugin();
  custom(0).Seat = 4;
  // Codes 1 and 4 are gone and the own code 4 is the higher, so the program ends. With 4 and 8
  // gone, in the table above, the same own seat stays.
  EXPECT_EQ(EndCodeOf([] { Deliver(HandOverFrame(ContinueUserLeft, 15 - 4 - 1)); }),
            vb::ExitCode::Normal);
  EXPECT_TRUE(session.prop.calls.contains("InitExit 0"));
  EXPECT_TRUE(session.lobby.messages.isEmpty()) << "without a word to the lobby";
}

TEST_F(HandOverEndTest, OthersShortOfCoinsAreNamedAndTheLinkStays) {
  LoopbackServer server;
  ASSERT_TRUE(server.Connect(Winsock1()));
  SetTimerKeepAliveEnabled(true);
  MainForm->ImgShuffle.Visible = true;
  MainForm->LblShuffle.Visible = true;
  // The screen's state is kept in shufflePending and shuffleShown as well as in the controls. Both
  // are raised here so that the ending has to clear them too, or the screen could count as open or
  // due later.
  between_hands::ScreenPlaced();
  between_hands::ScreenShown();
  Deliver(HandOverFrame(kNoCoins, 15 - 2 - 4));
  EXPECT_FALSE(MainForm->ImgShuffle.Visible()) << "the seat-change screen closed";
  EXPECT_FALSE(MainForm->LblShuffle.Visible());
  EXPECT_EQ(shufflePending, 0);
  EXPECT_EQ(shuffleShown, 0);
  EXPECT_EQ(Ticker(0), QStringLiteral("玩家Nick3，Nick2金币不够，退出游戏！"));
  EXPECT_FALSE(frmOtherExit.IsLoaded()) << "no dialog";
  EXPECT_EQ(Winsock1().State(), net::SocketState::Connected);
  EXPECT_TRUE(TimerKeepAliveEnabled());
  // The seat keeps its name, unlike after a player has left: only the hand and the countdown are
  // stopped here.
  EXPECT_EQ(custom(3).Name, QStringLiteral("acct3"));
  EXPECT_FALSE(readyCountOn);
  EXPECT_EQ(inHand, 0);
  EXPECT_EQ(tableCleared, 0);
}

TEST_F(HandOverEndTest, TheOwnPlayerShortOfCoinsGetsItsDialogAndTheNetworkStops) {
  const struct {
    const char* name;
    // Both bytes are seat masks. withCoins lacks the bit of each player who is short: 15 - 1 - 2 -
    // 8 leaves 4, so Nick3, Nick1 and the own player are named, the own one last. changeRoom is
    // tested for the own bit 1: 1 | 2 has it and asks for another room, while 2 and 8 lack it and
    // point to the allowance.
    std::uint8_t withCoins, changeRoom;
    const char* dialog;
  } cases[] = {
      {"alone, to change room", 15 - 1, 1, "您的金币不够，请更换房间或充值后继续游戏！"},
      {"alone, to claim the allowance", 15 - 1, 2, "您的金币不够，请领取低保或充值后继续游戏！"},
      {"with others, to change room", 15 - 1 - 2 - 8, 1 | 2,
       "玩家Nick3，Nick1以及您的金币不够，请更换房间或充值后继续游戏！"},
      {"with others, to claim the allowance", 15 - 1 - 2 - 8, 8,
       "玩家Nick3，Nick1以及您的金币不够，请领取低保或充值后继续游戏！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Each case needs a fresh connection, because the one before ended with the socket closed.
    LoopbackServer server;
    ASSERT_TRUE(server.Connect(Winsock1()));
    SetTimerKeepAliveEnabled(true);
    // Everything that could bring the link back or keep it alive is switched on first, so each
    // check below proves a separate step of the shutdown.
    loginPending = true;
    g_bCanRecon = -1;
    linkWatch = true;
    Deliver(HandOverFrame(kNoCoins, c.withCoins, c.changeRoom));
    EXPECT_EQ(frmOtherExit->Label1.Caption(), QString::fromUtf8(c.dialog));
    EXPECT_TRUE(frmOtherExit->Visible());
    EXPECT_EQ(Winsock1().State(), net::SocketState::Closed);
    EXPECT_FALSE(loginPending);
    EXPECT_EQ(g_bCanRecon, 0) << "no reconnect";
    EXPECT_FALSE(linkWatch);
    EXPECT_FALSE(TimerKeepAliveEnabled()) << "no keep-alive";
    EXPECT_FALSE(readyCountOn);
    EXPECT_EQ(Ticker(0), QString()) << "cleared with the seats";
    for (long pos = 1; pos <= 3; ++pos) {
      EXPECT_EQ(custom(pos).Name, QString());
      EXPECT_EQ(players(pos).NickName, QString());
      EXPECT_EQ(players(pos).Cash, 100) << "the coins stay";
      EXPECT_EQ(MainForm->Nid(pos).Caption(), QString());
      EXPECT_FALSE(MainForm->OK(pos).Visible());
    }
    frmOtherExit.Unload();
  }
}

TEST_F(HandOverEndTest, TheWealthBadgeAfterTheOwnShortfall) {
  // The font depends on the number's size and on the scale: 50 gives 16 and 250 gives 12, each one
  // less on the small screen. These are not the sizes used by the call to continue.
  const struct {
    const char* name;
    float scale;
    std::int32_t multiple, ownWealth;
    double fontSize;
    bool shown;
  } cases[] = {
      {"below 100, full size", kFullScale, 2, 50, 16, true},
      {"100 or more, full size", kFullScale, 2, 250, 12, true},
      {"below 100, small screen", kSmallScale, 2, 50, 15, true},
      {"100 or more, small screen", kSmallScale, 2, 250, 11, true},
      {"the rule off", kFullScale, 0, 250, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    scaleX = scaleY = c.scale;
    isWealthMutiple = c.multiple;
    // The others start with 30 each, and these must be gone when the label is written: with 50 of
    // its own it has to read exactly 50.
    wealth.Fill(30);
    wealth(0) = c.ownWealth;
    MainForm->lbwealth.Left = 7;
    // Starts as the opposite of the expected state, so showing and hiding are both real changes.
    // Left is a marker too: the text is refreshed but the label is not moved.
    MainForm->lbwealth.Visible = !c.shown;
    Deliver(HandOverFrame(kNoCoins, 15 - 1));
    const ui::Label& label = MainForm->lbwealth;
    EXPECT_EQ(label.Visible(), c.shown);
    EXPECT_EQ(MainForm->Imgwealth.Visible(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(label.Caption(), QString::number(c.ownWealth)) << "the others' wealth is 0";
    EXPECT_EQ(label.FontSize(), c.fontSize);
    EXPECT_EQ(label.Left(), 7) << "where it stands";
    frmOtherExit.Unload();
  }
}

TEST_F(HandOverEndTest, ThePluginExitsOrWaitsForTheScoreSheetAndForgetsTheSeats) {
  for (std::int16_t endState : {0, 1}) {
    SCOPED_TRACE(endState);
    SetUp();
    session.RunPlugin();
    if (endState == 1) HandOverToPlugin();
    // Starting the plug-in and handing over to it may leave calls of their own; the count of exits
    // below must come from this frame alone.
    session.prop.calls.clear();
    Deliver(HandOverFrame(kNoCoins, 15 - 1));
    if (endState == 1) {
      // The frame waits behind the settlement: the plug-in goes on and the seats stay.
      EXPECT_EQ(HeldCommandsWaiting(), 1u);
      EXPECT_EQ(Prop_ExitPending, 0);
      EXPECT_FALSE(session.prop.calls.contains("InitExit 0"));
      EXPECT_TRUE(session.prop.calls.filter(QStringLiteral("ClearUser")).isEmpty());
      EXPECT_EQ(MainForm->Nid(1).Caption(), QStringLiteral("Nick1"));
      TimerBong_Timer();  // no results from the plug-in: the score sheet at once
      EXPECT_EQ(hand_end::Current(), hand_end::Phase::Shown);
      // The held frame is taken only now that the score sheet is shown. Its work is then the same
      // as in the direct case: one exit, then the seats emptied.
      RunReceiveJob();
      EXPECT_EQ(HeldCommandsWaiting(), 0u);
    }
    EXPECT_EQ(session.prop.calls.count("InitExit 0"), 1);
    EXPECT_TRUE(session.prop.calls.filter(QStringLiteral("ClearUser")).isEmpty())
        << "the plug-in stopped before the seats are emptied";
    for (int pos = 1; pos <= 3; ++pos) EXPECT_EQ(MainForm->Nid(pos).Caption(), QString());
    frmOtherExit.Unload();
    // Ends the settlement so that its phase does not carry over into what runs next.
    hand_end::Abandon();
  }
}

}  // namespace
}  // namespace morvast::testing
