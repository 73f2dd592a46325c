// The table's keys as the whole program takes them through the input seam: Esc and the exit
// dialog's warning, the boss key with the lobby and the plug-in, the answer time a restore gives
// back, the boss key the tick presses for a player who lets too many turns run out, and Alt then C.
#include <QJsonArray>

#include "testkit/client/input_client.h"
#include "testkit/plugin/fake_carvesh_folder.h"
#include "testkit/server/continue_frames.h"
#include "testkit/server/play_frames.h"
#include "testkit/server/seating_frames.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/play_run.h"

namespace e2e {
namespace {

// Windows' wParam values for WM_SYSCOMMAND. LobbyGot looks for the first among the messages the
// lobby received, and the boss key test sends the second back to the client.
constexpr std::int32_t kScMinimize = 0xF020, kScRestore = 0xF120;
const QString kInHand = QStringLiteral("游戏正在进行，逃跑会扣分！");
const QString kRound = QStringLiteral("您未打完一圈，逃跑会扣分！");

// Drives the client through its input file and judges it from three sides: the state dumps, the
// calls the fake plug-in logged and the messages the fake lobby received. A test seats a table
// first, since the plug-in must be running before its key calls can be counted.
class KeysRun : public PlayRun {
 protected:
  void SetUp() override {
    PlayRun::SetUp();
    inputPath_ = dir_.filePath(QStringLiteral("input"));
  }
  // Sends one input line, expects the client to acknowledge it with "ok", then returns the first
  // dump that WaitForDump yields. Without a dump the result is an empty object, so a check that
  // something is hidden needs proof that the entry exists.
  QJsonObject Key(const QString& line) {
    EXPECT_EQ(testkit::SendInput(inputPath_, line.toUtf8() + '\n'), QByteArray("ok\n"))
        << line.toStdString();
    return WaitForDump([](const QJsonObject&) { return true; }).value_or(QJsonObject());
  }
  // Logged in with the fake plug-in running (started by the first player record), the room's turn
  // time 10 s and `timeoutLimit` timeouts tolerated; seated at code 4 with every record in.
  void SeatPluginTable(std::uint8_t timeoutLimit = 0) {
    // At time scale 20 the 10 s turn time passes in about half a second.
    SessionRun::SeatWithPlugin(plugin_,
                               QStringLiteral("answer Initdll true\nanswer GetBaoInfo false\n"),
                               LoginReply(1, 0, timeoutLimit, 0x05), QStringLiteral("20"));
    // A failed ASSERT in a helper leaves only that helper, so each caller has to check and return
    // by itself.
    if (HasFatalFailure()) return;
    SendVoiceRecords();
    ASSERT_TRUE(
        testkit::WaitUntil([&] { return plugin_.Calls().contains("GetBaoInfo"); }, kWaitMs));
  }
  // Counts whole entries equal to the text, so key 1 would not match "SetKeyDown 112".
  int KeyCalls(int key) const {
    return static_cast<int>(plugin_.Calls().count(QStringLiteral("SetKeyDown %1").arg(key)));
  }
  // Polls until the lobby holds the command at index `from` or later, and returns false after
  // kWaitMs. Callers take `from` before the action, so older messages cannot satisfy the wait.
  bool LobbyGot(std::int32_t command, std::size_t from) const {
    return testkit::WaitUntil(
        [&] {
          const std::vector<testkit::LobbyMessage> all = lobby_->Messages();
          for (std::size_t i = from; i < all.size(); ++i)
            if (all[i].msg == testkit::WM_SYSCOMMAND && all[i].wParam == command) return true;
          return false;
        },
        kWaitMs);
  }
  testkit::FakeCarveshFolder plugin_;
};

TEST_F(KeysRun, EscOpensTheExitDialogOverTheTableAndClosesIt) {
  SeatPluginTable();
  if (HasFatalFailure()) return;
  QJsonObject dump = Key(QStringLiteral("key 27 0 Pic1"));
  EXPECT_TRUE(At(dump, {"frmExit", "visible"}).toBool());
  EXPECT_DOUBLE_EQ(At(dump, {"frmExit", "left"}).toDouble(), 5280);
  EXPECT_DOUBLE_EQ(At(dump, {"frmExit", "top"}).toDouble(), 4410);
  EXPECT_FALSE(ControlEntry(dump, "frmExit", "Label2")["visible"].toBool());
  EXPECT_TRUE(plugin_.Calls().contains("setbankstate 2"));
  dump = Key(QStringLiteral("key 27 0 Pic1"));
  ASSERT_TRUE(dump.contains("frmExit")) << "hidden, still loaded";
  EXPECT_FALSE(At(dump, {"frmExit", "visible"}).toBool());
}

TEST_F(KeysRun, TheExitDialogsWarningFollowsTheHands) {
  SeatTable();
  if (HasFatalFailure()) return;
  // Opens the dialog with one Esc and closes it with a second, so every call starts from a closed
  // dialog. The placeholder keeps a hidden label distinct from a visible one with an empty
  // caption.
  const auto warning = [&]() -> QString {
    const QJsonObject dump = Key(QStringLiteral("key 27 0 Pic1"));
    EXPECT_TRUE(At(dump, {"frmExit", "visible"}).toBool());
    const QJsonObject label = ControlEntry(dump, "frmExit", "Label2");
    Key(QStringLiteral("key 27 0 Pic1"));
    return label["visible"].toBool() ? label["caption"].toString() : QStringLiteral("(hidden)");
  };
  EXPECT_EQ(warning(), QStringLiteral("(hidden)")) << "no hand yet";
  StartHand();
  EXPECT_EQ(warning(), kInHand) << "a hand running";
  Send(testkit::ContinueAskFrame(1));
  EXPECT_EQ(warning(), kRound) << "between hands before a full round";
  Send(testkit::ContinueAskFrame(0));
  EXPECT_EQ(warning(), QStringLiteral("(hidden)")) << "after a full round";
}

TEST_F(KeysRun, TheBossKeyHidesTableAndLobbyAndTheRestoreGivesTheRoomsAnswerTimeBack) {
  SeatPluginTable();
  if (HasFatalFailure()) return;
  const std::size_t from = LobbyCount();
  const QJsonObject dump = Key(QStringLiteral("key 112 0 Pic1"));
  EXPECT_TRUE(LobbyGot(kScMinimize, from));
  EXPECT_EQ(At(dump, {"keys", "bossHidden"}).toInt(), -1);
  EXPECT_EQ(At(dump, {"MainForm", "windowState"}).toInt(), 1);
  // The 10 s answer time is down to 0 or 1 while hidden, so the 10 checked later has to come from
  // the restore.
  const int hiddenSeconds = At(dump, {"session", "turnSeconds"}).toInt();
  EXPECT_TRUE(hiddenSeconds == 0 || hiddenSeconds == 1) << hiddenSeconds;
  EXPECT_EQ(KeyCalls(112), 2) << "the window's handler under key preview, then the table's";
  ASSERT_TRUE(lobby_->SendToClient(kClientCaption, testkit::WM_SYSCOMMAND, kScRestore));
  const QJsonObject restored = SendUntil([](const QJsonObject& d) {
    // The default of -1 keeps a dump without this field from passing as restored.
    return At(d, {"keys", "bossHidden"}).toInt(-1) == 0;
  });
  EXPECT_EQ(At(restored, {"keys", "bossHidden"}).toInt(), 0);
  EXPECT_EQ(At(restored, {"session", "turnSeconds"}).toInt(), 10) << "the login reply's 10 s";
  EXPECT_EQ(At(restored, {"MainForm", "windowState"}).toInt(), 0);
}

TEST_F(KeysRun, ATurnRunOutPastTheLimitPressesTheBossKeyForThePlayer) {
  SeatPluginTable(1);
  if (HasFatalFailure()) return;
  StartAndDeal();
  const std::size_t from = LobbyCount();
  // One second to answer, left to run out: with a limit of 1, this single offer is enough.
  server_.SendFrame(testkit::OfferFrame(kOwn, 16, 1));
  EXPECT_TRUE(LobbyGot(kScMinimize, from));
  // No key is sent in this test, so both calls stem from the client's own press. They are polled
  // for because no Key call has waited for a dump here.
  EXPECT_TRUE(testkit::WaitUntil([&] { return KeyCalls(112) == 2; }, kWaitMs))
      << plugin_.Calls().join('\n').toStdString();
  const auto dump = WaitForDump([](const QJsonObject& d) {
    return At(d, {"keys", "bossHidden"}).toInt() == -1;
  });
  ASSERT_TRUE(dump);
  EXPECT_EQ(At(*dump, {"MainForm", "windowState"}).toInt(), 1);
}

// One key sequence on one screen size; `left` and `top` are read only when `shown` is true.
struct ChatKeysCase {
  const char* name;
  const char* screen;
  std::vector<int> keys;
  bool shown;
  double left, top;
};

class ChatKeysRun : public KeysRun, public ::testing::WithParamInterface<ChatKeysCase> {};

TEST_P(ChatKeysRun, AltThenCShowsTheChatLogAtTheChatPlace) {
  const ChatKeysCase& c = GetParam();
  // Has to be set before the client starts.
  screen_ = QString::fromLatin1(c.screen);
  StartLoggedIn();
  if (HasFatalFailure()) return;
  QJsonObject dump;
  // Each key overwrites the dump, so the checks below see the state after the last one.
  for (int key : c.keys) dump = Key(QStringLiteral("key %1 0 Pic1").arg(key));
  EXPECT_EQ(At(dump, {"Talk", "visible"}).toBool(), c.shown);
  if (!c.shown) return;
  EXPECT_TRUE(At(dump, {"Talk", "topMost"}).toBool());
  EXPECT_DOUBLE_EQ(At(dump, {"Talk", "left"}).toDouble(), c.left);
  EXPECT_DOUBLE_EQ(At(dump, {"Talk", "top"}).toDouble(), c.top);
  // The remembered pair is cleared once it has matched.
  EXPECT_EQ(At(dump, {"keys", "altCKeys"}).toArray(), (QJsonArray{0, 0}));
}

// Either order of 18 (Alt) and 67 (C) opens the log, but 88 (X) between them leaves 88 and 67 as
// the last two keys, and it stays hidden. The expected place is no fixed share of the screen: 4608
// / 1024 is 4.5, while 3240 / 800 is 4.05.
INSTANTIATE_TEST_SUITE_P(
    Keys, ChatKeysRun,
    ::testing::Values(ChatKeysCase{"AltC", "1024x768", {18, 67}, true, 4608, 7603.2},
                      ChatKeysCase{"AltCSmall", "800x600", {18, 67}, true, 3240, 5400},
                      ChatKeysCase{"AltXC", "1024x768", {18, 88, 67}, false, 0, 0},
                      ChatKeysCase{"CAlt", "1024x768", {67, 18}, true, 4608, 7603.2}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace e2e
