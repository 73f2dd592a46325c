/*
 * Plays the lobby's end of the bus over local sockets. Endpoint owns the server and its sockets on
 * a thread of its own; FakeLobby hands it listen and stop jobs and waits for each, while messages,
 * the send result and the listening flag cross between the threads under one mutex. Traffic to a
 * client goes the other way, over a short-lived socket on the calling thread. Both directions find
 * their socket through PathOf.
 */
#include "testkit/lobby/fake_lobby.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QThread>
#include <QtEndian>

#include "testkit/server/wait_until.h"

namespace testkit {

namespace {

constexpr qsizetype kRecordSize = 16;
constexpr qsizetype kResultSize = 4;
constexpr int kListenAttempts = 3;

// The bus directory as a lobby finds it: $MORVAST_BUS_DIR, else $XDG_RUNTIME_DIR/morvast-bus, else
// /tmp/morvast-bus-<uid>.
QString BusDirectory() {
  if (const QString dir = qEnvironmentVariable("MORVAST_BUS_DIR"); !dir.isEmpty()) return dir;
  if (const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR"); !runtime.isEmpty())
    return runtime + QStringLiteral("/morvast-bus");
  return QStringLiteral("/tmp/morvast-bus-%1").arg(getuid());
}

// Four little-endian fields of four bytes: the kind at 0, the message at 4, then the two
// parameters at 8 and 12. Read takes them from the same offsets.
QByteArray Record(LobbyMessage::Kind kind, std::uint32_t msg, std::int32_t w, std::int32_t l) {
  QByteArray bytes(kRecordSize, '\0');
  qToLittleEndian<quint32>(static_cast<quint32>(kind), bytes.data());
  qToLittleEndian<quint32>(msg, bytes.data() + 4);
  qToLittleEndian<qint32>(w, bytes.data() + 8);
  qToLittleEndian<qint32>(l, bytes.data() + 12);
  return bytes;
}

}  // namespace

// The listening socket and the records, served on the lobby's own thread.
class FakeLobby::Endpoint {
 public:
  Endpoint() {
    clock_.start();
    // From here on, jobs invoked on context_ run on thread_, once its event loop is up.
    context_.moveToThread(&thread_);
    thread_.start();
  }
  ~Endpoint() {
    // Must come before quit(): the server has to be destroyed on its own thread, and a blocking
    // job would wait forever once the event loop had ended.
    Stop();
    thread_.quit();
    thread_.wait();
  }

  bool Listen(const QString& path) {
    bool ok = false;
    RunOnThread([&] {
      // Replaces any former server, so Start may be called again, also after Vanish.
      server_ = std::make_unique<QLocalServer>();
      server_->setSocketOptions(QLocalServer::UserAccessOption);
      QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(),
                       [this] { Accept(); });
      // A listen that fails once on a loaded machine is tried again, after its reason is told.
      for (int attempt = 0; attempt < kListenAttempts && !ok; ++attempt) {
        // Clears a socket file left by a run that ended abruptly, which would make listen fail
        // because the address is taken.
        QLocalServer::removeServer(path);
        ok = server_->listen(path);
        if (!ok) qWarning("fake lobby: listen failed: %s", qPrintable(server_->errorString()));
      }
    });
    return ok;
  }

  void Stop() {
    RunOnThread([&] { server_.reset(); });
  }

  bool Listening() const {
    QMutexLocker lock(&mutex_);
    return listening_;
  }
  void SetResult(std::int32_t result) {
    QMutexLocker lock(&mutex_);
    result_ = result;
  }
  std::vector<LobbyMessage> Messages() const {
    QMutexLocker lock(&mutex_);
    return messages_;
  }

 private:
  // Runs the job on thread_ and blocks until it is done, so jobs may capture the caller's locals
  // by reference. Calling it from thread_ itself would deadlock. The flag is refreshed after each
  // job, so that Listening() need not touch the server from another thread.
  template <typename Job>
  void RunOnThread(Job job) {
    QMetaObject::invokeMethod(
        &context_,
        [&] {
          job();
          QMutexLocker lock(&mutex_);
          listening_ = server_ && server_->isListening();
        },
        Qt::BlockingQueuedConnection);
  }

  void Accept() {
    // One signal may stand for several waiting connections, so all are taken.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { Read(socket); });
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
  }

