// The whole program after a lost link, leaving and the game over: the reconnect frame 3 s after the
// loss, 21 attempts against a server that accepts and drops and the give-up, the lobby's leave
// stopping it, a fresh login after the give-up; the leave frame and the close 0.4 s after it, 0.8 s
// once a reconnect has succeeded; the game over's dialog and no connection after it.
#include <algorithm>

#include "testkit/server/commands.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

using testkit::GM_NOTLOGGEDIN;

constexpr int kTimeScale = 20;

// Scaled seconds in real milliseconds.
int RealMs(double seconds, double scale = kTimeScale) {
  return static_cast<int>(seconds * 1000 / scale);
}
// Time four times slower where a test measures the gap between the leave frame and the close, so
// that the test's own delays in seeing either are small beside it. The lobby posts the leave there:
// the leave's waits then outlast the 2 s in which the client answers a send.
constexpr double kSlowScale = 0.25;

class ReconnectRun : public SessionRun {
 protected:
  // Logged in at the time scale, the token rolling, then the link cut by the server.
  void LoseTheLink() {
    StartLoggedIn(QString::number(kTimeScale));
    server_.UseRollingToken(0x0500);
    Send(testkit::ServerFrame(testkit::kMyCoinsCommand));
    login_ = server_.Frames().front().frame.bytes;
    lobbyFrom_ = LobbyCount();
    server_.CutAfter(0);
  }
  bool WaitForReconnecting(bool running, int timeoutMs = kWaitMs) {
    return WaitForDump(
               [&](const QJsonObject& d) {
                 return At(d, {"connection", "reconnecting"}).toBool() == running;
               },
               timeoutMs)
        .has_value();
  }
  int Opened() const {
    const auto& events = server_.Events();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const auto& e) {
      return e.kind == testkit::LinkEvent::Kind::Opened;
    }));
  }

  QByteArray login_;
  std::size_t lobbyFrom_ = 0;
};

TEST_F(ReconnectRun, TheReconnectFrameIsTheLoginFrameWithCommand28AndTheLastToken) {
  LoseTheLink();
  const auto token = server_.LastToken();
  const auto frame = server_.WaitForCommand(testkit::kReconnectCommand, kWaitMs);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->connection, 2);
  QByteArray expected = login_;
  expected[3] = 28;
  expected[260] = static_cast<char>(token[0]);
  expected[261] = static_cast<char>(token[1]);
  EXPECT_TRUE(frame->frame.bytes == expected) << "only bytes 3, 260, 261 and 268..271 differ";
  const auto& events = server_.Events();
  EXPECT_GE(events.at(2).atMs - events.at(1).atMs, RealMs(3) - 20) << "3 s after the loss";
  EXPECT_TRUE(lobby_->WaitForMessage(GM_NOTLOGGEDIN, kWaitMs, lobbyFrom_)) << "posted before it";
}

TEST_F(ReconnectRun, AServerThatAcceptsAndDropsGetsTwentyOneAttemptsThenTheGiveUp) {
  LoseTheLink();
  server_.DropNewConnections(true);
  ASSERT_TRUE(
      lobby_->WaitForMessage(testkit::WM_SYSCOMMAND, 2 * kWaitMs, lobbyFrom_, testkit::SC_RESTORE));
  const auto dump = WaitForDump([](const QJsonObject& d) {
    return ControlEntry(d, "frmOtherExit", "Label1")["caption"].toString() ==
           QStringLiteral("网络已断开,请退出大厅重新登陆游戏");
  });
  ASSERT_TRUE(dump);
  EXPECT_EQ(At(*dump, {"MainForm", "windowState"}).toInt(), 1);
  EXPECT_TRUE(At(*dump, {"frmOtherExit", "visible"}).toBool());
  testkit::RunEventsFor(RealMs(7));
  EXPECT_EQ(Opened(), 1 + 21) << "no 22nd attempt";

  server_.DropNewConnections(false);
  const std::size_t framesFrom = server_.Frames().size();
  ASSERT_TRUE(lobby_->SendToClient(kClientCaption, testkit::LM_CONNECT));
  const auto login = server_.WaitForFrame([](const auto&) { return true; }, kWaitMs, framesFrom);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->frame.command, testkit::kLoginCommand) << "a login again, not a reconnect";
  server_.SendFrame(LoginReply(1));
  ASSERT_TRUE(WaitForSession(QStringLiteral("loggedIn"), -1));
  server_.CutAfter(0);
  const auto counted = WaitForDump([](const QJsonObject& d) {
    return At(d, {"connection", "reconnectTries"}).toInt() >= 1;
  });
  ASSERT_TRUE(counted);
  EXPECT_EQ(At(*counted, {"connection", "reconnectTries"}).toInt(), 1) << "a second loss from 1";
}

