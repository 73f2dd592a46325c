// The table window's keys: the boss key of each handler, the plug-in's keys, Esc and the exit
// dialog, the Alt/C pair, and the answer time the restore gives back.
#include "play/toolbar/table_keys.h"

#include <gtest/gtest.h>

#include "extras/chat/chat_log_form.h"
#include "extras/chat/quick_phrase_form.h"
#include "extras/dialogs/exit_dialog.h"
#include "extras/dialogs/player_card.h"
#include "extras/dialogs/sound_settings.h"
#include "extras/props/props.h"
#include "ground/boss_turn_seconds.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "play/sheets/hero_form.h"
#include "play/sheets/score_form.h"
#include "shell/startup.h"
#include "testkit/session/session.h"

namespace morvast::testing {
namespace {

// Feeds key codes to the table window's handlers and checks the windows, the shared globals and
// the calls that the session records for the plug-in and the lobby. SetUp starts the plug-in, sets
// the answer time to 10 and shows the window unminimised. Some tests press one key, others a
// sequence in which the previous key or an open dialog decides the outcome. The state is global,
// so loops over cases put it back themselves.
constexpr std::int16_t kEsc = 27, kAlt = 18, kC = 67, kX = 88, kF1 = 112, kF2 = 113, kF6 = 117;
const QString kMinimiseLobby = QStringLiteral("send 274 61472");

class TableKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session.RunPlugin();
    turnSeconds = 10;
    MainForm->Show();
    MainForm->WindowState = 0;
  }
  // Opens the windows that the boss key tests look at, so that one found hidden later was put away
  // by the key and had not merely stayed closed.
  static void ShowFloatingWindows() {
    Information->Show();
    frmExit->Show();
    Talk->Show();
    huifu->Show();
    VosSet->Show();
    Hero->Show();
    Score->Show();
  }
  // Other calls share the list, such as the setbankstate that Esc causes, so only the key calls
  // are picked out.
  QStringList KeyCalls() const { return session.prop.calls.filter(QStringLiteral("SetKeyDown")); }
  Session session;
};

