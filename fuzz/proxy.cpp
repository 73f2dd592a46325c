// The SOCKS5 exchange fed with a proxy's replies, on the real socket over loopback, cut into pieces
// as the input says. A model of the exchange judges the same replies: the client must end as the
// model does (connected, failed at the step with its text, or still waiting), send exactly the
// requests the model expects, put exactly the bytes after the CONNECT reply into the game ring,
// and never show or dump the proxy password. An exchange still waiting when the input ends loses
// its link and must fail at its step.
//
// Input: byte 0, bit 0 set: an empty user name and password. Then pieces, each a length byte (255:
// a 16-bit little-endian length follows) and that many bytes, which the proxy writes in one go and
// the client's data arrival takes once all of them have arrived.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "fuzz/support/check.h"
#include "fuzz/support/session_run.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/peers.h"
#include "ground/rings.h"
#include "ground/state_dump.h"
#include "platform/net/winsock.h"
#include "shell/command_line.h"
#include "shell/main_tick.h"
#include "shell/proxy_connection.h"
#include "shell/socket_events.h"
#include "testkit/server/wait_until.h"
#include "testkit/session/deliver.h"
#include "testkit/session/session.h"

namespace {

using namespace morvast;

constexpr int kWaitMs = 5000;
constexpr qsizetype kMostPieceBytes = 8192;  // the rest of a longer input is not the proxy's
constexpr std::uint16_t kServerPort = 8000;
const QString kUser = QStringLiteral("proxy-user");
const QString kPassword = QStringLiteral("Pw-Quokka-731");

const QString& StepText(std::uint8_t step) {
  static const QString method = QStringLiteral("请求代理失败！");
  static const QString auth = QStringLiteral("代理服务器用户验证失败！");
  static const QString connect = QStringLiteral("通过代理连接主站失败！");
  return step == 2 ? method : step == 4 ? auth : connect;
}

std::vector<QByteArray> Pieces(const std::uint8_t* data, std::size_t size) {
  std::vector<QByteArray> pieces;
  qsizetype total = 0;
  std::size_t at = 1;
  while (at < size && total < kMostPieceBytes) {
    std::size_t length = data[at++];
    if (length == 255 && at + 2 <= size) {
      length = data[at] | (data[at + 1] << 8);
      at += 2;
    }
    length = std::min(length, size - at);
    pieces.emplace_back(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(length));
    total += pieces.back().size();
    at += length;
  }
  return pieces;
}

// The exchange as the protocol and the client's rules have it: each data arrival takes what the
// ring has room for and judges once; an accepted reply empties the ring for the next one.
class ModelExchange {
 public:
  enum class End { Waiting, Failed, Connected };

  ModelExchange(QByteArray authRequest, QByteArray connectRequest, QByteArray loginFrame)
      : auth_(std::move(authRequest)),
        connect_(std::move(connectRequest)),
        login_(std::move(loginFrame)),
        requests_(QByteArray::fromHex("05020002")) {}

  void Arrive(const QByteArray& piece) {
    if (end_ != End::Waiting) return;
    waiting_ += piece;
    const qsizetype taken = std::min<qsizetype>(waiting_.size(), 1023 - ring_.size());
    if (taken <= 0) return;
    ring_ += waiting_.left(taken);
    waiting_.remove(0, taken);
    Judge();
  }
  void LinkLost() {
    if (end_ == End::Waiting) end_ = End::Failed;
  }

  End Ending() const { return end_; }
  std::uint8_t Step() const { return step_; }
  const QByteArray& Requests() const { return requests_; }
  const QByteArray& GameBytes() const { return game_; }

 private:
  std::uint8_t At(qsizetype i) const { return static_cast<std::uint8_t>(ring_.at(i)); }

  void Judge() {
    if (ring_.size() < 2) return;
    const bool version5 = At(0) == 5;
    if (step_ == 2) {
      if (!version5 || (At(1) != 0 && At(1) != 2)) return Fail();
      return Next(At(1) == 2 ? 4 : 6);
    }
    if (step_ == 4) {
      if (At(0) != 1 || At(1) != 0) return Fail();
      return Next(6);
    }
    if (!version5 || At(1) != 0) return Fail();
    if (ring_.size() < 4) return;
    qsizetype whole = 0;
    if (At(3) == 1) {
      whole = 10;
    } else if (At(3) == 4) {
      whole = 22;
    } else if (At(3) == 3) {
      if (ring_.size() < 5) return;
      whole = 7 + At(4);
    } else {
      return Fail();
    }
    if (ring_.size() < whole) return;
    end_ = End::Connected;
    game_ = ring_.mid(whole) + waiting_;
    requests_ += login_;
  }
  void Fail() { end_ = End::Failed; }
  void Next(std::uint8_t step) {
    step_ = step;
    ring_.clear();
    requests_ += step == 4 ? auth_ : connect_;
  }

