#include "platform/bus/window.h"

#include <sys/socket.h>

#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <optional>
#include <utility>

#include "platform/bus/bus_directory.h"
#include "platform/bus/messages.h"
#include "platform/bus/record.h"
#include "platform/bus/system_messages.h"
#include "platform/vb/guard.h"

namespace bus {

namespace {

// The bytes of a connection read so far, kept on the connection itself.
constexpr char kReceivedProperty[] = "busReceived";
// A connection that has not delivered its whole message by then is dropped.
constexpr int kConnectionTimeoutMs = kSendTimeoutMs;

QByteArray Received(const QLocalSocket* socket) {
  return socket->property(kReceivedProperty).toByteArray();
}

void Drop(QLocalSocket* socket) {
  socket->disconnect();
  socket->abort();
  socket->deleteLater();
}

}  // namespace

std::int32_t CallWindowProc(const WindowProc& proc, Handle hWnd, std::uint32_t msg,
                            std::int32_t wParam, std::int32_t lParam) {
  if (!proc) return 0;
  const WindowProc call = proc;  // the procedure may replace itself while it runs
  return call(hWnd, msg, wParam, lParam);
}

Window::Window(QString caption, QObject* parent)
    : QObject(parent), caption_(std::move(caption)), handle_(HandleFor(caption_)) {
  proc_ = [this](Handle hWnd, std::uint32_t msg, std::int32_t wParam, std::int32_t lParam) {
    return DefWindowProc(hWnd, msg, wParam, lParam);
  };
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  // The system's largest backlog: a burst of posts while this thread is busy waits, not refused.
  server_.setListenBacklogSize(SOMAXCONN);
  connect(&server_, &QLocalServer::newConnection, this, &Window::OnNewConnection);
}

Window::~Window() { StopListening(); }

bool Window::Listen() {
  if (caption_.isEmpty() || server_.isListening()) return server_.isListening();
  if (EnsureDirectory().isEmpty()) return false;
  if (FindWindow(caption_) != 0) return false;  // a live window holds the caption
  const QString path = EndpointPath(caption_);
  QLocalServer::removeServer(path);  // a stale socket file of an endpoint that has gone
  return server_.listen(path);
}

void Window::StopListening() {
  if (server_.isListening()) server_.close();
}

WindowProc Window::SetWindowProc(WindowProc proc) { return std::exchange(proc_, std::move(proc)); }

std::int32_t Window::DefWindowProc(Handle, std::uint32_t msg, std::int32_t wParam, std::int32_t) {
  std::function<void()> action;
  if (msg == WM_SYSCOMMAND && wParam == SC_RESTORE) action = onRestore;
  if (msg == WM_SYSCOMMAND && wParam == SC_MINIMIZE) action = onMinimise;
  if (msg == WM_CLOSE) action = onClose;
  if (action) action();
  return 0;
}

void Window::OnNewConnection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    // Not owned by the server: a procedure may end this window while the message is handled.
    socket->setParent(nullptr);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadable(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { OnPeerClosed(socket); });
    QTimer::singleShot(kConnectionTimeoutMs, socket, [socket] { Drop(socket); });
    if (socket->bytesAvailable() > 0) OnReadable(socket);
  }
}

void Window::OnReadable(QLocalSocket* socket) {
  QByteArray bytes = Received(socket) + socket->readAll();
  socket->setProperty(kReceivedProperty, bytes);
  if (bytes.size() > kRecordSize) return Drop(socket);
  // A send is handled as soon as its record is complete, since its sender waits for the result;
  // a post once its sender has closed, so that a longer record is never taken for a message.
  const std::optional<Record> record = DecodeRecord(bytes);
  if (!record || record->kind != Kind::Send) return;
  socket->disconnect(this);
  QueueCall(*record, socket);
}

void Window::OnPeerClosed(QLocalSocket* socket) {
  socket->disconnect(this);
  const std::optional<Record> record = DecodeRecord(Received(socket) + socket->readAll());
  socket->deleteLater();
  if (record && record->kind == Kind::Post) QueueCall(*record, nullptr);
}

// The procedure runs from an event of its own, never inside a signal of the connection: it may
// run nested waits, and a connection dropped inside one (its bound, see OnNewConnection) is
// deleted there, while the socket code that emitted the signal would still go on with it.
void Window::QueueCall(const Record& record, QLocalSocket* answerTo) {
  QMetaObject::invokeMethod(
      this,
      [this, record, connection = QPointer<QLocalSocket>(answerTo)] { Call(record, connection); },
      Qt::QueuedConnection);
}

void Window::Call(const Record& record, const QPointer<QLocalSocket>& answerTo) {
  std::int32_t result = 0;
  vb::Guarded("bus message", [&] {
    result = CallWindowProc(proc_, handle_, record.msg, record.wParam, record.lParam);
  });
  // The procedure may have run nested waits: the sender may have given up by now.
  if (!answerTo) return;
  if (answerTo->state() != QLocalSocket::ConnectedState) return answerTo->deleteLater();
  answerTo->write(EncodeResult(result));
  connect(answerTo, &QLocalSocket::disconnected, answerTo, &QObject::deleteLater);
  answerTo->disconnectFromServer();
}

}  // namespace bus
