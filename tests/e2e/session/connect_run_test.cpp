// The lobby's connect order as the whole program handles it: an order given while an earlier
// connection attempt still waits restarts the login's 30 s bound, and the half frame of a cut link
// is never glued to the first frame of the next connection.
#include <QElapsedTimer>
#include <algorithm>

#include "testkit/server/commands.h"
#include "testkit/server/unanswered_port.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

using testkit::GM_CONNECTED;
using testkit::GM_NOTLOGGEDIN;
using testkit::LM_CONNECT;

constexpr int kTimeScale = 10;

// Scaled seconds in real milliseconds.
int RealMs(double scaledSeconds) { return static_cast<int>(scaledSeconds * 1000 / kTimeScale); }

using ConnectRun = SessionRun;

TEST_F(ConnectRun, TheLoginBoundCountsFromTheLatestConnectOrder) {
  testkit::UnansweredPort port;
  ASSERT_TRUE(port.Ready());
  StartClient(GoodLine(port.Port()), QString::number(kTimeScale));
  ASSERT_TRUE(WaitForStateDump(stateDump_));  // start-up is over: the lobby's orders are taken
  ASSERT_TRUE(lobby_->WaitForMessage(GM_NOTLOGGEDIN, kWaitMs));
  testkit::RunEventsFor(RealMs(5));
  ASSERT_TRUE(lobby_->SendToClient(kClientCaption, LM_CONNECT));
  testkit::RunEventsFor(RealMs(20));
  const std::size_t from = LobbyCount();
  QElapsedTimer sinceLatest;  // started before the order: never later than the client's bound
  sinceLatest.start();
  ASSERT_TRUE(lobby_->SendToClient(kClientCaption, LM_CONNECT));

  // The give-up restores the lobby's window.
  ASSERT_TRUE(lobby_->WaitForMessage(testkit::WM_SYSCOMMAND, kWaitMs, from, testkit::SC_RESTORE));
  EXPECT_GE(sinceLatest.elapsed() * kTimeScale / 1000.0, 29.5);
  const auto posts = LobbyPostsFrom(0);
  EXPECT_EQ(std::count(posts.begin(), posts.end(), GM_NOTLOGGEDIN), 1) << "one per waiting login";
  EXPECT_TRUE(client_.Running());
}

TEST_F(ConnectRun, AHalfFrameOfACutLinkIsNotGluedToTheNextConnectionsFirstFrame) {
  StartClient();
  ASSERT_TRUE(WaitForLogin());
  server_.CutAfter(testkit::kFrameSize / 2);
  server_.SendFrame(
      testkit::ServerFrame(testkit::kMyCoinsCommand).Byte(17, 5));  // half of it reaches the client
  ASSERT_TRUE(testkit::WaitUntil([&] { return !server_.LinkUp(); }, kWaitMs));
  ASSERT_TRUE(AskUntil([](const QJsonObject& d) {
    const QJsonObject rings = At(d, {"startup", "rings"}).toObject();
    return rings.value("recvWrite").toInteger() - rings.value("recvRead").toInteger() ==
           testkit::kFrameSize / 2;
  })) << "the client takes the half frame";

  const std::size_t framesFrom = server_.Frames().size();
  ASSERT_TRUE(lobby_->SendToClient(kClientCaption, LM_CONNECT));
  const auto login = server_.WaitForCommand(testkit::kLoginCommand, kWaitMs, framesFrom);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->connection, 2);
  const std::size_t lobbyFrom = LobbyCount();
  server_.SendFrame(LoginReply(1));

  ASSERT_TRUE(WaitForSession(QStringLiteral("loggedIn"), -1));
  ASSERT_TRUE(lobby_->WaitForMessage(GM_CONNECTED, kWaitMs, lobbyFrom));
  testkit::RunEventsFor(500);  // no second one
  const auto posts = LobbyPostsFrom(lobbyFrom);
  EXPECT_EQ(std::count(posts.begin(), posts.end(), GM_CONNECTED), 1) << "one command 18";
  EXPECT_TRUE(client_.Running());
}

}  // namespace
}  // namespace e2e
