// The fake game server: listens on 127.0.0.1, accepts successive connections, cuts what the client
// sends into 272-byte frames from any chunking and records them, and sends server frames with
// chosen fragmentation. Runs on the test's thread, driven by the event loop; the waits below run
// it.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "testkit/server/frame.h"
#include "testkit/server/paced_writer.h"

namespace testkit {

struct ReceivedFrame {
  int connection = 0;  // 1 for the first accepted connection
  qint64 atMs = 0;     // since the server started listening
  ClientFrame frame;
};
void PrintTo(const ReceivedFrame& received, std::ostream* out);

struct LinkEvent {
  enum class Kind { Opened, Closed };
  int connection = 0;
  Kind kind = Kind::Opened;
  qint64 atMs = 0;
  qsizetype strayBytes = 0;  // on Closed: bytes of an unfinished frame
};

class FakeServer : public QObject {
  Q_OBJECT

 public:
  explicit FakeServer(QObject* parent = nullptr);
  ~FakeServer() override;

  // Listens on 127.0.0.1 (port 0: a free port is chosen).
  bool Listen(quint16 port = 0);
  quint16 Port() const { return port_; }
  // The listener, for the reason of a failed Listen.
  const QTcpServer& Listener() const { return server_; }
  // Closes the listener (new connections are refused) and listens again on the same port after
  // `ms` milliseconds.
  void RefuseConnectionsFor(int ms);

  // Every new connection is closed as soon as it is accepted (accept-and-drop), while set.
  void DropNewConnections(bool drop) { dropNew_ = drop; }

  int ConnectionCount() const { return static_cast<int>(links_.size()); }
  bool LinkUp() const;
  const std::vector<LinkEvent>& Events() const { return events_; }
  const std::vector<ReceivedFrame>& Frames() const { return frames_; }

  bool WaitForConnection(int count, int timeoutMs);
  bool WaitForClientClose(int timeoutMs);  // the newest link was closed
  // The first recorded frame from index `from` on that matches, waiting for it.
  std::optional<ReceivedFrame> WaitForFrame(const std::function<bool(const ReceivedFrame&)>& match,
                                            int timeoutMs, std::size_t from = 0);
  std::optional<ReceivedFrame> WaitForCommand(std::uint16_t command, int timeoutMs,
                                              std::size_t from = 0);

  // Each frame sent with SendFrame gets the next token (first, second), counting up from `start`
  // (first byte high); LastToken() is the one sent last.
  void UseRollingToken(std::uint16_t start);
  std::array<std::uint8_t, 2> LastToken() const { return lastToken_; }

  // Send on the newest link.
  void SendFrame(ServerFrame frame, const Fragmentation& fragmentation = Fragmentation::Whole());
  void SendBytes(const QByteArray& bytes,
                 const Fragmentation& fragmentation = Fragmentation::Whole());
  // Ends the newest link once `bytes` more bytes have been sent (0: now).
  void CutAfter(qint64 bytes);
  bool SendingDone() const;

 private:
  struct Link {
    int number = 0;
    QTcpSocket* socket = nullptr;
    std::unique_ptr<PacedWriter> writer;
    QByteArray pending;
    bool open = true;
  };
  void OnNewConnection();
  void OnReadable(Link& link);
  void OnClosed(Link& link);
  qint64 Now() const { return clock_.elapsed(); }

  QTcpServer server_;
  quint16 port_ = 0;
  QElapsedTimer clock_;
  std::vector<std::unique_ptr<Link>> links_;
  std::vector<ReceivedFrame> frames_;
  std::vector<LinkEvent> events_;
  std::optional<std::uint16_t> rollingToken_;
  std::array<std::uint8_t, 2> lastToken_{};
  bool dropNew_ = false;
};

}  // namespace testkit