  void Read(QLocalSocket* socket) {
    // A record may arrive in pieces; the bytes stay buffered until a later readyRead finds all 16.
    if (socket->bytesAvailable() < kRecordSize) return;
    const QByteArray bytes = socket->read(kRecordSize);
    const auto kind =
        static_cast<LobbyMessage::Kind>(qFromLittleEndian<quint32>(bytes.constData()));
    // An unknown kind drops the connection, with nothing recorded and no answer.
    if (kind != LobbyMessage::Kind::Post && kind != LobbyMessage::Kind::Send)
      return socket->abort();
    std::int32_t result = 0;
    {
      // Recording comes before the answer, so a client that has its result can rely on the message
      // being in Messages(). The lock ends before the socket is written.
      QMutexLocker lock(&mutex_);
      messages_.push_back({kind, qFromLittleEndian<quint32>(bytes.constData() + 4),
                           qFromLittleEndian<qint32>(bytes.constData() + 8),
                           qFromLittleEndian<qint32>(bytes.constData() + 12), clock_.elapsed()});
      result = result_;
    }
    if (kind == LobbyMessage::Kind::Send) {
      QByteArray answer(kResultSize, '\0');
      qToLittleEndian<qint32>(result, answer.data());
      socket->write(answer);
    }
    // Closes only after pending bytes are written, so the answer to a send still goes out.
    socket->disconnectFromServer();
  }

  QThread thread_;
  QObject context_;                       // lives on thread_: runs the jobs there
  std::unique_ptr<QLocalServer> server_;  // lives on thread_
  QElapsedTimer clock_;
  // Guards messages_, result_ and listening_, which the test's thread and thread_ both use.
  mutable QMutex mutex_;
  std::vector<LobbyMessage> messages_;
  // Sends are answered with 1 until SetResult changes it.
  std::int32_t result_ = 1;
  bool listening_ = false;
};

FakeLobby::FakeLobby(QString caption, QString busDir)
    : caption_(std::move(caption)),
      busDir_(busDir.isEmpty() ? BusDirectory() : std::move(busDir)),
      endpoint_(std::make_unique<Endpoint>()) {}

// Defined here because unique_ptr needs the complete Endpoint to destroy it.
FakeLobby::~FakeLobby() = default;

bool FakeLobby::Start() {
  // The mode is set even when the directory already exists, which mkpath counts as success.
  if (!QDir().mkpath(busDir_) || chmod(QFile::encodeName(busDir_).constData(), 0700) != 0)
    return false;
  return endpoint_->Listen(PathOf(caption_));
}

void FakeLobby::Vanish() { endpoint_->Stop(); }

bool FakeLobby::Listening() const { return endpoint_->Listening(); }

void FakeLobby::SetSendResult(std::int32_t result) { endpoint_->SetResult(result); }

std::vector<LobbyMessage> FakeLobby::Messages() const { return endpoint_->Messages(); }

std::optional<LobbyMessage> FakeLobby::WaitForMessage(std::uint32_t msg, int timeoutMs,
                                                      std::size_t from,
                                                      std::optional<std::int32_t> wParam) const {
  std::optional<LobbyMessage> found;
  WaitUntil(
      [&] {
        // Each check searches a fresh copy, so the lock is not held during the search. Passing the
        // earlier Messages().size() as `from` skips what came before; the first match from there
        // is returned.
        const std::vector<LobbyMessage> messages = Messages();
        for (std::size_t i = from; i < messages.size(); ++i) {
          if (messages[i].msg == msg && (!wParam || messages[i].wParam == *wParam)) {
            found = messages[i];
            return true;
          }
        }
        return false;
      },
      timeoutMs);
  return found;
}

bool FakeLobby::PostToClient(const QString& clientCaption, std::uint32_t msg, std::int32_t wParam,
                             std::int32_t lParam) const {
  QLocalSocket socket;
  socket.connectToServer(PathOf(clientCaption));
  if (!socket.waitForConnected(1000)) return false;
  socket.write(Record(LobbyMessage::Kind::Post, msg, wParam, lParam));
  // True means the record was written to the socket; no reply is read for a post.
  const bool written = socket.waitForBytesWritten(1000);
  socket.disconnectFromServer();
  return written;
}

std::optional<std::int32_t> FakeLobby::SendToClient(const QString& clientCaption, std::uint32_t msg,
                                                    std::int32_t wParam, std::int32_t lParam,
                                                    int timeoutMs) const {
  QLocalSocket socket;
  socket.connectToServer(PathOf(clientCaption));
  if (!socket.waitForConnected(1000)) return std::nullopt;
  socket.write(Record(LobbyMessage::Kind::Send, msg, wParam, lParam));
  QByteArray answer;
  WaitUntil(
      [&] {
        // Reads no more than is still missing, so the answer never grows past four bytes: after
        // one byte it asks for three.
        answer += socket.read(kResultSize - answer.size());
        return answer.size() == kResultSize || socket.state() != QLocalSocket::ConnectedState;
      },
      timeoutMs);
  // Takes what is still buffered when the wait ends; a shorter answer counts as none.
  answer += socket.read(kResultSize - answer.size());
  if (answer.size() != kResultSize) return std::nullopt;
  return qFromLittleEndian<qint32>(answer.constData());
}

QString FakeLobby::PathOf(const QString& caption) const {
  // Hashing gives a file name of fixed length without special characters, whatever the caption
  // holds. A client's socket is found only if its name is formed the same way.
  const QByteArray digest = QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha1);
  return busDir_ + QStringLiteral("/w-") + QString::fromLatin1(digest.toHex());
}

}  // namespace testkit
