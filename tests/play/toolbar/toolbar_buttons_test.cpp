// The toolbar's buttons besides Ready: the windows they open and close, the hide button, the
// rules page, and the plug-in's notice.
#include <gtest/gtest.h>

#include "extras/chat/chat_log_form.h"
#include "extras/dialogs/exit_dialog.h"
#include "extras/dialogs/sound_settings.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/rings.h"
#include "play/sheets/hero_form.h"
#include "play/sheets/score_form.h"
#include "play/toolbar/toolbar.h"
#include "testkit/session/session.h"
#include "testkit/web/recording_url_opener.h"

namespace morvast::testing {
namespace {

// Clicks the toolbar's buttons by index and checks which windows show, what the plug-in and the
// lobby are told, and what is queued or opened. A recording opener stands in for the browser, so
// the address of the rules page ends up in a list the test can read. Session supplies the recorded
// plug-in and lobby calls, which tests clear before the click they want to look at.
constexpr std::int16_t kSend = 0, kChatLog = 1, kSettings = 3, kHide = 4, kScore = 5, kHands = 6,
                       kRules = 7, kExit = 8;

class ToolbarButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetUrlOpener(&opener); }
  // The opener is a member of the fixture, so the global pointer to it has to go before the
  // fixture is destroyed.
  void TearDown() override { SetUrlOpener(nullptr); }
  testkit::RecordingUrlOpener opener;
  Session session;
};

TEST_F(ToolbarButtonsTest, TheRunningPluginHearsOfTheWindowButtonsOnly) {
  const struct {
    const char* name;
    std::int16_t index;
    std::int16_t state;
    bool told;
  } cases[] = {
      {"settings", kSettings, 1, true},
      {"score sheet", kScore, 1, true},
      {"hands", kHands, 2, true},
      {"exit", kExit, 1, true},
      {"rules", kRules, 1, false},
      {"hide", kHide, 1, false},
      {"settings, no plug-in", kSettings, 0, false},
      {"exit, no plug-in", kExit, -1, false},
  };
  // States 1 and 2 count as a running plug-in, 0 and -1 do not. With state 1 the settings button
  // gives one setbankstate call, with state 0 none.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    session.prop.calls.clear();
    session.RunPlugin(c.state);
    AnNiu_Click(c.index);
    EXPECT_EQ(session.prop.calls.filter("setbankstate"),
              c.told ? QStringList{"setbankstate 2"} : QStringList{});
  }
}

// The last two presses use the same button: the first of them swaps the hands list for the score
// sheet, the second closes the sheet and opens nothing.
TEST_F(ToolbarButtonsTest, TheScoreSheetAndTheHandsListCloseEachOther) {
  AnNiu_Click(kScore);
  EXPECT_TRUE(Score->Visible());
  AnNiu_Click(kHands);
  EXPECT_TRUE(Hero->Visible());
  EXPECT_FALSE(Score->Visible());
  AnNiu_Click(kScore);
  EXPECT_TRUE(Score->Visible());
  EXPECT_FALSE(Hero->Visible());
  AnNiu_Click(kScore);
  EXPECT_FALSE(Score->Visible()) << "the same button closes its own window";
}

TEST_F(ToolbarButtonsTest, TheWindowsOpenOverTheTable) {
  MainFormWindow& table = MainForm.Get();
  // The table sits away from the screen's origin, so a window placed without regard to the table's
  // own position would miss the expected coordinates.
  table.Move(600, 300, 15360, 11520);
  table.Pic1.Move(0, 0, 15360, 11520);
  AnNiu_Click(kScore);
  // Half of the width left over beside the sheet is added to the table's left edge, which centres
  // it; the top works the same way.
  EXPECT_DOUBLE_EQ(Score->Left(), 600 + (15360 - Score->Width()) / 2);
  EXPECT_DOUBLE_EQ(Score->Top(), 300 + (11520 - Score->Height()) / 2);
  AnNiu_Click(kSettings);
  EXPECT_TRUE(VosSet->Visible());
  // Measured back from the table's right and bottom edges: 15960 - 3646.5 gives a left of 12313.5,
  // and 11820 - 6702.75 gives a top of 5117.25.
  EXPECT_DOUBLE_EQ(VosSet->Left(), 600 + 15360 - 1.1 * 3315);
  EXPECT_DOUBLE_EQ(VosSet->Top(), 300 + 11520 - 1.35 * 4965);
  AnNiu_Click(kExit);
  EXPECT_TRUE(frmExit->Visible());
  AnNiu_Click(kExit);
  EXPECT_FALSE(frmExit->Visible());
}

TEST_F(ToolbarButtonsTest, HideIsTheBossKeyForTheTableTheLobbyAndThePlugin) {
  AnNiu_Click(kScore);
  AnNiu_Click(kSettings);
  // Started after the two windows are open and then cleared, so the list below holds nothing but
  // what the hide button sends.
  session.RunPlugin();
  session.prop.calls.clear();
  AnNiu_Click(kHide);
  EXPECT_EQ(MainForm->WindowState(), 1);
  EXPECT_FALSE(Score->Visible());
  EXPECT_FALSE(VosSet->Visible());
  EXPECT_EQ(bossHidden, -1);
  EXPECT_EQ(session.lobby.messages, QStringList{"send 274 61472"}) << "the lobby minimised";
  EXPECT_EQ(session.prop.calls, QStringList{"SetKeyDown 112"});
}

TEST_F(ToolbarButtonsTest, SendIgnoresTheChatWaitAndTheLogButtonTogglesTheChatLog) {
  ResetBuffers();
  chatReady = 0;  // a typed line was just sent: Enter would refuse
  MainForm->Chat.Text = QStringLiteral("hi");
  AnNiu_Click(kSend);
  int frames = 0;
  // TakeSendFrame returns false once the queue is empty, which ends the count.
  for (MsgFrame frame; TakeSendFrame(frame);) ++frames;
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(MainForm->Chat.Text, QString());
  EXPECT_EQ(chatReady, 0) << "the wait is neither needed nor cleared";
  EXPECT_FALSE(MainForm->TimerChat.IsRunning());

  AnNiu_Click(kChatLog);
  EXPECT_TRUE(Talk->Visible());
  EXPECT_TRUE(Talk->TopMost());
  AnNiu_Click(kChatLog);
  EXPECT_FALSE(Talk->Visible());
}

TEST_F(ToolbarButtonsTest, RulesOpenTheGameInfoPageOfTheService) {
  serviceAddress = QStringLiteral("www.morvast.com");
  AnNiu_Click(kRules);
  // Asserted, not just expected, because the next check reads the first element.
  ASSERT_EQ(opener.Opened().size(), 1);
  EXPECT_EQ(opener.Opened()[0].toString(),
            QStringLiteral("http://www.morvast.com/gameinfo/qelvorn/index.php"));
}

}  // namespace
}  // namespace morvast::testing
