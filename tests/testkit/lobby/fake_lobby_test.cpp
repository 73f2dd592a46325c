// The fake lobby: recording posts and sends in order, answering sends, vanishing, messages to the
// client's window, and the client as a child process.
#include "testkit/lobby/fake_lobby.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/bus/messages.h"
#include "platform/bus/window.h"
#include "testkit/client/client_process.h"
#include "testkit/lobby/lobby_messages.h"
#include "testkit/server/wait_until.h"

namespace {

using testkit::FakeLobby;
using testkit::LobbyMessage;

// Drives the fake lobby through the platform bus in both directions and also starts child
// processes with the client launcher. Each test gets a bus directory of its own, named in an
// environment variable, through which windows are looked up. The lobby records what reaches its
// window, and the tests compare that record or the messages that a window in this process has
// seen. The timeout is an upper limit, since the waits end as soon as their condition holds.
constexpr int kTimeoutMs = 5000;

class FakeLobbyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    busDir_ = root_.path() + "/bus";
    // This must come before the first bus call of a test, so that windows are looked up in the
    // fresh directory and not among those of another run.
    qputenv("MORVAST_BUS_DIR", QFile::encodeName(busDir_));
  }
  void TearDown() override { qunsetenv("MORVAST_BUS_DIR"); }

  QTemporaryDir root_;
  QString busDir_;
};

TEST_F(FakeLobbyTest, RecordsPostsAndSendsInOrderAndAnswersSends) {
  FakeLobby lobby;
  ASSERT_TRUE(lobby.Start());
  // SendMessage returns the lobby's answer, so 77 shows that the value came back from it, while a
  // post just reports that it was delivered.
  lobby.SetSendResult(77);
  // The platform bus's own calls, as the client makes them: the lobby answers from its thread.
  const bus::Handle hwnd = bus::FindWindow("Vantro山庄");
  ASSERT_NE(hwnd, 0);
  EXPECT_EQ(bus::SendMessage(hwnd, testkit::WM_SYSCOMMAND, testkit::SC_RESTORE, 0), 77);
  EXPECT_NE(bus::PostMessage(hwnd, testkit::GM_NOTLOGGEDIN, 0, 0), 0);
  EXPECT_NE(bus::PostMessage(hwnd, testkit::GM_CONNECTED, 0, 0), 0);
  EXPECT_EQ(bus::SendMessage(hwnd, testkit::WM_SYSCOMMAND, testkit::SC_MINIMIZE, 0), 77);
  // The last argument is the index to search from. Without the 3, the SC_RESTORE at index 0 would
  // match at once and the record might be read too early.
  ASSERT_TRUE(lobby.WaitForMessage(testkit::WM_SYSCOMMAND, kTimeoutMs, 3));

  const std::vector<LobbyMessage> got = lobby.Messages();
  ASSERT_EQ(got.size(), 4u);
  const struct {
    LobbyMessage::Kind kind;
    std::uint32_t msg;
    std::int32_t wParam;
  } expected[] = {{LobbyMessage::Kind::Send, testkit::WM_SYSCOMMAND, testkit::SC_RESTORE},
                  {LobbyMessage::Kind::Post, testkit::GM_NOTLOGGEDIN, 0},
                  {LobbyMessage::Kind::Post, testkit::GM_CONNECTED, 0},
                  {LobbyMessage::Kind::Send, testkit::WM_SYSCOMMAND, testkit::SC_MINIMIZE}};
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].kind, expected[i].kind) << i;
    EXPECT_EQ(got[i].msg, expected[i].msg) << i;
    EXPECT_EQ(got[i].wParam, expected[i].wParam) << i;
    if (i > 0) {
      // Equal times are allowed, because two messages can arrive within one millisecond.
      EXPECT_LE(got[i - 1].atMs, got[i].atMs);
    }
  }
  // The message is already recorded, so a timeout of 0 is enough. The wParam filter has to pass
  // over the earlier WM_SYSCOMMAND with SC_RESTORE.
  EXPECT_TRUE(lobby.WaitForMessage(testkit::WM_SYSCOMMAND, 0, 0, testkit::SC_MINIMIZE));
}

