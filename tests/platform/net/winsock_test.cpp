// The socket control against a loopback peer: states, data arrival, close events, send errors.
#include "platform/net/winsock.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <vector>

#include "testkit/server/wait_until.h"

namespace {

using net::SocketState;
using net::Winsock;
using testkit::WaitUntil;

// The limit for ordinary waits; the transfers of many megabytes pass 30000 instead.
constexpr int kTimeoutMs = 5000;

class WinsockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Port 0 lets the system pick a free port, so the real number can be read only after listen
    // has succeeded.
    ASSERT_TRUE(listener_.listen(QHostAddress::LocalHost, 0));
    sock_.RemoteHost = "127.0.0.1";
    sock_.RemotePort = listener_.serverPort();
    sock_.onDataArrival = [this](long total) { arrivals_.push_back(total); };
    // Records the state as seen inside the event, and the vector's size tells how often the event
    // was raised.
    sock_.onClose = [this] { closeStates_.push_back(sock_.State()); };
  }

  // Connects the control and returns the peer's side of the connection.
  QTcpSocket* ConnectPeer() {
    // Connect returns before the connection stands, and either end may notice it first, so both
    // are waited for. The checks are EXPECT because ASSERT needs a function returning void. After
    // a timeout nextPendingConnection gives null, which the callers test for.
    sock_.Connect();
    EXPECT_TRUE(WaitUntil([&] { return listener_.hasPendingConnections(); }, kTimeoutMs));
    QTcpSocket* peer = listener_.nextPendingConnection();
    EXPECT_TRUE(WaitUntil([&] { return sock_.State() == SocketState::Connected; }, kTimeoutMs));
    return peer;
  }

  // Owns the peer sockets handed out by nextPendingConnection, so tests do not delete them.
  QTcpServer listener_;
  Winsock sock_;
  std::vector<long> arrivals_;
  std::vector<SocketState> closeStates_;
};

// Walks through the state numbers: 0 when idle, 6 while connecting, 7 when connected, 8 after the
// peer has closed, and 0 again after the local Close.
TEST_F(WinsockTest, StatesFollowConnectPeerCloseAndLocalClose) {
  EXPECT_EQ(sock_.StateNumber(), 0);
  sock_.Connect();
  EXPECT_EQ(sock_.StateNumber(), 6);
  ASSERT_TRUE(WaitUntil([&] { return sock_.StateNumber() == 7; }, kTimeoutMs));
  ASSERT_TRUE(WaitUntil([&] { return listener_.hasPendingConnections(); }, kTimeoutMs));
  QTcpSocket* peer = listener_.nextPendingConnection();

  peer->disconnectFromHost();
  ASSERT_TRUE(WaitUntil([&] { return !closeStates_.empty(); }, kTimeoutMs));
  EXPECT_EQ(closeStates_.size(), 1u);
  EXPECT_EQ(closeStates_.front(), SocketState::Closing);
  // The peer's close does not reset the control; it stays at 8 until Close is called.
  EXPECT_EQ(sock_.StateNumber(), 8);

  sock_.Close();
  EXPECT_EQ(sock_.StateNumber(), 0);
}

TEST_F(WinsockTest, RefusedConnectEndsInErrorUntilClosed) {
  // With the listener gone nothing accepts on that port, so the loopback connect is refused.
  listener_.close();
  sock_.Connect();
  ASSERT_TRUE(WaitUntil([&] { return sock_.StateNumber() == 9; }, kTimeoutMs));
  // A connection that never stood raises no close event; the failure shows only as state 9.
  EXPECT_TRUE(closeStates_.empty());
  sock_.Close();
  EXPECT_EQ(sock_.StateNumber(), 0);
}

TEST_F(WinsockTest, DataArrivalReportsUnreadBytesAndGetDataTakesThem) {
  QTcpSocket* peer = ConnectPeer();
  ASSERT_NE(peer, nullptr);
  peer->write(QByteArray(100, 'a'));
  ASSERT_TRUE(WaitUntil([&] { return !arrivals_.empty(); }, kTimeoutMs));
  EXPECT_EQ(arrivals_.back(), 100);

  QByteArray part;
  sock_.GetData(part, 30);
  EXPECT_EQ(part, QByteArray(30, 'a'));
  peer->write(QByteArray(172, 'b'));
  // The event reports all unread bytes, not just the new ones: 100 - 30 = 70 are left over, and
  // 172 more make 242.
  ASSERT_TRUE(WaitUntil([&] { return arrivals_.back() == 70 + 172; }, kTimeoutMs));

  QByteArray rest;
  sock_.GetData(rest);
  EXPECT_EQ(rest, QByteArray(70, 'a') + QByteArray(172, 'b'));
  // rest still holds 242 bytes here; with nothing unread, GetData has to empty it rather than
  // leave the old content.
  sock_.GetData(rest);
  EXPECT_TRUE(rest.isEmpty());
}

