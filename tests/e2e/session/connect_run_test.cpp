// The lobby's connect order as the whole program handles it: an order given while an earlier
// connection attempt still waits restarts the login's 30 s bound.
#include <QElapsedTimer>
#include <algorithm>

#include "testkit/server/unanswered_port.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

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
  ASSERT_TRUE(lobby_->SendToClient(kClientCaption, LM_CONNECT));
  QElapsedTimer sinceLatest;
  sinceLatest.start();

  // The give-up restores the lobby's window.
  ASSERT_TRUE(lobby_->WaitForMessage(testkit::WM_SYSCOMMAND, kWaitMs, from, testkit::SC_RESTORE));
  EXPECT_GE(sinceLatest.elapsed() * kTimeScale / 1000.0, 29.5);
  const auto posts = LobbyPostsFrom(0);
  EXPECT_EQ(std::count(posts.begin(), posts.end(), GM_NOTLOGGEDIN), 1) << "one per waiting login";
  EXPECT_TRUE(client_.Running());
}

}  // namespace
}  // namespace e2e
