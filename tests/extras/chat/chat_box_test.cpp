// The chat box's keys: the function keys for the plug-in, F1 the boss key with the answer time
// given back by the restore, and the chat log emptied once it holds more than 100 rows.
#include <gtest/gtest.h>

#include "extras/chat/chat_input.h"
#include "extras/chat/chat_log_form.h"
#include "extras/chat/quick_phrase_form.h"
#include "ground/boss_turn_seconds.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/rings.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/key_codes.h"
#include "play/sheets/score_form.h"
#include "shell/startup.h"
#include "shell/table_window_events.h"
#include "testkit/session/session.h"

namespace morvast::testing {
namespace {

// Drives the chat box through injected key presses and reads the results from the program's
// globals, the chat log's rows, the frames queued for sending and the recorded lobby and plug-in
// calls. The globals outlive a test, so the fixture sets them anew each time. The number 61472 is
// 0xF020, the minimise command of a Windows system command message (274).
const QString kMinimiseLobby = QStringLiteral("send 274 61472");

class ChatBox : public ::testing::Test {
 protected:
  // The handlers go in before WindowState is set, because restoring the window is what ends the
  // boss key's hiding. The globals are set last, so whatever a handler does to them here is
  // overwritten.
  void SetUp() override {
    MainFormWindow::SetResizeHandler(MainForm_Resize);
    InstallTableWindowEvents(MainForm.Get());
    MainForm->WindowState = 0;
    bossHidden = 0;
    turnSeconds = 30;
    ForgetSavedTurnSeconds();
  }
  void Press(int key) { ui::PressKey(MainForm->Chat.Widget(), key, 0); }
  Session session;
};

TEST_F(ChatBox, F1HidesTheTableAndItsWindowsAndTheRestoreGivesTheAnswerTimeBack) {
  Talk->Show();
  huifu->Show();
  Score->Show();
  // Dropped so that the single minimise message counted below can come from F1 alone.
  session.lobby.messages.clear();
  Press(ui::kVkF1);
  EXPECT_EQ(bossHidden, -1);
  EXPECT_EQ(turnSeconds, 0);
  EXPECT_EQ(MainForm->WindowState, 1);
  EXPECT_FALSE(Talk->Visible);
  EXPECT_FALSE(huifu->Visible);
  EXPECT_FALSE(Score->Visible);
  EXPECT_EQ(session.lobby.messages.filter(kMinimiseLobby).size(), 1);

  // The answer time has to survive two rounds of hiding: 30 becomes 0, and after the second
  // restore it must read 30 again, not the 0 set while hidden.
  MainForm->WindowState = 0;
  Press(ui::kVkF1);  // a second boss key keeps the value the first replaced
  MainForm->WindowState = 0;
  EXPECT_EQ(turnSeconds, 30);
  EXPECT_EQ(bossHidden, 0);

  bossHidden = -1;  // hidden without a saved value
  // The window is already restored, so it is minimised first to make the return to 0 a real
  // change. With nothing saved, the answer time becomes 8.
  MainForm->WindowState = 1;
  MainForm->WindowState = 0;
  EXPECT_EQ(turnSeconds, 8);
}

TEST_F(ChatBox, FunctionKeysReachTheRunningPlugInOnce) {
  Press(ui::kVkF1 + 1);
  EXPECT_TRUE(session.prop.calls.isEmpty()) << "the plug-in does not run";
  session.RunPlugin();
  // Presses 113 to 118, but five calls are expected: 113 to 117 reach the plug-in and 118, one
  // past F6, does not.
  for (int key = ui::kVkF1 + 1; key <= ui::kVkF6 + 1; ++key) Press(key);
  EXPECT_EQ(session.prop.calls, (QStringList{"SetKeyDown 113", "SetKeyDown 114", "SetKeyDown 115",
                                             "SetKeyDown 116", "SetKeyDown 117"}));
  EXPECT_EQ(MainForm->WindowState, 0) << "only F1 is the boss key";
}

TEST_F(ChatBox, EnterSendsOneLineAndRefusesTextUntilTheWaitEnds) {
  ResetBuffers();
  chatReady = -1;
  ui::TextBox& chat = MainForm->Chat;
  auto enter = [&](const char* text) {
    chat.Text = QString::fromUtf8(text);
    Press(ui::kVkReturn);
    int frames = 0;
    // Draining the queue until it is empty makes the count cover this Enter alone.
    for (MsgFrame frame; TakeSendFrame(frame);) ++frames;
    return frames;
  };
  EXPECT_EQ(enter("a"), 1);
  EXPECT_TRUE(MainForm->TimerChat.IsRunning());
  EXPECT_EQ(enter(""), 0) << "an empty box while waiting";
  EXPECT_EQ(Talk->Text1.ListCount(), 0);
  EXPECT_EQ(enter("b"), 0);
  EXPECT_EQ(chat.Text, QString()) << "the text is dropped";
  EXPECT_EQ(Talk->Text1.List(0), QStringLiteral("（发送消息太快！）"));
  // Called directly, so the test need not sit through the real interval.
  TimerChat_Timer();
  EXPECT_FALSE(MainForm->TimerChat.IsRunning());
  EXPECT_EQ(enter(""), 0) << "sends nothing but starts the wait";
  // Refused because of the empty Enter before it, which adds the second notice to the log.
  EXPECT_EQ(enter("c"), 0);
  EXPECT_EQ(Talk->Text1.ListCount(), 2);
  TimerChat_Timer();
  EXPECT_EQ(enter("d"), 1);
}

TEST_F(ChatBox, ATypedCharacterEmptiesALogOfMoreThanAHundredRows) {
  // Both sides of the limit: 100 rows stay as they are, 101 are cleared to 0, and the typed
  // character adds no row itself.
  for (const int rows : {100, 101}) {
    SCOPED_TRACE(rows);
    Talk->Text1.Clear();
    for (int i = 0; i < rows; ++i) Talk->Text1.AddItem(QStringLiteral(" line"));
    ui::TypeText(MainForm->Chat.Widget(), QStringLiteral("a"));
    EXPECT_EQ(Talk->Text1.ListCount(), rows > 100 ? 0 : rows);
  }
}

}  // namespace
}  // namespace morvast::testing
