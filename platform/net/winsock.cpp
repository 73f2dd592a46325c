#include "platform/net/winsock.h"

#include <QNetworkProxy>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "platform/vb/guard.h"

namespace net {

namespace {
// How long a closed connection may take to hand its last sent bytes over before it is dropped.
constexpr int kLingerMs = 5000;
}  // namespace

// Held by each slot while a signal of the socket runs it. A handler may release the socket and
// then run a nested wait; a deferred deletion posted inside that wait runs there, while Qt's code
// that emits the signal goes on with the socket once the slot returns. Such a socket is deleted
// when the outermost slot of its signals ends.
class Winsock::InsideSignal {
 public:
  explicit InsideSignal(Winsock& control) : control_(control), socket_(control.socket_) {
    control_.emitting_.push_back(socket_);
  }
  ~InsideSignal() {
    control_.emitting_.pop_back();
    auto& waiting = control_.disposeOnReturn_;
    const auto found = std::find(waiting.begin(), waiting.end(), socket_);
    if (found == waiting.end() || control_.Emitting(socket_)) return;
    waiting.erase(found);
    socket_->deleteLater();
  }
  InsideSignal(const InsideSignal&) = delete;
  InsideSignal& operator=(const InsideSignal&) = delete;

 private:
  Winsock& control_;
  QTcpSocket* socket_;
};

Winsock::Winsock(QObject* parent) : QObject(parent) {}

Winsock::~Winsock() { ReleaseSocket(); }

void Winsock::Connect() {
  if (state_ != SocketState::Closed) vb::Raise(kInvalidOperation, "Connect while not closed");
  if (RemotePort < 1 || RemotePort > 65535) vb::Raise(vb::ErrorNumber::InvalidCall, "bad port");
  AttachNewSocket();
  state_ = SocketState::Connecting;
  socket_->connectToHost(RemoteHost, static_cast<quint16>(RemotePort));
}

void Winsock::Close() {
  ReleaseSocket();
  peerClosed_ = false;
  state_ = SocketState::Closed;
}

void Winsock::SendData(const QByteArray& bytes) {
  if (state_ != SocketState::Connected || !socket_)
    vb::Raise(kWrongState, "SendData while not connected");
  socket_->write(bytes);
  socket_->flush();
}

void Winsock::SendData(std::span<const std::uint8_t> bytes) {
  SendData(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size())));
}

void Winsock::GetData(QByteArray& buffer, qsizetype maxLength) {
  if (!socket_) {
    buffer.clear();
    return;
  }
  buffer = maxLength < 0 ? socket_->readAll() : socket_->read(maxLength);
  // Queued: the close event never runs inside the caller of GetData.
  if (peerClosed_ && BytesReceived() == 0)
    QMetaObject::invokeMethod(this, &Winsock::RaiseCloseOnceTaken, Qt::QueuedConnection);
}

long Winsock::BytesReceived() const {
  return socket_ ? static_cast<long>(socket_->bytesAvailable()) : 0;
}

// Each connection gets its own QTcpSocket, so that a closed one can finish sending in the
// background while the control is already Closed and may connect again.
void Winsock::AttachNewSocket() {
  socket_ = new QTcpSocket(this);
  socket_->setProxy(QNetworkProxy::NoProxy);
  socket_->setReadBufferSize(kReadBufferBytes);
  connect(socket_, &QTcpSocket::readyRead, this, &Winsock::OnReadyRead);
  connect(socket_, &QTcpSocket::disconnected, this, &Winsock::OnDisconnected);
  connect(socket_, &QTcpSocket::errorOccurred, this, &Winsock::OnError);
  connect(socket_, &QTcpSocket::stateChanged, this, &Winsock::OnSocketStateChanged);
}

void Winsock::ReleaseSocket() {
  if (!socket_) return;
  QTcpSocket* old = socket_;
  socket_ = nullptr;
  old->disconnect(this);
  if (old->state() == QAbstractSocket::ConnectedState) {
    connect(old, &QTcpSocket::disconnected, this, [this, old] { Dispose(old); });
    QTimer::singleShot(kLingerMs, old, [this, old] {
      old->abort();
      Dispose(old);
    });
    old->disconnectFromHost();
  } else {
    old->abort();
    Dispose(old);
  }
}

void Winsock::Dispose(QTcpSocket* socket) {
  if (!Emitting(socket)) return socket->deleteLater();
  if (std::find(disposeOnReturn_.begin(), disposeOnReturn_.end(), socket) == disposeOnReturn_.end())
    disposeOnReturn_.push_back(socket);
}

bool Winsock::Emitting(const QTcpSocket* socket) const {
  return std::find(emitting_.begin(), emitting_.end(), socket) != emitting_.end();
}

void Winsock::OnReadyRead() {
  const InsideSignal inside(*this);
  const long total = BytesReceived();
  if (total == 0 || !onDataArrival) return;
  vb::Guarded("Winsock.DataArrival", [&] { onDataArrival(total); });
}

void Winsock::OnDisconnected() {
  const InsideSignal inside(*this);
  if (state_ != SocketState::Connected) return;
  // Bytes that came with the peer's close are offered before the close event.
  peerClosed_ = true;
  OnReadyRead();
  RaiseCloseOnceTaken();
}

void Winsock::RaiseCloseOnceTaken() {
  if (!peerClosed_ || state_ != SocketState::Connected || BytesReceived() > 0) return;
  peerClosed_ = false;
  state_ = SocketState::Closing;
  if (onClose) vb::Guarded("Winsock.Close", [&] { onClose(); });
}

void Winsock::OnError(QAbstractSocket::SocketError error) {
  const InsideSignal inside(*this);
  if (error == QAbstractSocket::RemoteHostClosedError) return;  // handled as the peer's close
  if (state_ == SocketState::Closed || state_ == SocketState::Error) return;
  state_ = SocketState::Error;
  if (onError) vb::Guarded("Winsock.Error", [&] { onError(); });
}

void Winsock::OnSocketStateChanged(QAbstractSocket::SocketState state) {
  const InsideSignal inside(*this);
  if (state_ == SocketState::Error || state_ == SocketState::Closing) return;
  switch (state) {
    case QAbstractSocket::HostLookupState:
      state_ = SocketState::ResolvingHost;
      break;
    case QAbstractSocket::ConnectingState:
      state_ = SocketState::Connecting;
      break;
    case QAbstractSocket::ConnectedState:
      state_ = SocketState::Connected;
      if (onConnect) vb::Guarded("Winsock.Connect", [&] { onConnect(); });
      break;
    default:
      break;
  }
}

}  // namespace net