TEST_F(WinsockTest, ThePeersCloseIsRaisedOnceTheBytesSentBeforeItAreTaken) {
  QTcpSocket* peer = ConnectPeer();
  ASSERT_NE(peer, nullptr);
  QByteArray taken;
  // Replaces the fixture's handler with one that takes at most 4 bytes per event, so some of the
  // 10 bytes are still unread when the peer's close comes in.
  sock_.onDataArrival = [&](long total) {
    arrivals_.push_back(total);
    EXPECT_TRUE(closeStates_.empty());
    QByteArray part;
    sock_.GetData(part, 4);  // a receiver with little room
    taken += part;
  };
  peer->write("last words");
  peer->disconnectFromHost();
  // Runs events for a fixed time, because what is tested is that something does not happen.
  testkit::RunEventsFor(300);
  EXPECT_TRUE(closeStates_.empty()) << "raised while bytes were still untaken";
  EXPECT_EQ(sock_.State(), SocketState::Connected);
  // Whatever the handler did not take is still counted as unread: after a single event 4 bytes are
  // taken and 6 remain.
  EXPECT_EQ(sock_.BytesReceived(), 10 - taken.size());

  QByteArray rest;
  sock_.GetData(rest);
  EXPECT_EQ(taken + rest, "last words");
  EXPECT_TRUE(closeStates_.empty()) << "the close event ran inside GetData";
  // Taking the last bytes only makes the close due. It is raised later from the event loop, so a
  // caller of GetData is not re-entered.
  ASSERT_TRUE(WaitUntil([&] { return !closeStates_.empty(); }, kTimeoutMs));
  EXPECT_EQ(closeStates_, std::vector<SocketState>{SocketState::Closing});
}

