// Reconnecting after a lost link against the test kit's fake server, the clocks twenty times
// faster.
#include "shell/reconnect.h"

#include <gtest/gtest.h>

#include "extras/dialogs/game_over_dialog.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/peers.h"
#include "platform/net/winsock.h"
#include "platform/vbtime/clock.h"
#include "shell/command_line.h"
#include "shell/leave_table.h"
#include "shell/lobby_link.h"
#include "shell/main_tick.h"
#include "shell/socket_events.h"
#include "testkit/server/fake_server.h"
#include "testkit/server/wait_until.h"
#include "testkit/session/deliver.h"
#include "testkit/session/session.h"
#include "wire/session_token.h"

namespace morvast::testing {
namespace {

using testkit::WaitUntil;

// An attempt still connecting at the next 3 s tick is replaced by a new one: the gap scaled to
// 150 ms leaves a loaded machine time to connect, as 3 s leaves a real one.
constexpr double kTimeScale = 20;
constexpr int kWaitMs = 10000;
// Scaled seconds in real milliseconds.
int RealMs(double seconds) { return static_cast<int>(seconds * 1000 / kTimeScale); }

class ReconnectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vbtime::SetTimeScaleForTests(kTimeScale);
    InstallSocketEvents();
    MainForm->TimerBong.OnTimer = TimerBong_Timer;
    ASSERT_TRUE(server_.Listen());
    ProxyType = 0;
    ServerHost = QStringLiteral("127.0.0.1");
    ServerPort = server_.Port();
    login_ = LoginFrame(QStringLiteral("player01"), QStringLiteral("ticket"));
    loginBuf = login_;
    KeepLoginFrame(login_);
    MainForm->WindowState = 0;
  }
  void TearDown() override {
    StopReconnect();
    vbtime::SetTimeScaleForTests(1);
  }

  Session session_;
  testkit::FakeServer server_;
  MsgFrame login_;
};

TEST_F(ReconnectTest, TheReconnectFrameIsTheLoginFrameWithTheCommandTokenAndId) {
  sessionToken(0) = 0x12;
  sessionToken(1) = 0x34;
  reconnectId = 0xFF80FF01;  // as the dealer message delivered 01 FF 80 FF
  Reconnect(loginBuf);
  QByteArray expected = Bytes(login_);
  expected[3] = 28;
  expected[260] = 0x12;
  expected[261] = 0x34;
  expected.replace(268, 4, QByteArray::fromHex("01ff80ff"));
  EXPECT_EQ(Bytes(loginBuf), expected);
  EXPECT_EQ(Ticker(0), QStringLiteral("正在重新连接服务器..."));
  EXPECT_TRUE(loginPending) << "the login job sends it once connected";

  ResetToLobby();
  EXPECT_EQ(Bytes(loginBuf), Bytes(login_)) << "every leave puts the login frame back";
}

TEST_F(ReconnectTest, AnAcceptedAndDroppedLinkGetsTwentyOneAttemptsThreeSecondsApartThenTheGiveUp) {
  server_.DropNewConnections(true);
  reconnectTries = 0;
  LoadReconnectForm();
  ASSERT_TRUE(WaitUntil([] { return !reconnecting; }, kWaitMs));
  const auto& events = server_.Events();
  std::vector<qint64> opened;
  for (const auto& event : events)
    if (event.kind == testkit::LinkEvent::Kind::Opened) opened.push_back(event.atMs);
  ASSERT_EQ(opened.size(), 21u);
  // 3 s apart, not 2: the test sees each connection a little after it opened, by an amount that a
  // loaded machine stretches, so the span is bounded by 2.5 s a gap.
  EXPECT_GE(opened.back() - opened.front(), RealMs(20 * 2.5));
  EXPECT_TRUE(frmOtherExit.IsLoaded());
  EXPECT_TRUE(frmOtherExit->Visible());
  EXPECT_TRUE(frmOtherExit->TopMost());
  EXPECT_EQ(frmOtherExit->Label1.Caption(), QStringLiteral("网络已断开,请退出大厅重新登陆游戏"));
  EXPECT_EQ(MainForm->WindowState(), 1);
  EXPECT_TRUE(session_.lobby.messages.contains("send 274 61728")) << "the lobby restored";
  EXPECT_EQ(reconnectTries, 0) << "a later loss counts from 1";
  testkit::RunEventsFor(RealMs(7));
  EXPECT_EQ(server_.ConnectionCount(), 21) << "no 22nd attempt";
}

TEST_F(ReconnectTest, AttemptsCountAcrossReloadsOfTheForm) {
  server_.DropNewConnections(true);
  reconnectTries = 19;
  LoadReconnectForm();
  EXPECT_TRUE(reconnecting);
  frmReconnect.Unload();
  EXPECT_FALSE(reconnecting) << "the form's unload ends the reconnect";
  LoadReconnectForm();
  EXPECT_TRUE(reconnecting);
  ASSERT_TRUE(WaitUntil([] { return !reconnecting; }, kWaitMs));
  EXPECT_EQ(server_.ConnectionCount(), 2);
}

TEST_F(ReconnectTest, TheLobbysLeaveOrConnectStopsReconnecting) {
  for (const std::uint32_t msg : {LM_LEAVE, LM_CONNECT}) {
    SCOPED_TRACE(msg);
    ProxyType = 3;  // the connect order connects nowhere
    reconnectTries = 4;
    LoadReconnectForm();
    subwndproc(1, msg, 0, 0);
    EXPECT_FALSE(reconnecting);
    EXPECT_EQ(reconnectTries, 0);
    const int connections = server_.ConnectionCount();
    testkit::RunEventsFor(RealMs(7));
    EXPECT_EQ(server_.ConnectionCount(), connections) << "no attempt after";
  }
}

TEST_F(ReconnectTest,
       ADirectAttemptPostsNotLoggedInThenSendsTheFrameAndTheNextTickEndsReconnecting) {
  LoadReconnectForm();
  const auto frame = server_.WaitForCommand(testkit::kReconnectCommand, kWaitMs);
  ASSERT_TRUE(frame);
  EXPECT_EQ(session_.lobby.Posts().value(0), "post 22") << "GM_NOTLOGGEDIN before the frame";
  ASSERT_TRUE(WaitUntil([] { return !reconnecting; }, kWaitMs));
  EXPECT_EQ(server_.ConnectionCount(), 1);
  EXPECT_EQ(reconnectTries, 1) << "counted on until the reconnect reply";
}

}  // namespace
}  // namespace morvast::testing
