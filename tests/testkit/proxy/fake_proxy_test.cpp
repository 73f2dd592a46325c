// The fake SOCKS5 proxy, driven by a plain loopback client speaking the exchange by hand.
#include "testkit/proxy/fake_proxy.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpSocket>

#include "testkit/server/fake_server.h"
#include "testkit/server/wait_until.h"

namespace {

using testkit::FakeProxy;
using testkit::ProxyReplies;
using testkit::WaitUntil;

// Speaks SOCKS5 to the fake proxy byte by byte and checks its replies, its record of the requests
// and the relaying to a fake game server. The order is fixed: greeting, then the login if the
// proxy chose that method, then CONNECT, after which the same socket carries game frames. Replies
// for a test are set before Open. The proxy connects to the port given by SetUpstreamPort,
// whatever address the client asks for.
constexpr int kTimeoutMs = 5000;
// Version 5 and two offered methods: 00 for no login and 02 for user name and password.
const QByteArray kGreeting = QByteArray::fromHex("05020002");
// The login request is version 1, then each text after its length byte: 4 for user and 6 for
// secret.
const QByteArray kAuth = QByteArray::fromHex("01") +
                         "\x04"
                         "user"
                         "\x06"
                         "secret";
// CONNECT to 10.0.0.5:8000: the proxy must relay to the fake server instead.
const QByteArray kConnect = QByteArray::fromHex("050100010a0000051f40");

class FakeProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Listen());
    ASSERT_TRUE(proxy_.Listen());
    // The server must be listening already, because its port is passed on here.
    proxy_.SetUpstreamPort(server_.Port());
  }
  void Open() {
    client_.connectToHost(QHostAddress::LocalHost, proxy_.Port());
    ASSERT_TRUE(
        WaitUntil([&] { return client_.state() == QAbstractSocket::ConnectedState; }, kTimeoutMs));
  }
  // Sends a request and reads `replySize` bytes of the answer (fewer when the proxy closes).
  QByteArray Exchange(const QByteArray& request, qsizetype replySize) {
    client_.write(request);
    QByteArray reply;
    WaitUntil(
        [&] {
          // Reading no more than the missing bytes leaves later data in the socket for the next
          // call.
          reply += client_.read(replySize - reply.size());
          return reply.size() == replySize || client_.state() != QAbstractSocket::ConnectedState;
        },
        kTimeoutMs);
    // Picks up bytes that came in after the last read, for example just before the proxy closed.
    return reply + client_.read(replySize - reply.size());
  }
  bool ProxyClosed() {
    return WaitUntil([&] { return client_.state() == QAbstractSocket::UnconnectedState; },
                     kTimeoutMs);
  }

  testkit::FakeServer server_;
  FakeProxy proxy_;
  QTcpSocket client_;
};

TEST_F(FakeProxyTest, GoodExchangeWithAuthRelaysToTheFakeServer) {
  Open();
  EXPECT_EQ(Exchange(kGreeting, 2).toHex(), "0502");
  EXPECT_EQ(Exchange(kAuth, 2).toHex(), "0100");
  EXPECT_EQ(Exchange(kConnect, 10).toHex(), "050000017f0000011f40");
  EXPECT_TRUE(proxy_.Requests().greeting == kGreeting);
  EXPECT_TRUE(proxy_.Requests().user == "user");
  EXPECT_TRUE(proxy_.Requests().password == "secret");
  EXPECT_EQ(proxy_.Requests().address.toHex(), "0a000005");
  EXPECT_EQ(proxy_.Requests().port, 8000);

  client_.write(testkit::ServerFrame(18).Encode());
  const auto login = server_.WaitForCommand(18, kTimeoutMs);
  ASSERT_TRUE(login);
  server_.SendFrame(testkit::ServerFrame(18).Word(0, 1));
  // Nothing is written here; the call just collects one frame of 272 bytes. Bytes 2 and 3 hold the
  // command, and 0x0012 is 18.
  EXPECT_EQ(Exchange({}, 272).mid(2, 2).toHex(), "0012");
  EXPECT_EQ(server_.ConnectionCount(), 1);
}