// Bytes left untaken stay in the system's socket: the peer cannot write them all out, and every
// byte still comes, in order, once they are taken.
TEST_F(WinsockTest, UntakenBytesHoldThePeerBackAndArriveWhole) {
  QTcpSocket* peer = ConnectPeer();
  ASSERT_NE(peer, nullptr);
  QByteArray sent(32 * 1024 * 1024, Qt::Uninitialized);
  // The value changes about every 39 bytes (272 / 7) and wraps after roughly 9950, so a lost or
  // swapped stretch shifts the pattern and shows in the final comparison.
  for (qsizetype i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>(i * 7 / 272);
  peer->write(sent);
  testkit::RunEventsFor(300);
  // Nobody has called GetData yet, so the control may hold at most its own read buffer.
  EXPECT_LE(sock_.BytesReceived(), net::kReadBufferBytes);
  EXPECT_GT(peer->bytesToWrite(), 0) << "nothing held the peer back";

  QByteArray received;
  // The polled condition does the reading itself, at most 100000 bytes a turn, so emptying the 32
  // MB takes at least 336 turns.
  ASSERT_TRUE(WaitUntil(
      [&] {
        QByteArray part;
        sock_.GetData(part, 100000);
        received += part;
        return received.size() >= sent.size();
      },
      30000));
  EXPECT_TRUE(received == sent);
}

TEST_F(WinsockTest, SentBytesReachThePeerEvenWhenClosedRightAfter) {
  QTcpSocket* peer = ConnectPeer();
  ASSERT_NE(peer, nullptr);
  const std::vector<std::uint8_t> frame(272, 7);
  sock_.SendData(frame);
  sock_.Close();
  // The control reports closed at once, although the frame may still be on its way out.
  EXPECT_EQ(sock_.StateNumber(), 0);
  QByteArray got;
  ASSERT_TRUE(WaitUntil(
      [&] {
        got += peer->readAll();
        return peer->state() == QAbstractSocket::UnconnectedState;
      },
      kTimeoutMs));
  // Takes bytes that may have come in between the last readAll and the state check.
  got += peer->readAll();
  EXPECT_EQ(got, QByteArray(272, 7));
}

TEST_F(WinsockTest, ClosedControlConnectsAgain) {
  QTcpSocket* first = ConnectPeer();
  ASSERT_NE(first, nullptr);
  sock_.Close();
  // The first connection has already been taken from the listener's queue, so this one is the new
  // connection.
  QTcpSocket* second = ConnectPeer();
  ASSERT_NE(second, nullptr);
  sock_.SendData(QByteArray("x"));
  ASSERT_TRUE(WaitUntil([&] { return second->bytesAvailable() == 1; }, kTimeoutMs));
}

// A handler that closes the control inside its own event (data arrival, or the close event) and
// then runs a nested wait: the closed connection finishes inside that wait (its last bytes out,
// its end), while the socket that raised the event is still inside its signal. Its socket lives
// until the event has returned, the control connects again, and every byte comes.
class WinsockReentryTest : public WinsockTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WinsockReentryTest, ClosingInsideItsOwnEventAndWaitingThereFinishesTheOldConnection) {
  // True lets the peer's close raise the event, false lets arriving data raise it.
  const bool peerCloses = GetParam();
  const QByteArray last(8 * 1024 * 1024, 'z');  // more than the system takes at once
  QTcpSocket* peer = ConnectPeer();
  ASSERT_NE(peer, nullptr);
  // QPointer turns null when its socket is deleted, which lets the test see the moment of deletion
  // without owning the socket.
  QPointer<QTcpSocket> old;
  QByteArray got;
  bool handled = false;
  // The nested wait can raise further events on the control, so handled is set before anything
  // else and a second entry returns at once.
  const auto closeAndWait = [&] {
    if (handled) return;
    handled = true;
    // Has to be fetched before Close and Connect, while the control's socket is still the one
    // raising this event.
    old = sock_.findChildren<QTcpSocket*>().value(0);
    // Only the data arrival case has a peer that is still reading; there the 8 MB must leave after
    // Close, during the nested wait.
    if (!peerCloses) sock_.SendData(last);
    sock_.Close();
    sock_.Connect();
    EXPECT_TRUE(WaitUntil(
        [&] {
          got += peer->readAll();
          return peer->state() == QAbstractSocket::UnconnectedState;
        },
        30000))
        << "the old connection ended inside the wait";
    EXPECT_TRUE(old) << "deleted while its event still runs";
  };
  sock_.onDataArrival = [&](long) { closeAndWait(); };
  sock_.onClose = closeAndWait;
  if (peerCloses) {
    peer->disconnectFromHost();
  } else {
    peer->write("x");
  }
  // handled is set when the handler starts, but the handler runs inside this wait's event
  // processing, so the wait goes on only after the nested one is over.
  ASSERT_TRUE(WaitUntil([&] { return handled; }, kTimeoutMs));
  // Deletion comes through a later turn of the event loop, so it has to be waited for.
  EXPECT_TRUE(WaitUntil([&] { return old.isNull(); }, kTimeoutMs)) << "deleted once it returned";
  got += peer->readAll();
  EXPECT_EQ(got.size(), peerCloses ? 0 : last.size());
  ASSERT_TRUE(WaitUntil([&] { return listener_.hasPendingConnections(); }, kTimeoutMs));
  // This is the connection opened inside the handler; ConnectPeer had taken the earlier one.
  QTcpSocket* next = listener_.nextPendingConnection();
  ASSERT_TRUE(WaitUntil([&] { return sock_.State() == SocketState::Connected; }, kTimeoutMs));
  sock_.SendData(QByteArray("y"));
  ASSERT_TRUE(WaitUntil([&] { return next->bytesAvailable() == 1; }, kTimeoutMs));
}

INSTANTIATE_TEST_SUITE_P(Events, WinsockReentryTest, ::testing::Bool(), [](const auto& test) {
  return test.param ? "CloseEvent" : "DataArrival";
});

TEST_F(WinsockTest, MisuseRaisesWinsockErrors) {
  // Returns the code of the raised error, or 0 when the call raised none. Other exception types
  // pass through and fail the test.
  const auto errorOf = [](auto&& call) {
    try {
      call();
    } catch (const vb::RuntimeError& e) {
      return e.code();
    }
    return 0;
  };
  EXPECT_EQ(errorOf([&] { sock_.SendData(QByteArray("x")); }), 40006);
  sock_.Connect();
  // Still connecting, since no events have run since Connect; sending is refused just as it is
  // when idle.
  EXPECT_EQ(errorOf([&] { sock_.SendData(QByteArray("x")); }), 40006);
  EXPECT_EQ(errorOf([&] { sock_.Connect(); }), 40020);
  // Back to idle first, otherwise the calls below would meet the error for a connection in
  // progress instead of the port check.
  sock_.Close();
  // The values just outside 1 to 65535 and a negative one. A refused port must leave the control
  // idle, not in the error state.
  for (long port : {0L, -1L, 65536L}) {
    sock_.RemotePort = port;
    EXPECT_EQ(errorOf([&] { sock_.Connect(); }), 5) << port;
    EXPECT_EQ(sock_.StateNumber(), 0);
  }
}

}  // namespace