  QByteArray auth_, connect_, login_;
  QByteArray requests_;
  QByteArray ring_, waiting_, game_;
  std::uint8_t step_ = 2;
  End end_ = End::Waiting;
};

// The proxy's end of the link: one listening socket for the run, one connection per input.
class ProxyEnd {
 public:
  ProxyEnd() { MORVAST_FUZZ_CHECK(server_.listen(QHostAddress::LocalHost, 0)); }
  quint16 Port() const { return server_.serverPort(); }

  // Takes the client's connection once its greeting has come.
  bool Accept() {
    Drop();
    return testkit::SpinUntil(
        [&] {
          if (!peer_ && server_.hasPendingConnections()) {
            peer_ = server_.nextPendingConnection();
            peer_->setSocketOption(QAbstractSocket::LowDelayOption,
                                   1);  // each piece leaves at once
          }
          if (peer_) received_ += peer_->readAll();
          return received_.size() >= 4;
        },
        kWaitMs);
  }
  void Write(const QByteArray& bytes) {
    peer_->write(bytes);
    peer_->flush();
  }
  // What the client has sent, once at least `bytes` have come.
  QByteArray Received(qsizetype bytes) {
    testkit::SpinUntil(
        [&] {
          received_ += peer_->readAll();
          return received_.size() >= bytes;
        },
        kWaitMs);
    received_ += peer_->readAll();
    return received_;
  }
  void Drop() {
    if (peer_) {
      peer_->abort();
      delete peer_;
      peer_ = nullptr;
    }
    received_.clear();
  }

 private:
  QTcpServer server_;
  QTcpSocket* peer_ = nullptr;
  QByteArray received_;
};

// Hands the socket's data arrival to the client only once every byte the proxy wrote has come, so
// that the input alone decides how the replies are cut.
struct WholePieces {
  qint64 written = 0;
  qint64 taken = 0;
  int pieces = 0;
  int handed = 0;

