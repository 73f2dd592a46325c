/*
 * Wraps one client's socket: incoming bytes are cut into frames for onFrame_, and outgoing frames
 * are numbered with a running token. Every end of the link, from either side, goes through Close,
 * which acts once and tells onClosed_. The owner must not destroy the link inside a callback, as
 * its methods go on using it afterwards.
 */
#include "tools/people_table/seat_link.h"

#include <utility>

namespace testkit {
namespace {

// A client frame starts with three zero bytes before its command's low byte.
bool LooksLikeAClientFrame(const QByteArray& bytes) {
  return bytes.at(0) == 0 && bytes.at(1) == 0 && bytes.at(2) == 0;
}

std::uint16_t TokenNumber(const std::array<std::uint8_t, 2>& token) {
  return static_cast<std::uint16_t>(token[0] << 8 | token[1]);
}

}  // namespace

SeatLink::SeatLink(QTcpSocket* socket, int stallMs, OnFrame onFrame, OnClosed onClosed)
    : socket_(socket),
      stallMs_(stallMs),
      onFrame_(std::move(onFrame)),
      onClosed_(std::move(onClosed)) {
  // The server is the parent of the sockets it hands out; without this, both it and the link would
  // own the socket.
  socket_->setParent(nullptr);
  stall_.setSingleShot(true);
  QObject::connect(&stall_, &QTimer::timeout, [this] { Close("it stopped reading", false); });
  QObject::connect(socket_.get(), &QTcpSocket::readyRead, [this] { OnReadable(); });
  QObject::connect(socket_.get(), &QTcpSocket::bytesWritten, [this] { OnWritten(); });
  QObject::connect(socket_.get(), &QTcpSocket::disconnected,
                   [this] { Close("its link was lost", false); });
  second_.start();
  heard_.start();
}

SeatLink::~SeatLink() {
  // Signals are cut first, so the closing socket cannot call into a link that is being destroyed.
  QObject::disconnect(socket_.get(), nullptr, nullptr, nullptr);
  if (socket_->state() == QAbstractSocket::UnconnectedState) return;
  // What was sent before a flushing close still goes out; the socket then goes by itself.
  QTcpSocket* closing = socket_.release();
  QObject::connect(closing, &QTcpSocket::disconnected, closing, &QObject::deleteLater);
  closing->disconnectFromHost();
}

void SeatLink::Send(ServerFrame frame) {
  if (!open_) return;
  lastToken_ = {static_cast<std::uint8_t>(nextToken_ >> 8),
                static_cast<std::uint8_t>(nextToken_ & 0xFF)};
  ++nextToken_;
  socket_->write(frame.Token(lastToken_[0], lastToken_[1]).Encode());
  if (socket_->bytesToWrite() > kMostBacklog) return Close("it stopped reading", false);
  // The timer runs from the first unsent byte. Later sends do not extend it, and only an emptied
  // buffer stops it.
  if (socket_->bytesToWrite() > 0 && !stall_.isActive()) stall_.start(stallMs_);
}

void SeatLink::OnWritten() {
  if (socket_->bytesToWrite() == 0) stall_.stop();
}

bool SeatLink::AnswersSince(const ClientFrame& frame,
                            const std::array<std::uint8_t, 2>& token) const {
  // The signed 16-bit difference survives the wrap: answer 0x0001 to offer 0xFFFE gives 3 and
  // counts, answer 5 to offer 9 gives -4 and does not.
  return static_cast<std::int16_t>(TokenNumber(frame.token) - TokenNumber(token)) >= 0;
}

void SeatLink::Close(const std::string& why, bool flush) {
  if (!open_) return;
  // This is set before the socket is closed, because abort can emit disconnected, which calls
  // Close again.
  open_ = false;
  stall_.stop();
  if (flush)
    socket_->disconnectFromHost();
  else
    socket_->abort();
  if (onClosed_) onClosed_(*this, why);
}

bool SeatLink::Flooding() {
  if (second_.elapsed() >= 1000) {
    second_.restart();
    inSecond_ = 0;
  }
  // Exactly kFloodFrames frames pass in one window; the next one trips it.
  return ++inSecond_ > kFloodFrames;
}

void SeatLink::OnReadable() {
  pending_.append(socket_->readAll());
  // onFrame_ may close the link, so open_ is checked for each frame. An incomplete frame stays in
  // pending_ for the next read.
  while (open_ && pending_.size() >= kFrameSize) {
    const QByteArray bytes = pending_.left(kFrameSize);
    pending_.remove(0, kFrameSize);
    if (!LooksLikeAClientFrame(bytes)) return Close("it sent a frame that is none", false);
    if (Flooding()) return Close("it sent too many frames", false);
    // This happens before decoding, so even a frame that does not decode shows the link is live.
    heard_.restart();
    if (const std::optional<ClientFrame> frame = DecodeClientFrame(bytes)) onFrame_(*this, *frame);
  }
}

}  // namespace testkit
