// The SOCKS5 exchange against the test kit's fake proxy, which relays to the fake game server.
#include "shell/proxy_connection.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ground/data.h"
#include "ground/peers.h"
#include "ground/rings.h"
#include "platform/net/winsock.h"
#include "platform/vbtime/clock.h"
#include "shell/command_line.h"
#include "shell/main_tick.h"
#include "shell/reconnect.h"
#include "shell/socket_events.h"
#include "testkit/proxy/fake_proxy.h"
#include "testkit/server/fake_server.h"
#include "testkit/server/refused_port.h"
#include "testkit/server/unanswered_port.h"
#include "testkit/server/wait_until.h"
#include "testkit/session/deliver.h"
#include "testkit/session/session.h"

namespace morvast::testing {
namespace {

using testkit::ProxyReplies;
using testkit::ProxyStage;
using testkit::WaitUntil;

constexpr int kWaitMs = 5000;
// 8000 is 1f40 in hex, the last two bytes of kConnectRequest. The fake proxy relays to
// server_.Port() instead, so nothing has to listen on 8000.
constexpr quint16 kServerPort = 8000;
// SOCKS version 5 offering two methods: 00, no authentication, and 02, user and password.
const QByteArray kGreeting = QByteArray::fromHex("05020002");
// Sub-negotiation version 1, then the user name and the password, each after its length byte, 5
// and 6.
const QByteArray kAuthRequest = QByteArray::fromHex("0105") + "proxy" + "\x06" + "secret";
const QByteArray kConnectRequest = QByteArray::fromHex("050100017f0000011f40");

// Puts the client behind a fake SOCKS5 proxy and the fake game server behind that. Most tests set
// the proxy's replies, run Exchange and then look at the requests the proxy kept, the frames at
// the server, the lobby's posts or the message boxes.
class ProxyConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("MORVAST_MSGBOX_LOG", dir_.filePath("boxes.log").toUtf8());
    InstallSocketEvents();
    ASSERT_TRUE(server_.Listen());
    ASSERT_TRUE(proxy_.Listen());
    proxy_.SetUpstreamPort(server_.Port());
    ProxyType = 5;
    ProxyHost = QStringLiteral("127.0.0.1");
    ProxyPort = proxy_.Port();
    ProxyUser = QStringLiteral("proxy");
    proxyUserLen = 5;
    ProxyPass = QStringLiteral("secret");
    proxyPassLen = 6;
    ServerHost = QStringLiteral("127.0.0.1");
    ServerPort = kServerPort;
    loginBuf = LoginFrame(QStringLiteral("player01"), QStringLiteral("ticket"));
  }
  void TearDown() override { qunsetenv("MORVAST_MSGBOX_LOG"); }