TEST_F(FakeProxyTest, WithoutAuthTheConnectFollowsTheGreeting) {
  ProxyReplies replies;
  // Method 00 means no login, so CONNECT has to be accepted straight after the greeting.
  replies.method = QByteArray::fromHex("0500");
  proxy_.SetReplies(replies);
  Open();
  EXPECT_EQ(Exchange(kGreeting, 2).toHex(), "0500");
  EXPECT_EQ(Exchange(kConnect, 10).left(2).toHex(), "0500");
  EXPECT_FALSE(proxy_.Requests().authRequest);
  EXPECT_TRUE(proxy_.Requests().connectRequest == kConnect);
}

TEST_F(FakeProxyTest, EmptyUserAndPasswordAreRecordedAsTheShortestRequest) {
  Open();
  Exchange(kGreeting, 2);
  // Version 1 and two zero lengths make three bytes, the least a login request can have.
  EXPECT_EQ(Exchange(QByteArray::fromHex("010000"), 2).toHex(), "0100");
  // The request is optional in the record, which tells an empty login from none at all.
  ASSERT_TRUE(proxy_.Requests().authRequest);
  EXPECT_EQ(proxy_.Requests().authRequest->toHex(), "010000");
}

TEST_F(FakeProxyTest, RepliesOneByteAtATimeStillCarryTheWholeExchange) {
  ProxyReplies replies;
  replies.byteAtATime = true;
  proxy_.SetReplies(replies);
  Open();
  // Exchange gathers bytes until the size is reached, so the checks stay the same when the reply
  // comes in pieces.
  EXPECT_EQ(Exchange(kGreeting, 2).toHex(), "0502");
  EXPECT_EQ(Exchange(kAuth, 2).toHex(), "0100");
  EXPECT_EQ(Exchange(kConnect, 10).toHex(), "050000017f0000011f40");
  client_.write(testkit::ServerFrame(18).Encode());
  EXPECT_TRUE(server_.WaitForCommand(18, kTimeoutMs));
}

TEST_F(FakeProxyTest, EachWrongReplyIsWrittenAndTheConnectionEnds) {
  const struct {
    const char* name;
    QByteArray method, auth, connect;
    int failingStep;  // 1 greeting, 2 auth, 3 connect
  } cases[] = {
      {"no acceptable method", QByteArray::fromHex("05ff"), {}, {}, 1},
      {"wrong version", QByteArray::fromHex("0400"), {}, {}, 1},
      {"unknown method", QByteArray::fromHex("0501"), {}, {}, 1},
      {"auth refused", {}, QByteArray::fromHex("0101"), {}, 2},
      {"auth wrong version", {}, QByteArray::fromHex("0500"), {}, 2},
      {"connect refused", {}, {}, QByteArray::fromHex("05050001000000000000"), 3},
      {"connect wrong version", {}, {}, QByteArray::fromHex("04000001000000000000"), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProxyReplies replies;
    // An empty entry in the table keeps the default reply, so each case spoils a single step.
    if (!c.method.isEmpty()) replies.method = c.method;
    if (!c.auth.isEmpty()) replies.auth = c.auth;
    if (!c.connect.isEmpty()) replies.connect = c.connect;
    proxy_.SetReplies(replies);
    Open();
    const QByteArray requests[] = {kGreeting, kAuth, kConnect};
    const qsizetype replySizes[] = {2, 2, 10};
    // The steps before the failing one run with good replies: a failing step of 3 first sends the
    // greeting and the login.
    for (int step = 1; step < c.failingStep; ++step)
      Exchange(requests[step - 1], replySizes[step - 1]);
    const QByteArray expected = c.failingStep == 1   ? replies.method
                                : c.failingStep == 2 ? replies.auth
                                                     : replies.connect;
    // Reads as many bytes as the wrong reply has, so a reply cut short by the close would not
    // match.
    EXPECT_EQ(Exchange(requests[c.failingStep - 1], expected.size()), expected);
    EXPECT_TRUE(ProxyClosed());
    // Brings the socket back to the unconnected state, which the next case's Open needs.
    client_.abort();
  }
  EXPECT_EQ(server_.ConnectionCount(), 0);  // nothing was relayed
}

}  // namespace
