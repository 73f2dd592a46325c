/*
 * Accepts client connections one after another and keeps a Link for each, even after it closes, so
 * counts and link numbers stay stable. Socket signals drive it: arriving bytes gather in the
 * link's buffer, whole frames move to one list shared by all links, and opening and closing are
 * logged as events. The waits poll that recorded state, while sending goes to the newest link
 * only.
 */
#include "testkit/server/fake_server.h"

#include <QHostAddress>
#include <QTimer>

#include "testkit/server/wait_until.h"

namespace testkit {

void PrintTo(const ReceivedFrame& received, std::ostream* out) {
  *out << "link " << received.connection << " at " << received.atMs << " ms, "
       << Describe(received.frame);
}

FakeServer::FakeServer(QObject* parent) : QObject(parent) {
  connect(&server_, &QTcpServer::newConnection, this, &FakeServer::OnNewConnection);
}

FakeServer::~FakeServer() {
  for (auto& link : links_) {
    // abort() can emit disconnected at once; cutting the signals first keeps OnClosed from running
    // on a server that is being destroyed.
    link->socket->disconnect(this);
    link->socket->abort();
  }
}

bool FakeServer::Listen(quint16 port) {
  if (!server_.listen(QHostAddress::LocalHost, port)) return false;
  port_ = server_.serverPort();
  // A later Listen leaves the clock running, so recorded times stay comparable.
  if (!clock_.isValid()) clock_.start();
  return true;
}

void FakeServer::RefuseConnectionsFor(int ms) {
  server_.close();
  // port_ is kept apart because a closed listener no longer reports its port. With `this` as
  // context the timer does nothing once the server is gone.
  QTimer::singleShot(ms, this, [this] { server_.listen(QHostAddress::LocalHost, port_); });
}

bool FakeServer::LinkUp() const { return !links_.empty() && links_.back()->open; }

bool FakeServer::WaitForConnection(int count, int timeoutMs) {
  return WaitUntil([&] { return ConnectionCount() >= count; }, timeoutMs);
}

bool FakeServer::WaitForClientClose(int timeoutMs) {
  return WaitUntil([&] { return !links_.empty() && !links_.back()->open; }, timeoutMs);
}

std::optional<ReceivedFrame> FakeServer::WaitForFrame(
    const std::function<bool(const ReceivedFrame&)>& match, int timeoutMs, std::size_t from) {
  std::optional<ReceivedFrame> found;
  WaitUntil(
      [&] {
        // Each check scans again from `from`, so a frame recorded before the call matches at once.
        // Pass Frames().size() to accept only later ones.
        for (std::size_t i = from; i < frames_.size(); ++i) {
          if (match(frames_[i])) {
            found = frames_[i];
            return true;
          }
        }
        return false;
      },
      timeoutMs);
  return found;
}

std::optional<ReceivedFrame> FakeServer::WaitForCommand(std::uint16_t command, int timeoutMs,
                                                        std::size_t from) {
  return WaitForFrame([command](const ReceivedFrame& r) { return r.frame.command == command; },
                      timeoutMs, from);
}

void FakeServer::UseRollingToken(std::uint16_t start) { rollingToken_ = start; }

void FakeServer::SendFrame(ServerFrame frame, const Fragmentation& fragmentation) {
  if (rollingToken_) {
    // Start 0x01FF stamps 01 FF, then 02 00; after FF FF the count wraps to 0. The frame is a
    // copy, so the caller's own keeps its token.
    lastToken_ = {static_cast<std::uint8_t>(*rollingToken_ >> 8),
                  static_cast<std::uint8_t>(*rollingToken_ & 0xFF)};
    frame.Token(lastToken_[0], lastToken_[1]);
    ++*rollingToken_;
  }
  SendBytes(frame.Encode(), fragmentation);
}

void FakeServer::SendBytes(const QByteArray& bytes, const Fragmentation& fragmentation) {
  // Without an open link the bytes are dropped silently.
  if (LinkUp()) links_.back()->writer->Send(bytes, fragmentation);
}

void FakeServer::CutAfter(qint64 bytes) {
  if (LinkUp()) links_.back()->writer->CutAfter(bytes);
}

bool FakeServer::SendingDone() const { return links_.empty() || links_.back()->writer->Idle(); }

void FakeServer::OnNewConnection() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    auto link = std::make_unique<Link>();
    link->number = ConnectionCount() + 1;
    link->socket = socket;
    link->writer = std::make_unique<PacedWriter>(socket);
    // The handlers keep this reference. It stays valid when links_ grows, because the vector moves
    // the pointers and not the Link objects.
    Link& ref = *link;
    connect(socket, &QTcpSocket::readyRead, this, [this, &ref] { OnReadable(ref); });
    connect(socket, &QTcpSocket::disconnected, this, [this, &ref] { OnClosed(ref); });
    events_.push_back({link->number, LinkEvent::Kind::Opened, Now(), 0});
    links_.push_back(std::move(link));
    if (dropNew_) {
      // The link is recorded before the cut, so dropped connections still count and show up in the
      // events.
      ref.writer->CutAfter(0);
      continue;
    }
    // Bytes that came before readyRead was connected would otherwise lie unread until more arrive.
    if (socket->bytesAvailable() > 0) OnReadable(ref);
  }
}

void FakeServer::OnReadable(Link& link) {
  link.pending.append(link.socket->readAll());
  // One read can hold several frames or part of one: 600 bytes give two frames and leave 56
  // pending.
  while (link.pending.size() >= kFrameSize) {
    std::optional<ClientFrame> frame = DecodeClientFrame(link.pending.left(kFrameSize));
    link.pending.remove(0, kFrameSize);
    frames_.push_back({link.number, Now(), std::move(*frame)});
  }
}

void FakeServer::OnClosed(Link& link) {
  if (!link.open) return;
  // The last bytes are read before the link is marked closed, so a final whole frame is still
  // recorded and only a true remainder counts as stray.
  OnReadable(link);
  link.open = false;
  events_.push_back({link.number, LinkEvent::Kind::Closed, Now(), link.pending.size()});
}

}  // namespace testkit