  // Starts the exchange and runs events until it has ended.
  void Exchange() {
    // ConnectToServer is called directly, without the LM_CONNECT order that would have set this
    // flag; the tests read afterwards whether the exchange cleared it.
    connecting = -1;
    ConnectToServer();
    ASSERT_TRUE(WaitUntil([] { return !ProxyExchangeRunning(); }, 3 * kWaitMs));
  }
  QString Boxes() const {
    QFile file(dir_.filePath("boxes.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  Session session_;
  QTemporaryDir dir_;
  testkit::FakeServer server_;
  testkit::FakeProxy proxy_;
};

// Runs one successful exchange per form of the replies. The bound address decides the length of
// the connect reply: 10 bytes for IPv4, 16 for the nine-letter domain name and 22 for IPv6. Sent
// byte by byte, the replies expose a client that acts on part of one, through requests.early or
// through reply bytes left in the game ring.
TEST_F(ProxyConnectionTest, EachRequestFollowsTheWholeReplyBeforeItAndTheLoginFrameFollowsSuccess) {
  struct Case {
    const char* name;
    const char* method;
    const char* connectReply;
    bool byteAtATime;
  };
  const Case cases[] = {
      {"no authentication", "0500", "050000017f0000011f40", false},
      {"user and password", "0502", "050000017f0000011f40", false},
      {"user and password, byte by byte", "0502", "050000017f0000011f40", true},
      {"domain name bound, byte by byte", "0502",
       "0500000309"
       "6c6f63616c686f7374"
       "1f40",
       true},
      {"IPv6 bound, byte by byte", "0500",
       "05000004"
       "00000000000000000000000000000001"
       "1f40",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProxyReplies replies;
    replies.method = QByteArray::fromHex(c.method);
    replies.connect = QByteArray::fromHex(c.connectReply);
    replies.byteAtATime = c.byteAtATime;
    proxy_.SetReplies(replies);
    session_.lobby.messages.clear();
    ResetBuffers();
    // The server keeps the frames of earlier cases, so only those after this count belong to the
    // current one.
    const std::size_t framesFrom = server_.Frames().size();
    Exchange();

    const testkit::ProxyRequests& requests = proxy_.Requests();
    EXPECT_EQ(requests.greeting, kGreeting);
    // Only the method reply 0502 asks for the password; after 0500 the connect request comes next
    // and authRequest has nothing to hold.
    const bool asksAuth = replies.method == QByteArray::fromHex("0502");
    EXPECT_EQ(requests.authRequest.value_or(QByteArray()), asksAuth ? kAuthRequest : QByteArray());
    ASSERT_TRUE(requests.connectRequest);
    EXPECT_EQ(*requests.connectRequest, kConnectRequest);
    EXPECT_FALSE(requests.early) << "a request before the whole reply";
    const auto login = server_.WaitForFrame([](const auto&) { return true; }, kWaitMs, framesFrom);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->frame.bytes, Bytes(loginBuf)) << "the login frame first, nothing before it";
    EXPECT_EQ(session_.lobby.Posts(), QStringList{"post 771"});
    EXPECT_EQ(Ticker(0), QStringLiteral("连接代理服务器成功！"));
    EXPECT_EQ(directRecv, -1);
    EXPECT_TRUE(linkFrameSent);
    EXPECT_TRUE(TimerBongEnabled());
    EXPECT_EQ(connecting, -1) << "until the login reply";
    EXPECT_TRUE(Boxes().isEmpty());
    testkit::RunEventsFor(100);
    EXPECT_EQ(RecvBytesWaiting(), 0u) << "no byte of a reply in the game ring";
  }
}

// The frame arrives joined to the end of the connect reply. The exchange must take exactly its own
// bytes and pass on the rest: one byte too many or too few would shift the frame in the ring.
TEST_F(ProxyConnectionTest, AFrameSentWithTheConnectReplyReachesTheGameRingAligned) {
  ResetBuffers();
  ProxyReplies replies;
  MsgFrame frame = ServerFrame(91, 0, 0x1234);
  replies.withConnectReply = Bytes(frame);
  proxy_.SetReplies(replies);
  Exchange();
  ASSERT_TRUE(WaitUntil([] { return RecvBytesWaiting() >= frame::kSize; }, kWaitMs));
  EXPECT_EQ(RecvBytesWaiting(), frame::kSize);
  MsgFrame taken;
  ASSERT_TRUE(TakeReceivedFrame(taken));
  EXPECT_EQ(Bytes(taken), Bytes(frame));
}

TEST_F(ProxyConnectionTest, ARefusedOrBrokenExchangeClosesTheSocketAndSaysWhere) {
  vbtime::SetTimeScaleForTests(50);  // the silent proxy's bound
  const QString method = QStringLiteral("请求代理失败！");
  const QString auth = QStringLiteral("代理服务器用户验证失败！");
  const QString connect = QStringLiteral("通过代理连接主站失败！");
  struct Case {
    const char* name;
    ProxyReplies replies;
    QString text;
    // The exchange's position at the failure: 2, 4 and 6 are the waits for the replies to requests
    // 1, 3 and 5, which are the greeting, the password and the connect.
    std::uint8_t step;
  };
  // Changes one part of the default replies, which ask for the password and otherwise accept; a
  // refused password thus fails at step 4, after a good greeting.
  auto with = [](auto change) {
    ProxyReplies replies;
    change(replies);
    return replies;
  };
  const Case cases[] = {
      {"no acceptable method", with([](auto& r) { r.method = QByteArray::fromHex("05ff"); }),
       method, 2},
      {"method of another version", with([](auto& r) { r.method = QByteArray::fromHex("0400"); }),
       method, 2},
      {"a method not offered", with([](auto& r) { r.method = QByteArray::fromHex("0501"); }),
       method, 2},
      {"password refused", with([](auto& r) { r.auth = QByteArray::fromHex("0101"); }), auth, 4},
      {"verdict of another version", with([](auto& r) { r.auth = QByteArray::fromHex("0500"); }),
       auth, 4},
      {"connect refused", with([](auto& r) { r.connect = QByteArray::fromHex("0505"); }), connect,
       6},
      {"connect of another version", with([](auto& r) { r.connect = QByteArray::fromHex("0400"); }),
       connect, 6},
      {"unknown address type",
       with([](auto& r) { r.connect = QByteArray::fromHex("050000097f0000011f40"); }), connect, 6},
      {"silent at the greeting", with([](auto& r) { r.silentAt = ProxyStage::Greeting; }), method,
       2},
      {"silent at the password", with([](auto& r) { r.silentAt = ProxyStage::Auth; }), auth, 4},
      {"closed after a byte", with([](auto& r) { r.cutAfter = 1; }), method, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Boxes() reads the whole log, so the box of the case before has to go.
    QFile::remove(dir_.filePath("boxes.log"));
    proxy_.SetReplies(c.replies);
    const std::size_t framesFrom = server_.Frames().size();
    Exchange();
    EXPECT_EQ(Boxes(), "\t" + c.text + "\n") << "the step's text with an empty title";
    EXPECT_EQ(Winsock1().State(), net::SocketState::Closed);
    EXPECT_EQ(proxyStep, c.step);
    EXPECT_EQ(directRecv, 0);
    EXPECT_EQ(connecting, 0) << "the lobby may ask the client to leave";
    EXPECT_FALSE(linkWatch);
    EXPECT_FALSE(linkFrameSent);
    testkit::RunEventsFor(50);
    EXPECT_EQ(server_.Frames().size(), framesFrom) << "no game frame";
    EXPECT_TRUE(proxy_.Requests().after.isEmpty()) << "nothing sent after the refusal";
  }
}

TEST_F(ProxyConnectionTest, AProxyThatCannotBeReachedFailsAsARefusedGreeting) {
  vbtime::SetTimeScaleForTests(50);  // the unanswered connect's bound
  const testkit::RefusedPort refused;
  ASSERT_TRUE(refused.Ready());
  const quint16 nobody = refused.Port();
  testkit::UnansweredPort unanswered;
  ASSERT_TRUE(unanswered.Ready());
  // One port refuses the connect, the other leaves it unanswered until the client's own time
  // limit. Both fail before any reply, so both give the greeting's text.
  for (const quint16 port : {nobody, unanswered.Port()}) {
    SCOPED_TRACE(port == nobody ? "nobody listening" : "connect never answered");
    QFile::remove(dir_.filePath("boxes.log"));
    ProxyPort = port;
    Exchange();
    EXPECT_EQ(Boxes(), QStringLiteral("\t请求代理失败！\n"));
    EXPECT_EQ(Winsock1().State(), net::SocketState::Closed);
    EXPECT_EQ(connecting, 0);
  }
}

TEST_F(ProxyConnectionTest, AFailureWhileReconnectingIsSilent) {
  // Exchange still makes the attempt itself. With this form up, the same refusal shows no box and
  // leaves connecting at -1, where the refusals above end with a box and 0.
  frmReconnect.Get();
  ProxyReplies replies;
  replies.auth = QByteArray::fromHex("0101");
  proxy_.SetReplies(replies);
  Exchange();
  EXPECT_TRUE(Boxes().isEmpty());
  EXPECT_EQ(Winsock1().State(), net::SocketState::Closed);
  EXPECT_EQ(connecting, -1) << "still reconnecting";
  StopReconnect();
}

TEST_F(ProxyConnectionTest, RequestsAreOneBytePerCharacterAndTheAddressByParts) {
  struct Case {
    const char* name;
    QString user, pass, host;
    long port;
    QByteArray auth, connect;
  };
  const Case cases[] = {
      {"empty user and password", "", "", "10.0.0.5", 8000, QByteArray::fromHex("010000"),
       QByteArray::fromHex("050100010a0000051f40")},
      {"a character beyond one byte", QStringLiteral("a麻"), "b", "abc.1.2", 1,
       QByteArray::fromHex("0102610001"
                           "62"),
       QByteArray::fromHex("05010001000102000001")},
      {"a part above 255 and a fifth part", "u", "p", "1.256.3.4.5", 65535,
       QByteArray::fromHex("0101750170"), QByteArray::fromHex("0501000101000304ffff")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProxyUser = c.user;
    // The count is of characters, not of encoded bytes, since each character takes one byte in the
    // request.
    proxyUserLen = static_cast<std::uint8_t>(c.user.size());
    ProxyPass = c.pass;
    proxyPassLen = static_cast<std::uint8_t>(c.pass.size());
    ServerHost = c.host;
    ServerPort = c.port;
    EXPECT_EQ(ProxyRequest(1), kGreeting);
    EXPECT_EQ(ProxyRequest(3), c.auth);
    EXPECT_EQ(ProxyRequest(5), c.connect);
  }
}

}  // namespace
}  // namespace morvast::testing
