// The TCP socket control: Winsock's properties, methods, state numbers and events over QTcpSocket.
// Never goes through a proxy setting of the environment. Single-threaded: events run on the thread
// that owns the control, from the event loop (also inside nested waits).
//
// Re-entrancy: a handler may Close the control and Connect it again inside its own event, and may
// then run nested waits. The closed connection goes on finishing in the background (also inside
// those waits); its socket is deleted only once the event that closed it has returned, never while
// the socket's own signal is still being emitted.
//
// Flow control: the control holds at most kReadBufferBytes received bytes that GetData has not
// taken; beyond that the bytes stay in the system's socket and TCP holds the peer back. Bytes left
// untaken raise no new data-arrival event until more arrive: a receiver that takes only part takes
// the rest later (BytesReceived tells how many wait).
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/vb/runtime_error.h"

namespace net {

// The control's State values.
enum class SocketState : int {
  Closed = 0,
  ResolvingHost = 4,
  Connecting = 6,
  Connected = 7,
  Closing = 8,  // the peer closed; Close() brings the control back to Closed
  Error = 9,    // the connect failed or the link broke; Close() brings it back to Closed
};

// Winsock's own run-time errors.
inline constexpr vb::ErrorNumber kWrongState = static_cast<vb::ErrorNumber>(40006);
inline constexpr vb::ErrorNumber kInvalidOperation = static_cast<vb::ErrorNumber>(40020);

// The received bytes the control holds at most before it stops reading from the system's socket.
inline constexpr qint64 kReadBufferBytes = 65536;

class Winsock : public QObject {
  Q_OBJECT

 public:
  explicit Winsock(QObject* parent = nullptr);
  ~Winsock() override;

  QString RemoteHost;
  long RemotePort = 0;

  // Data arrival: the argument is the number of received bytes not yet taken with GetData.
  std::function<void(long bytesTotal)> onDataArrival;
  // The peer closed the connection (State is then Closing). Raised once every byte the peer sent
  // before its close has been taken with GetData; until then State stays Connected.
  std::function<void()> onClose;
  // The connection started by Connect is up (State is then Connected).
  std::function<void()> onConnect;
  // The connect failed or the link broke (State is then Error).
  std::function<void()> onError;

  // Starts connecting to RemoteHost:RemotePort; returns at once. Raises kInvalidOperation when the
  // control is not Closed and vb::ErrorNumber::InvalidCall for a port outside 1..65535.
  void Connect();
  // Closes at once (State reads Closed on return); bytes already sent still leave, then the
  // connection ends with an orderly shutdown. Unread received bytes are dropped.
  void Close();
  SocketState State() const { return state_; }
  int StateNumber() const { return static_cast<int>(state_); }

  // Queues the bytes for sending. Raises kWrongState unless the control is Connected.
  void SendData(const QByteArray& bytes);
  void SendData(std::span<const std::uint8_t> bytes);
  // Moves the received bytes into `buffer` (replacing its content): all of them, or at most
  // `maxLength` when it is not negative.
  void GetData(QByteArray& buffer, qsizetype maxLength = -1);
  // The received bytes not yet taken with GetData.
  long BytesReceived() const;

 private:
  class InsideSignal;

  void AttachNewSocket();
  void ReleaseSocket();
  // Deletes a released socket, or marks it for deletion once its signal's emission has returned.
  void Dispose(QTcpSocket* socket);
  bool Emitting(const QTcpSocket* socket) const;
  void OnReadyRead();
  void OnDisconnected();
  void RaiseCloseOnceTaken();
  void OnError(QAbstractSocket::SocketError error);
  void OnSocketStateChanged(QAbstractSocket::SocketState state);

  QPointer<QTcpSocket> socket_;
  SocketState state_ = SocketState::Closed;
  bool peerClosed_ = false;  // the peer has closed; the close event waits for the bytes to be taken
  std::vector<QTcpSocket*>
      emitting_;  // sockets whose signal runs a slot of this control, innermost last
  std::vector<QTcpSocket*> disposeOnReturn_;  // released while emitting: deleted once it returned
};

}  // namespace net