TEST_F(TableKeysTest, EachBossKeyHidesTheTableAndTheLobby) {
  const struct {
    const char* name;
    void (*press)();
    bool allWindows;  // VosSet, Hero, Score hidden, frmExit unloaded, an answer time of 0 or 1
  } cases[] = {
      {"table", [] { Pic1_KeyDown(kF1, 0); }, true},
      {"ticker", [] { Sysmsg_KeyDown(1, kF1, 0); }, true},
      {"small-table picture", [] { Pic2_KeyDown(kF1, 0); }, true},
      {"window", [] { Form_KeyDown(kF1, 0); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left the table hidden and minimised with its calls recorded; without these
    // resets the checks below could pass on old results.
    bossHidden = 0;
    turnSeconds = 10;
    MainForm->WindowState = 0;
    session.prop.calls.clear();
    session.lobby.messages.clear();
    ShowFloatingWindows();
    c.press();
    EXPECT_EQ(bossHidden, -1);
    EXPECT_EQ(MainForm->WindowState(), 1);
    EXPECT_EQ(session.lobby.messages, QStringList{kMinimiseLobby});
    EXPECT_EQ(KeyCalls(), QStringList{"SetKeyDown 112"});
    EXPECT_FALSE(Information.IsLoaded());
    EXPECT_FALSE(Talk->Visible());
    EXPECT_FALSE(huifu->Visible());
    // Asks for loaded rather than visible, because a dialog that is merely hidden stays loaded, as
    // closing it with Esc shows.
    EXPECT_EQ(frmExit.IsLoaded(), !c.allWindows);
    EXPECT_EQ(VosSet->Visible(), !c.allWindows);
    EXPECT_EQ(Hero->Visible(), !c.allWindows);
    EXPECT_EQ(Score->Visible(), !c.allWindows);
    // The three handlers marked allWindows may leave either 0 or 1, so both are accepted; the
    // window's own handler leaves the 10 set above.
    if (c.allWindows) {
      EXPECT_TRUE(turnSeconds == 0 || turnSeconds == 1) << turnSeconds;
    } else {
      EXPECT_EQ(turnSeconds, 10);
    }
    TakeSavedTurnSeconds(8);
  }
}

TEST_F(TableKeysTest, OtherKeysOfTheTickerAndTheTableHideNothing) {
  ShowFloatingWindows();
  Sysmsg_KeyDown(0, kF2, 0);
  Pic2_KeyDown(kEsc, 0);
  Pic1_KeyDown(kF2, 0);
  EXPECT_EQ(bossHidden, 0);
  EXPECT_EQ(MainForm->WindowState(), 0);
  EXPECT_TRUE(session.lobby.messages.isEmpty());
  EXPECT_TRUE(Talk->Visible());
  EXPECT_TRUE(KeyCalls().isEmpty()) << "only the window's own handler passes F2 on";
}

TEST_F(TableKeysTest, TheWindowPassesThePluginsKeysOnlyF1WhileTheChatBoxHasTheFocus) {
  Form_KeyDown(kF2, 0);
  Form_KeyDown(kF6, 0);
  Form_KeyDown(kEsc, 0);
  // The codes of F2 and F6 arrive in the order pressed, and Esc, code 27, adds no entry.
  EXPECT_EQ(KeyCalls(), (QStringList{"SetKeyDown 113", "SetKeyDown 117"}));
  EXPECT_EQ(bossHidden, 0);
  session.prop.calls.clear();
  Prop_ChatFocus = -1;
  Form_KeyDown(kF2, 0);
  Form_KeyDown(kF1, 0);
  // One entry for two presses: F2 is held back and F1 still goes through as 112.
  EXPECT_EQ(KeyCalls(), QStringList{"SetKeyDown 112"});
  session.prop.calls.clear();
  Prop_GameDllState = 0;
  Form_KeyDown(kF2, 0);
  EXPECT_TRUE(KeyCalls().isEmpty()) << "no plug-in running";
}

TEST_F(TableKeysTest, EscTellsThePluginAndOpensAndClosesTheExitDialog) {
  handCount = -3;
  Pic1_KeyDown(kEsc, 0);
  EXPECT_EQ(session.prop.calls, QStringList{"setbankstate 2"});
  ASSERT_TRUE(frmExit->Visible());
  EXPECT_EQ(handCount, 0) << "a negative hand count outside a hand";
  EXPECT_FALSE(frmExit->Label2.Visible());
  Pic1_KeyDown(kEsc, 0);
  EXPECT_FALSE(frmExit->Visible());
  EXPECT_TRUE(frmExit.IsLoaded());
  // Flags such as inHand and bossHidden hold -1 when set and 0 when clear.
  inHand = -1;
  handCount = -3;
  Pic1_KeyDown(kEsc, 0);
  EXPECT_TRUE(frmExit->Visible());
  EXPECT_EQ(handCount, -3) << "left alone during a hand";
}

TEST_F(TableKeysTest, AltThenCShowsTheChatLogTopMost) {
  const struct {
    const char* name;
    std::vector<std::int16_t> keys;
    bool shown;
  } cases[] = {
      {"Alt, C", {kAlt, kC}, true},         {"C, Alt", {kC, kAlt}, true},
      {"Alt, X, C", {kAlt, kX, kC}, false}, {"Alt, Esc, C", {kAlt, kEsc, kC}, true},
      {"Alt, Alt", {kAlt, kAlt}, false},
  };
  // Alt and C count as a pair in either order when nothing but Esc comes between them. In Alt, X,
  // C the X breaks the pair, and Alt twice does not make one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Talk->Hide();
    Talk->TopMost = false;
    for (std::int16_t key : c.keys) Pic1_KeyDown(key, 0);
    EXPECT_EQ(Talk->Visible(), c.shown);
    EXPECT_EQ(Talk->TopMost(), c.shown);
    Pic1_KeyDown(kX, 0);  // the next case starts clear
    // The case with Esc in it opens the exit dialog, which would otherwise stay up for the cases
    // after it.
    frmExit.Unload();
  }
}

TEST_F(TableKeysTest, TheRestoreGivesBackTheAnswerTimeEveryBossKeyReplaced) {
  // The unary plus turns both lambdas into plain function pointers; two lambdas have different
  // types, and the braced list needs a single one.
  for (void (*press)() : {+[] { Pic1_KeyDown(kF1, 0); }, +[] { Form_KeyDown(kF1, 0); }}) {
    turnSeconds = 10;
    press();
    MainFormWindow& form = MainForm.Get();
    // The window must be back to normal before the resize handler runs, since the press left it
    // minimised.
    form.WindowState = 0;
    MainForm_Resize(form);
    EXPECT_EQ(bossHidden, 0);
    // The window's handler did not change the 10 on the press, so for that key this checks that
    // the restore writes no other value over it.
    EXPECT_EQ(turnSeconds, 10);
  }
}

}  // namespace
}  // namespace morvast::testing