  void Install() {
    Winsock1().onDataArrival = [this](long bytesTotal) {
      if (taken + bytesTotal < written) return;
      const long before = Winsock1().BytesReceived();
      Winsock1_DataArrival(bytesTotal);
      taken += before - Winsock1().BytesReceived();
      handed = pieces;
    };
  }
};

// What lives for the whole run: the session's set-up once (each input resets the link and checks
// that the state dump shows what the first input found).
struct Run : fuzz::SessionRun {
  QTemporaryDir dir;
  QString boxesLog;
  ProxyEnd proxy;
  WholePieces arrival;
};

Run& TheRun() {
  static Run& run = fuzz::MakeSessionRun<Run>(InstallSocketEvents, [](Run* made) {
    made->boxesLog = made->dir.filePath("boxes.log");
    qputenv("MORVAST_MSGBOX_LOG", made->boxesLog.toUtf8());
    made->arrival.Install();
  });
  return run;
}

QByteArray StateText() { return QJsonDocument(CollectState()).toJson(QJsonDocument::Compact); }

void UseCredentials(const QString& user, const QString& password) {
  ProxyUser = user;
  ProxyPass = password;
  proxyUserLen = static_cast<std::uint8_t>(user.size());
  proxyPassLen = static_cast<std::uint8_t>(password.size());
}

// The link as a client waiting for the lobby's connect finds it.
void ResetLink(Run& run) {
  Winsock1().Close();
  run.proxy.Drop();
  SetTimerBongEnabled(false);
  StopTickJobs();
  connecting = 0;
  loginTick = 0;
  linkFrameSent = false;
  directRecv = -1;
  proxyStep = 0;
  ResetBuffers();
  ResetProxyBuffer();
  MainForm->Sysmsg(0).Clear();
  QFile::remove(run.boxesLog);
  run.session.lobby.messages.clear();
  run.arrival = {};
  ProxyType = 5;
  ProxyHost = QStringLiteral("127.0.0.1");
  ProxyPort = run.proxy.Port();
  UseCredentials(kUser, kPassword);
  ServerHost = QStringLiteral("10.0.0.5");
  ServerPort = kServerPort;
  loginBuf = LoginFrame(QStringLiteral("player01"), QStringLiteral("ticket"));
}

QByteArray ExpectedAuthRequest() {
  return QByteArray(1, '\x01') + char(ProxyUser.size()) + ProxyUser.toLatin1() +
         char(ProxyPass.size()) + ProxyPass.toLatin1();
}

QByteArray GameRing() {
  QByteArray bytes;
  for (std::uint32_t i = 0; i < RecvBytesWaiting(); ++i)
    bytes.append(static_cast<char>(recvBuf((recvRead + i) % kRingBytes)));
  return bytes;
}

QByteArray Boxes(const Run& run) {
  QFile file(run.boxesLog);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both ends closed and the client's sockets deleted, so that an input frees what it made.
void CloseLink(Run& run) {
  run.proxy.Drop();
  Winsock1().Close();
  SetTimerBongEnabled(false);
  testkit::SpinUntil(
      [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Winsock1().findChildren<QTcpSocket*>().isEmpty();
      },
      kWaitMs);
}

void CheckConnected(const ModelExchange& model, const testing::Session& session) {
  MORVAST_FUZZ_CHECK(!ProxyExchangeRunning());
  MORVAST_FUZZ_CHECK(directRecv == -1);
  MORVAST_FUZZ_CHECK(Winsock1().State() == net::SocketState::Connected);
  MORVAST_FUZZ_CHECK(GameRing() == model.GameBytes());
  MORVAST_FUZZ_CHECK(TimerBongEnabled());
  MORVAST_FUZZ_CHECK(linkFrameSent && linkWatch && connecting == -1);
  MORVAST_FUZZ_CHECK(session.lobby.messages == QStringList{"post 771"});
  MORVAST_FUZZ_CHECK(testing::Ticker(0) == QStringLiteral("连接代理服务器成功！"));
  SetTimerBongEnabled(false);  // the game link's frames are not this target's
}

void CheckFailed(const ModelExchange& model, const Run& run, const testing::Session& session) {
  MORVAST_FUZZ_CHECK(!ProxyExchangeRunning());
  MORVAST_FUZZ_CHECK(proxyStep == model.Step());
  MORVAST_FUZZ_CHECK(Boxes(run) == ("\t" + StepText(model.Step()) + "\n").toUtf8());
  MORVAST_FUZZ_CHECK(Winsock1().State() == net::SocketState::Closed);
  MORVAST_FUZZ_CHECK(directRecv == 0);
  MORVAST_FUZZ_CHECK(connecting == 0 && !linkWatch && !linkFrameSent);
  MORVAST_FUZZ_CHECK(!TimerBongEnabled());
  MORVAST_FUZZ_CHECK(RecvBytesWaiting() == 0);
  MORVAST_FUZZ_CHECK(session.lobby.messages.isEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run& run = TheRun();
  testing::Session& session = run.session;
  ResetLink(run);
  const bool dumpDue = run.CheckClean();
  if (size > 0 && (data[0] & 1) != 0) UseCredentials(QString(), QString());

  ConnectToServer();
  MORVAST_FUZZ_CHECK(run.proxy.Accept());
  MORVAST_FUZZ_CHECK(proxyStep == 2 && connecting == -1 && linkWatch);
  ModelExchange model(ExpectedAuthRequest(), ProxyRequest(5), testing::Bytes(loginBuf));
  for (const QByteArray& piece : Pieces(data, size)) {
    if (model.Ending() != ModelExchange::End::Waiting) break;
    if (piece.isEmpty()) continue;
    run.proxy.Write(piece);
    run.arrival.written += piece.size();
    const int expected = ++run.arrival.pieces;
    MORVAST_FUZZ_CHECK(testkit::SpinUntil(
        [&] { return run.arrival.handed == expected || !ProxyExchangeRunning(); }, kWaitMs));
    model.Arrive(piece);
    MORVAST_FUZZ_CHECK(ProxyExchangeRunning() == (model.Ending() == ModelExchange::End::Waiting));
  }
  if (model.Ending() == ModelExchange::End::Waiting) {
    MORVAST_FUZZ_CHECK(proxyStep == model.Step() && directRecv == 0);
    Winsock1().onError();  // the link breaks
    model.LinkLost();
  }
  if (model.Ending() == ModelExchange::End::Connected) {
    CheckConnected(model, session);
  } else {
    CheckFailed(model, run, session);
  }
  MORVAST_FUZZ_CHECK(run.proxy.Received(model.Requests().size()) == model.Requests());

  const QByteArray password = kPassword.toUtf8();
  if (dumpDue) MORVAST_FUZZ_CHECK(!StateText().contains(password));
  MORVAST_FUZZ_CHECK(!Boxes(run).contains(password));
  for (long line = 0; line < 2; ++line)
    MORVAST_FUZZ_CHECK(!testing::Ticker(line).contains(kPassword));
  CloseLink(run);
  return 0;
}
