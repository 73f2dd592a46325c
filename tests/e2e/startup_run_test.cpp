// The binary's start-up against the fake lobby and server: a good line, a second copy and a missing
// lobby.
#include <QByteArray>
#include <QFile>
#include <QJsonArray>

#include "platform/vb/exit_code.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/client_run.h"

namespace e2e {
namespace {

// Runs the client binary as a separate process and judges it from outside: by the messages the
// fake lobby received, the state dump file, the server's connections and frames, message boxes and
// the exit code. Where a test posts to the client, it first waits for the state dump, because the
// client is reached by its caption and takes messages there once start-up has finished. The lobby
// has to be started before the client, since a client that finds none ends at once.
constexpr std::uint32_t kAskHand = 1125;
constexpr std::uint32_t kNotInHand = 1024;
constexpr std::int32_t kMinimise = 0xF020;
constexpr std::uint32_t kClose = 0x0010;
const QString kClientCaption = QStringLiteral("wexolin");

// WaitForExit is compared with a plain number, so the enumerator is cast here once for the tests
// that check how the process ended.
int Code(vb::ExitCode code) { return static_cast<int>(code); }

using StartupRun = ClientRun;

TEST_F(StartupRun, GoodLineRestoresLobbyConnectsOnceAndStaysMinimised) {
  auto lobby = StartLobby();
  testkit::ClientProcess client(ClientBinary());
  Start(client, GoodLine(server_.Port()).Text(), Seams());

  // Searching from index 0 also finds a restore that arrived before this wait began.
  ASSERT_TRUE(lobby->WaitForMessage(kSysCommand, kStartTimeoutMs, 0, kRestore));
  ASSERT_TRUE(server_.WaitForConnection(1, kStartTimeoutMs));
  const auto dump = WaitForStateDump(stateDump_);
  ASSERT_TRUE(dump);
  EXPECT_EQ(At(*dump, {"MainForm", "caption"}).toString(), QStringLiteral("wexolin"));
  // 1 is the minimised state; the form still counts as visible, so minimised is told apart from
  // hidden.
  EXPECT_EQ(At(*dump, {"MainForm", "windowState"}).toInt(), 1);
  EXPECT_TRUE(At(*dump, {"MainForm", "visible"}).toBool());
  EXPECT_EQ(At(*dump, {"startup", "commandLine", "lobbyCaption"}).toString(), kDefaultLobby);
  EXPECT_EQ(At(*dump, {"startup", "RoomName"}).toString(), QStringLiteral("一号房间"));

  // From the last step on the client takes the lobby's messages under its caption.
  const std::size_t before = lobby->Messages().size();
  // The message count was taken before this post, so an earlier answer cannot satisfy the wait and
  // a quick one is not missed.
  ASSERT_TRUE(lobby->PostToClient(kClientCaption, kAskHand));
  EXPECT_TRUE(lobby->WaitForMessage(kNotInHand, kStartTimeoutMs, before));
  // A second connection or a message box would come late, so events run for 300 ms before their
  // absence is checked.
  testkit::RunEventsFor(300);
  EXPECT_EQ(server_.ConnectionCount(), 1);
  EXPECT_TRUE(MessageBoxes().isEmpty());
  EXPECT_TRUE(client.Running());
}

TEST_F(StartupRun, RestoredWindowMinimisesLobby) {
  auto lobby = StartLobby();
  testkit::ClientProcess client(ClientBinary());
  Start(client, GoodLine(server_.Port()).Text(), Seams());
  ASSERT_TRUE(WaitForStateDump(stateDump_));

  const std::size_t before = lobby->Messages().size();
  ASSERT_TRUE(lobby->PostToClient(kClientCaption, kSysCommand, kRestore));
  EXPECT_TRUE(lobby->WaitForMessage(kSysCommand, kStartTimeoutMs, before, kMinimise));
  EXPECT_TRUE(client.Running());
}

// The lobby vanishes after start-up is complete, so the exit code comes from the restore looking
// for it again and not from the check at launch.
TEST_F(StartupRun, RestoredWindowWithLobbyGoneEnds) {
  auto lobby = StartLobby();
  testkit::ClientProcess client(ClientBinary());
  Start(client, GoodLine(server_.Port()).Text(), Seams());
  ASSERT_TRUE(WaitForStateDump(stateDump_));

  lobby->Vanish();
  ASSERT_TRUE(lobby->PostToClient(kClientCaption, kSysCommand, kRestore));
  EXPECT_EQ(client.WaitForExit(kExitTimeoutMs), Code(vb::ExitCode::LobbyMissing));
}

TEST_F(StartupRun, CloseMessageUnloadsAndEndsNormally) {
  auto lobby = StartLobby();
  testkit::ClientProcess client(ClientBinary());
  Start(client, GoodLine(server_.Port()).Text(), Seams());
  ASSERT_TRUE(WaitForStateDump(stateDump_));

  ASSERT_TRUE(lobby->PostToClient(kClientCaption, kClose));
  EXPECT_EQ(client.WaitForExit(kExitTimeoutMs), Code(vb::ExitCode::Normal));
  EXPECT_TRUE(server_.WaitForClientClose(kExitTimeoutMs));
}

TEST_F(StartupRun, StateDumpAndDiagnosticsLeaveOutCredentialAndProxyPassword) {
  auto lobby = StartLobby();
  StartLine line = GoodLine(server_.Port());
  // The user name is expected in the dump further down. That shows the proxy fields do reach it,
  // so the missing password is not explained by the fields being ignored.
  line.Field(9) = QStringLiteral("proxyuser");
  line.Field(10) = QStringLiteral("proxy-secret-pw");
  testkit::ClientProcess client(ClientBinary());
  Start(client, line.Text(), Seams());
  ASSERT_TRUE(WaitForStateDump(stateDump_));

  QFile file(stateDump_);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_FALSE(text.contains("ticket-0123456789"));
  EXPECT_FALSE(text.contains("proxy-secret-pw"));
  EXPECT_TRUE(text.contains("proxyuser"));
  EXPECT_TRUE(text.contains("\"recvWrite\""));
  EXPECT_TRUE(text.contains("\"sessionToken\""));
  // The process is ended first so that nothing more can be added to the error output once it is
  // read.
  client.Kill();
  const QByteArray diagnostics = client.ErrorOutput();
  EXPECT_FALSE(diagnostics.contains("ticket-0123456789"));
  EXPECT_FALSE(diagnostics.contains("proxy-secret-pw"));
}

TEST_F(StartupRun, SecondCopyWarnsRestoresLobbyAndEnds) {
  auto lobby = StartLobby();
  testkit::ClientProcess first(ClientBinary());
  Start(first, GoodLine(server_.Port()).Text(), Seams());
  ASSERT_TRUE(WaitForStateDump(stateDump_));
  // The first copy has already restored the lobby during its own start, so the second is measured
  // as one more than this count.
  const int restoresBefore = RestoresOf(*lobby);

  testkit::ClientProcess second(ClientBinary());
  testkit::ClientSeams seams = Seams();
  // With a dump path of its own, the second copy cannot write over the file of the first.
  seams.stateDump = dir_.filePath(QStringLiteral("second.json"));
  Start(second, GoodLine(server_.Port()).Text(), seams);
  EXPECT_EQ(second.WaitForExit(kExitTimeoutMs), Code(vb::ExitCode::SecondCopy));
  EXPECT_EQ(MessageBoxes(), QStringList{QStringLiteral("警告\t Morvast麻将游戏已经运行！")});
  EXPECT_EQ(RestoresOf(*lobby), restoresBefore + 1);
  // Still the first copy's connection: the second ends without opening one.
  EXPECT_EQ(server_.ConnectionCount(), 1);
  EXPECT_TRUE(first.Running());
}

TEST_F(StartupRun, MissingLobbyEndsSilentlyWithoutLogin) {
  testkit::ClientProcess client(ClientBinary());
  Start(client, GoodLine(server_.Port()).Text(), Seams());
  EXPECT_EQ(client.WaitForExit(kExitTimeoutMs), Code(vb::ExitCode::LobbyMissing));
  // Leaves 200 ms for a late box or frame to show up before both are checked to be absent.
  testkit::RunEventsFor(200);
  EXPECT_TRUE(MessageBoxes().isEmpty());
  EXPECT_TRUE(server_.Frames().empty());
}

}  // namespace
}  // namespace e2e