TEST_F(ReconnectRun, TheLobbysLeaveWhileReconnectingEndsTheAttempts) {
  LoseTheLink();
  ASSERT_TRUE(WaitForReconnecting(true));
  server_.RefuseConnectionsFor(60000);
  ASSERT_TRUE(lobby_->SendToClient(kClientCaption, testkit::LM_LEAVE));
  ASSERT_TRUE(WaitForReconnecting(false));
  const auto before = WaitForDump([](const QJsonObject&) { return true; });
  ASSERT_TRUE(before);
  testkit::RunEventsFor(RealMs(7));
  const auto after = WaitForDump([](const QJsonObject&) { return true; });
  ASSERT_TRUE(after);
  EXPECT_EQ(At(*after, {"connection", "reconnectTries"}).toInt(), 0) << "no attempt after";
  EXPECT_FALSE(At(*after, {"connection", "reconnecting"}).toBool());
}

TEST_F(ReconnectRun, TheLeaveFrameGoesOutAndTheLinkClosesAFewTenthsLater) {
  SeatAtCodeFour(QString::number(kSlowScale));
  ASSERT_TRUE(lobby_->PostToClient(kClientCaption, testkit::LM_LEAVE));
  const auto leave = server_.WaitForCommand(testkit::kContinueCommand, kWaitMs);
  ASSERT_TRUE(leave);
  QByteArray expected(272, '\0');
  expected[3] = 16;
  expected[6] = 4;
  EXPECT_TRUE(leave->frame.bytes == expected) << "byte 3 16, byte 6 the own seat, 270 zeros";
  ASSERT_TRUE(server_.WaitForClientClose(kWaitMs));
  const qint64 closedAt = server_.Events().back().atMs;
  EXPECT_GE(closedAt - leave->atMs, RealMs(0.38, kSlowScale));
  EXPECT_LT(closedAt - leave->atMs, RealMs(0.8, kSlowScale));
  const auto dump = WaitForSession(QStringLiteral("loggedIn"), 0);
  ASSERT_TRUE(dump);
  EXPECT_TRUE(ControlEntry(*dump, "MainForm", "Nid", 1)["caption"].toString().isEmpty());
  EXPECT_EQ(At(*dump, {"MainForm", "windowState"}).toInt(), 1);
}

TEST_F(ReconnectRun, AfterAReconnectTheLinkClosesEightTenthsAfterTheLeaveFrame) {
  SeatAtCodeFour(QString::number(kSlowScale));
  server_.CutAfter(0);
  ASSERT_TRUE(server_.WaitForCommand(testkit::kReconnectCommand, kWaitMs + RealMs(3, kSlowScale)));
  server_.SendFrame(testkit::ServerFrame(testkit::kReconnectReplyCommand).Word(3, 1));
  ASSERT_TRUE(WaitForSession(QStringLiteral("reconnected"), -1));
  ASSERT_TRUE(lobby_->PostToClient(kClientCaption, testkit::LM_LEAVE));
  const auto leave = server_.WaitForCommand(testkit::kContinueCommand, kWaitMs);
  ASSERT_TRUE(leave);
  ASSERT_TRUE(server_.WaitForClientClose(kWaitMs));
  const qint64 closedAt = server_.Events().back().atMs;
  EXPECT_GE(closedAt - leave->atMs, RealMs(0.78, kSlowScale));
  EXPECT_LT(closedAt - leave->atMs, RealMs(1.4, kSlowScale));
}

TEST_F(ReconnectRun, AGameOverShowsItsDialogAndNoConnectionFollows) {
  StartLoggedIn(QString::number(kTimeScale));
  server_.SendFrame(testkit::ServerFrame(testkit::kGameOverCommand));
  const auto dump = WaitForDump([](const QJsonObject& d) {
    return At(d, {"frmOtherExit", "visible"}).toBool();
  });
  ASSERT_TRUE(dump);
  EXPECT_EQ(ControlEntry(*dump, "frmOtherExit", "Label1")["caption"].toString(),
            QStringLiteral("一圈未打完,有用户退出已被扣分，请退出重新开始游戏!"));
  ASSERT_TRUE(server_.WaitForClientClose(kWaitMs));
  testkit::RunEventsFor(RealMs(10));
  EXPECT_EQ(server_.ConnectionCount(), 1) << "no reconnect after the game over";
  EXPECT_TRUE(client_.Running());
}

}  // namespace
}  // namespace e2e
