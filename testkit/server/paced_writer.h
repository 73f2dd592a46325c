// Writes bytes to a TCP connection in chosen pieces with pauses between them, and can end the
// connection after a chosen number of bytes. Driven by the event loop.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <deque>
#include <optional>
#include <vector>

namespace testkit {

// How bytes are cut for sending: pieces of the given sizes (the rest as one last piece), with
// `gapMs` between pieces.
struct Fragmentation {
  std::vector<qsizetype> pieces;
  int gapMs = 0;

  static Fragmentation Whole() { return {}; }
  static Fragmentation Pieces(std::vector<qsizetype> sizes, int gapMs = 30) {
    return {std::move(sizes), gapMs};
  }
  // Every piece of one size (one byte at a time, or frame after frame as a steady stream).
  static Fragmentation Every(qsizetype size, int gapMs, qsizetype total);
};

class PacedWriter : public QObject {
  Q_OBJECT

 public:
  explicit PacedWriter(QTcpSocket* socket, QObject* parent = nullptr);

  void Send(const QByteArray& bytes, const Fragmentation& fragmentation = Fragmentation::Whole());
  // Ends the connection once `bytes` more bytes have been written (0: at once); the rest is
  // dropped.
  void CutAfter(qint64 bytes);
  // Ends the connection once everything queued has been written.
  void CloseWhenDone();
  bool Idle() const { return queue_.empty() && !timerPending_; }

 private:
  struct Piece {
    QByteArray bytes;
    int gapMs;
  };
  void WriteNext();
  void EndConnection();

  QPointer<QTcpSocket> socket_;
  std::deque<Piece> queue_;
  std::optional<qint64> cutBudget_;
  bool closeWhenDone_ = false;
  bool timerPending_ = false;
};

}  // namespace testkit
