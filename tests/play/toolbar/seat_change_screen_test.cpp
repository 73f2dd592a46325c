// The seat-change screen closed: by its owner with the timer stopped or running on, and by the
// server's messages that take it down.
#include <gtest/gtest.h>

#include "ground/data.h"
#include "ground/main_form.h"
#include "play/toolbar/toolbar.h"
#include "table/between_hands.h"
#include "testkit/session/deliver.h"
#include "testkit/session/session.h"
#include "wire/commands.h"

namespace morvast::testing {
namespace {

class SeatChangeScreenTest : public ::testing::Test {
 protected:
  // Shown as Ready shows it, with the shuffle still announced.
  void Open() {
    ShowSeatChangeScreen();
    between_hands::ScreenPlaced();
  }
  void ExpectHidden() {
    EXPECT_FALSE(MainForm->ImgShuffle.Visible());
    EXPECT_FALSE(MainForm->LblShuffle.Visible());
    EXPECT_FALSE(session.WebBrowser2().Visible());
  }
  ~SeatChangeScreenTest() override { MainForm->TimerShuffle.Enabled = false; }
  Session session;
};

TEST_F(SeatChangeScreenTest, ClosingHidesItAndClearsItsFlagsWithTheTimerStoppedOrRunningOn) {
  for (const ShuffleTimer timer : {ShuffleTimer::Stopped, ShuffleTimer::RunsOn}) {
    SCOPED_TRACE(timer == ShuffleTimer::Stopped ? "stopped" : "runs on");
    Open();
    CloseSeatChangeScreen(timer);
    ExpectHidden();
    EXPECT_EQ(shufflePending, 0);
    EXPECT_EQ(shuffleShown, 0);
    EXPECT_EQ(MainForm->TimerShuffle.Enabled(), timer == ShuffleTimer::RunsOn);
  }
}

TEST_F(SeatChangeScreenTest, TheServersMessagesTakeItDownEachInItsOwnWay) {
  const struct {
    const char* name;
    std::uint8_t cmd;
    bool flagsCleared, timerRuns;
  } cases[] = {
      {"the seat names only hide it", CmdSeatName, false, true},
      {"a player record closes it", CmdUserInfo, true, false},
      {"a player's leave closes it, the timer running on", CmdUserLeave, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    Deliver(ServerFrame(c.cmd, 0));
    ExpectHidden();
    EXPECT_EQ(shufflePending, c.flagsCleared ? 0 : -1);
    EXPECT_EQ(shuffleShown, c.flagsCleared ? 0 : -1);
    EXPECT_EQ(MainForm->TimerShuffle.Enabled(), c.timerRuns);
    MainForm->TimerShuffle.Enabled = false;
  }
}

// With nothing up or pending, a player record hides the page alone and leaves the picture as the
// window's design put it.
TEST_F(SeatChangeScreenTest, APlayerRecordWithTheScreenDownHidesOnlyThePage) {
  MainForm->ImgShuffle.Visible = true;
  MainForm->LblShuffle.Visible = false;
  MainForm->TimerShuffle.Enabled = false;
  between_hands::StartOverForTests();
  session.WebBrowser2().SetVisible(true);
  Deliver(ServerFrame(CmdUserInfo, 0));
  EXPECT_TRUE(MainForm->ImgShuffle.Visible());
  EXPECT_FALSE(session.WebBrowser2().Visible());
}

}  // namespace
}  // namespace morvast::testing
