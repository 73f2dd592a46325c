// The whole program through the test kit's SOCKS5 proxy, which relays to the fake server: the
// login frame after the exchange, the lobby told before it; a refused exchange with its box, the
// lobby's questions still answered and a fresh exchange on its next connect order; a lost link
// reconnected through a fresh exchange.
#include <QFile>
#include <algorithm>

#include "testkit/proxy/fake_proxy.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

using testkit::GM_CONNECTED;
using testkit::GM_NOTINHAND;
using testkit::GM_NOTLOGGEDIN;

// Puts the proxy between the client and the fake server. The proxy must be listening and know the
// server's port before StartThroughProxy runs, because the client gets the proxy's port on its
// start line and begins the exchange by itself.
class ProxyRun : public SessionRun {
 protected:
  void SetUp() override {
    SessionRun::SetUp();
    ASSERT_TRUE(proxy_.Listen());
    proxy_.SetUpstreamPort(server_.Port());
  }
  // Replies are set before the client starts, or the first exchange could run with the old ones.
  // Field 8 carries the proxy's port; fields 9 and 10 come back as the name and password in the
  // proxy's authentication request.
  void StartThroughProxy(const testkit::ProxyReplies& replies) {
    proxy_.SetReplies(replies);
    StartLine line = GoodLine(server_.Port());
    line.Field(6) = QStringLiteral("5");
    line.Field(8) = QString::number(proxy_.Port());
    line.Field(9) = QStringLiteral("proxy");
    line.Field(10) = QStringLiteral("secret");
    StartClient(line, QStringLiteral("2"));  // the exchange's 10 s bound covers the start-up's end
  }
  // Reads the whole log again on each call so that it can be polled. A log that cannot be opened
  // counts as no box shown.
  QString Boxes() const {
    QFile file(msgBoxLog_);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  testkit::FakeProxy proxy_;
};

TEST_F(ProxyRun, TheLoginFrameFollowsTheExchangeAndTheLobbyHearsOfItFirst) {
  testkit::ProxyReplies replies;
  // Replies arrive in single bytes, so the client has to collect a whole one before it acts on it.
  replies.byteAtATime = true;
  StartThroughProxy(replies);
  ASSERT_TRUE(WaitForLogin());
  const testkit::ProxyRequests& requests = proxy_.Requests();
  // SOCKS version 5 with two methods on offer: 0, no authentication, and 2, name and password.
  EXPECT_EQ(requests.greeting, QByteArray::fromHex("05020002"));
  // Each string follows its length, 5 for the name and 6 for the password. A request that never
  // came compares as empty and fails the check.
  EXPECT_EQ(requests.authRequest.value_or(QByteArray()),
            QByteArray::fromHex("0105") + "proxy" + "\x06" + "secret");
  EXPECT_EQ(requests.connectRequest.value_or(QByteArray()),
            QByteArray::fromHex("050100017f000001") +
                QByteArray::fromHex(QByteArray::number(server_.Port(), 16).rightJustified(4, '0')));
  EXPECT_FALSE(requests.early);
  EXPECT_EQ(server_.Frames().front().frame.command, testkit::kLoginCommand) << "nothing before it";
  EXPECT_TRUE(lobby_->WaitForMessage(GM_CONNECTED, kWaitMs));
  const auto posts = LobbyPostsFrom(0);
  EXPECT_EQ(std::find(posts.begin(), posts.end(), GM_NOTLOGGEDIN), posts.end());
  const auto dump = WaitForDump([](const QJsonObject& d) {
    return At(d, {"connection", "proxyStep"}).toInt() == 6 &&
           At(d, {"connection", "directRecv"}).toInt() == -1;
  });
  ASSERT_TRUE(dump);
  EXPECT_EQ(TickerLines(*dump).value(0), QStringLiteral("连接代理服务器成功！"));

  // A proxy byte left unread would shift every later frame, so a login reply that is understood
  // shows the exchange was consumed exactly.
  server_.SendFrame(LoginReply(1));
  EXPECT_TRUE(WaitForSession(QStringLiteral("loggedIn"), -1))
      << "frames aligned after the exchange";
}

TEST_F(ProxyRun, ARefusedExchangeLeavesTheLobbyInChargeAndTheNextConnectStartsAfresh) {
  testkit::ProxyReplies replies;
  // The proxy answers that it accepts none of the offered methods, which ends the exchange before
  // any authentication.
  replies.method = QByteArray::fromHex("05ff");
  StartThroughProxy(replies);
  ASSERT_TRUE(testkit::WaitUntil([&] { return Boxes().contains("请求代理失败！"); }, kWaitMs));
  EXPECT_EQ(Boxes(), QStringLiteral("\t请求代理失败！\n")) << "no title of its own";
  EXPECT_TRUE(server_.Frames().empty()) << "no game frame";
  // Counted before the question is sent, so only a post that follows it can pass as the answer.
  const std::size_t from = LobbyCount();
  ASSERT_TRUE(lobby_->SendToClient(kClientCaption, testkit::LM_ASKHAND));
  ASSERT_TRUE(lobby_->WaitForMessage(GM_NOTINHAND, kWaitMs, from));

  // The accepting replies must be in place before the connect order, which opens the second
  // connection at once.
  proxy_.SetReplies(testkit::ProxyReplies{});
  ASSERT_TRUE(lobby_->SendToClient(kClientCaption, testkit::LM_CONNECT));
  ASSERT_TRUE(WaitForLogin());
  EXPECT_EQ(proxy_.Connections(), 2);
  EXPECT_TRUE(client_.Running());
}

TEST_F(ProxyRun, ALostLinkIsReconnectedThroughTheProxy) {
  StartThroughProxy(testkit::ProxyReplies{});
  ASSERT_TRUE(WaitForLogin());
  server_.SendFrame(LoginReply(1));
  ASSERT_TRUE(WaitForSession(QStringLiteral("loggedIn"), -1));
  // Taken before the cut; otherwise the GM_CONNECTED of the first login would satisfy the wait
  // below.
  const std::size_t lobbyFrom = LobbyCount();
  server_.CutAfter(0);
  // After the loss the client announces itself with the reconnect command, not a second login, on
  // the server's second connection.
  const auto frame = server_.WaitForCommand(testkit::kReconnectCommand, kWaitMs);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->connection, 2);
  EXPECT_EQ(proxy_.Connections(), 2) << "a fresh exchange";
  EXPECT_TRUE(lobby_->WaitForMessage(GM_CONNECTED, kWaitMs, lobbyFrom));
  // The lobby must not be told of a lost login at any point between the cut and the new
  // GM_CONNECTED.
  const auto posts = LobbyPostsFrom(lobbyFrom);
  EXPECT_EQ(std::find(posts.begin(), posts.end(), GM_NOTLOGGEDIN), posts.end());
}

}  // namespace
}  // namespace e2e