TEST_F(FakeLobbyTest, CanBeAbsentOrVanishAndComeBack) {
  FakeLobby lobby("自定大厅");
  // Constructing the lobby does not make its window findable; Start does.
  EXPECT_EQ(bus::FindWindow("自定大厅"), 0);
  ASSERT_TRUE(lobby.Start());
  EXPECT_NE(bus::FindWindow("自定大厅"), 0);
  lobby.Vanish();
  EXPECT_FALSE(lobby.Listening());
  EXPECT_EQ(bus::FindWindow("自定大厅"), 0);
  // The entry on disk must go as well as the window, and the second Start has to create it again.
  EXPECT_FALSE(QFile::exists(lobby.PathOf("自定大厅")));
  ASSERT_TRUE(lobby.Start());
  EXPECT_NE(bus::FindWindow("自定大厅"), 0);
}

TEST_F(FakeLobbyTest, SendsLobbyMessagesToTheClientsWindow) {
  FakeLobby lobby;
  bus::Window client("wexolin");
  std::vector<std::uint32_t> seen;
  client.SetWindowProc([&](bus::Handle, std::uint32_t msg, std::int32_t, std::int32_t) {
    seen.push_back(msg);
    // A distinct answer for one message shows that SendToClient returns the window procedure's
    // result.
    return msg == testkit::LM_ASKHAND ? 5 : 0;
  });
  // The window exists but does not listen yet, so the post must fail and leave nothing in the
  // list.
  EXPECT_FALSE(lobby.PostToClient("wexolin", testkit::LM_CONNECT));
  ASSERT_TRUE(client.Listen());

  for (std::uint32_t msg : {testkit::LM_CONNECT, testkit::LM_ASKLEAVE, testkit::LM_LEAVE, 4242u})
    EXPECT_TRUE(lobby.PostToClient("wexolin", msg)) << msg;
  // The client lives in this process: the send runs the event loop while it waits.
  EXPECT_EQ(lobby.SendToClient("wexolin", testkit::LM_ASKHAND), 5);
  // Posts are handled by the event loop, so the count is waited for before the order is compared.
  ASSERT_TRUE(testkit::WaitUntil([&] { return seen.size() == 5; }, kTimeoutMs));
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{testkit::LM_CONNECT, testkit::LM_ASKLEAVE,
                                              testkit::LM_LEAVE, 4242u, testkit::LM_ASKHAND}));
  client.StopListening();
  EXPECT_FALSE(lobby.SendToClient("wexolin", testkit::LM_ASKHAND));
}

TEST_F(FakeLobbyTest, LaunchesTheClientWithItsSeamsAndReportsTheExitCode) {
  testkit::ClientProcess client("/bin/sh");
  testkit::ClientSeams seams;
  seams.busDir = busDir_;
  seams.timeScale = "20";
  // The child checks its environment and exits 7 when every seam is as set, 1 otherwise.
  const QString check =
      "test \"$MORVAST_BUS_DIR\" = \"$1\" && test \"$MORVAST_SCREEN\" = 1024x768 && "
      "test \"$MORVAST_TIME_SCALE\" = 20 && test -z \"${MORVAST_MSGBOX_LOG+set}\" && "
      "test \"$QT_QPA_PLATFORM\" = offscreen && test \"$SDL_AUDIODRIVER\" = dummy && exit 7; exit "
      "1";
  // The variable is set here but not in the seams, so the launcher must remove it. The script's
  // ${NAME+set} form detects a variable even when it is empty.
  qputenv("MORVAST_MSGBOX_LOG", "/tmp/inherited-and-removed");
  // With -c the shell takes the argument after the script as $0, so the directory becomes $1.
  ASSERT_TRUE(client.Start({"-c", check, "sh", busDir_}, seams));
  qunsetenv("MORVAST_MSGBOX_LOG");
  EXPECT_EQ(client.WaitForExit(kTimeoutMs), 7);

  testkit::ClientProcess sleeper("/bin/sh");
  ASSERT_TRUE(sleeper.Start({"-c", "sleep 30"}, seams));
  // The child still sleeps after 100 ms, so there is no exit code to report yet.
  EXPECT_FALSE(sleeper.WaitForExit(100));
  sleeper.Kill();
  EXPECT_FALSE(sleeper.Running());
}

}  // namespace
