/*
 * Sends bytes over a socket as a queue of pieces. Send cuts and queues them, and WriteNext writes
 * one piece and arms a timer for the next, so at most one timer is pending. A cut budget or a
 * close request ends the connection along the way.
 */
#include "testkit/server/paced_writer.h"

#include <QTimer>

namespace testkit {

Fragmentation Fragmentation::Every(qsizetype size, int gapMs, qsizetype total) {
  Fragmentation f{{}, gapMs};
  // A size of 0 or less gives no pieces instead of looping forever. Size 4 for a total of 10 gives
  // three pieces, the last cut to 2 bytes by Send.
  for (qsizetype sent = 0; size > 0 && sent < total; sent += size) f.pieces.push_back(size);
  return f;
}

PacedWriter::PacedWriter(QTcpSocket* socket, QObject* parent) : QObject(parent), socket_(socket) {}

void PacedWriter::Send(const QByteArray& bytes, const Fragmentation& fragmentation) {
  qsizetype at = 0;
  for (qsizetype size : fragmentation.pieces) {
    if (at >= bytes.size()) break;
    queue_.push_back({bytes.mid(at, size), fragmentation.gapMs});
    at += size;
  }
  if (at < bytes.size()) queue_.push_back({bytes.mid(at), fragmentation.gapMs});
  // With no timer pending the first piece is written before Send returns, so a cut meant to count
  // it must be set beforehand.
  if (!timerPending_) WriteNext();
}

void PacedWriter::CutAfter(qint64 bytes) {
  cutBudget_ = bytes;
  if (bytes == 0) EndConnection();
}

void PacedWriter::CloseWhenDone() {
  closeWhenDone_ = true;
  if (Idle()) EndConnection();
}

void PacedWriter::WriteNext() {
  timerPending_ = false;
  if (queue_.empty() || !socket_ || socket_->state() != QAbstractSocket::ConnectedState) {
    queue_.clear();
    if (closeWhenDone_) EndConnection();
    return;
  }
  Piece piece = std::move(queue_.front());
  queue_.pop_front();
  // A budget of 5 against a piece of 8 writes 5 bytes and ends; an exact fit is written whole and
  // ends below.
  if (cutBudget_ && *cutBudget_ < piece.bytes.size()) {
    socket_->write(piece.bytes.left(*cutBudget_));
    return EndConnection();
  }
  socket_->write(piece.bytes);
  socket_->flush();
  if (cutBudget_) {
    *cutBudget_ -= piece.bytes.size();
    if (*cutBudget_ == 0) return EndConnection();
  }
  if (queue_.empty()) {
    if (closeWhenDone_) EndConnection();
    return;
  }
  timerPending_ = true;
  QTimer::singleShot(piece.gapMs, this, &PacedWriter::WriteNext);
}

void PacedWriter::EndConnection() {
  queue_.clear();
  cutBudget_.reset();
  if (socket_) socket_->disconnectFromHost();  // written bytes still leave before the FIN
}

}  // namespace testkit
