/*
 * Plays a SOCKS5 proxy on the local host with scripted replies and records what the client sends.
 * Client bytes gather in pending_, and OnClientBytes takes them through greeting, optional login
 * and connect request; each handler removes one complete request and calls Reply, which sends the
 * scripted answer and picks the next stage. After an accepted connect request, bytes are relayed
 * to and from upstreamPort_. There is one client at a time, and EndClient tears down its sockets
 * and writer together. The cut-off in replies_ is read when a client connects, so it must be set
 * before that.
 */
#include "testkit/proxy/fake_proxy.h"

#include <QHostAddress>
#include <QtEndian>

namespace testkit {

namespace {
constexpr qsizetype kConnectRequestSize = 10;  // 05 01 00 01, four address bytes, port
constexpr int kByteGapMs = 15;

// Length bytes must be read as unsigned: a length of 200 would be negative as a signed char.
std::uint8_t ByteAt(const QByteArray& bytes, qsizetype at) {
  return static_cast<std::uint8_t>(bytes.at(at));
}
}  // namespace

FakeProxy::FakeProxy(QObject* parent) : QObject(parent) {
  connect(&server_, &QTcpServer::newConnection, this, &FakeProxy::OnNewConnection);
}

FakeProxy::~FakeProxy() {
  // The sockets are destroyed after this body has run and may still signal disconnected then;
  // detaching them keeps that from reaching a half-destroyed object.
  if (client_) client_->disconnect(this);
  if (upstream_) upstream_->disconnect(this);
}

// Port 0 lets the system choose a free port.
bool FakeProxy::Listen() { return server_.listen(QHostAddress::LocalHost, 0); }

void FakeProxy::OnNewConnection() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    EndClient();  // one client at a time: the newest one
    ++connections_;
    client_ = socket;
    writer_ = std::make_unique<PacedWriter>(socket);
    pending_.clear();
    // The record covers the newest client only, while connections_ keeps counting.
    requests_ = {};
    stage_ = ProxyStage::Greeting;
    if (replies_.cutAfter >= 0) writer_->CutAfter(replies_.cutAfter);
    connect(socket, &QTcpSocket::readyRead, this, &FakeProxy::OnClientBytes);
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      if (socket == client_) EndClient();
    });
  }
}

void FakeProxy::OnClientBytes() {
  const QByteArray bytes = client_->readAll();
  if (stage_ == ProxyStage::Ended) {
    requests_.after.append(bytes);
    return;
  }
  // Bytes that arrive before the previous reply is out show a client that didn't wait for it.
  if (stage_ != ProxyStage::Relaying && !bytes.isEmpty() && !writer_->Idle())
    requests_.early = true;
  pending_.append(bytes);
  bool progressed = true;
  // One read may bring several requests or just part of one. A handler returns false while its
  // request is incomplete, and the bytes then wait in pending_ for the next read.
  while (progressed && !pending_.isEmpty()) {
    switch (stage_) {
      case ProxyStage::Greeting:
        progressed = HandleGreeting();
        break;
      case ProxyStage::Auth:
        progressed = HandleAuth();
        break;
      case ProxyStage::Connect:
        progressed = HandleConnect();
        break;
      case ProxyStage::Relaying:
        // The bytes stay in pending_; the connected signal calls this method again to send them.
        if (upstream_->state() != QAbstractSocket::ConnectedState) return;  // sent once connected
        upstream_->write(std::exchange(pending_, QByteArray()));
        progressed = false;
        break;
      case ProxyStage::Ended:
        pending_.clear();
        progressed = false;
        break;
    }
  }
}

bool FakeProxy::HandleGreeting() {
  // Version, method count, then the methods: 05 02 00 02 is complete at 2 + 2 = 4 bytes.
  if (pending_.size() < 2 || pending_.size() < 2 + ByteAt(pending_, 1)) return false;
  requests_.greeting = pending_.left(2 + ByteAt(pending_, 1));
  pending_.remove(0, requests_.greeting.size());
  // The scripted reply alone decides the next stage; the methods the client offered are recorded
  // but not compared.
  const QByteArray& reply = replies_.method;
  if (reply == QByteArray::fromHex("0500"))
    Reply(reply, true, ProxyStage::Connect);
  else if (reply == QByteArray::fromHex("0502"))
    Reply(reply, true, ProxyStage::Auth);
  else
    Reply(reply, false, ProxyStage::Ended);
  return true;
}

bool FakeProxy::HandleAuth() {
  if (pending_.size() < 2) return false;
  // Version, user length, user, password length, password. With a user of 3 bytes and a password
  // of 4, the password length is at offset 5 and the request has 3 + 3 + 4 = 10 bytes.
  const qsizetype userLength = ByteAt(pending_, 1);
  if (pending_.size() < 3 + userLength) return false;
  const qsizetype passLength = ByteAt(pending_, 2 + userLength);
  const qsizetype size = 3 + userLength + passLength;
  if (pending_.size() < size) return false;
  requests_.authRequest = pending_.left(size);
  requests_.user = pending_.mid(2, userLength);
  requests_.password = pending_.mid(3 + userLength, passLength);
  pending_.remove(0, size);
  const bool accepted = replies_.auth == QByteArray::fromHex("0100");
  Reply(replies_.auth, accepted, accepted ? ProxyStage::Connect : ProxyStage::Ended);
  return true;
}

bool FakeProxy::HandleConnect() {
  if (pending_.size() < kConnectRequestSize) return false;
  requests_.connectRequest = pending_.left(kConnectRequestSize);
  requests_.address = pending_.mid(4, 4);
  // The port is big-endian at offset 8: the bytes 1F 90 give 8080.
  requests_.port = qFromBigEndian<quint16>(pending_.constData() + 8);
  pending_.remove(0, kConnectRequestSize);
  const bool accepted = replies_.connect.startsWith(QByteArray::fromHex("0500"));
  if (accepted && replies_.silentAt != ProxyStage::Connect) StartRelay();
  Reply(replies_.connect, accepted, accepted ? ProxyStage::Relaying : ProxyStage::Ended);
  return true;
}

void FakeProxy::Reply(const QByteArray& reply, bool accepted, ProxyStage next) {
  // Compares the stage being answered, so stage_ must not change before this. A silent proxy sends
  // nothing and leaves the connection open; what arrives in later reads goes to requests_.after.
  if (replies_.silentAt == stage_) {
    stage_ = ProxyStage::Ended;
    return;
  }
  stage_ = next;
  writer_->Send(reply, replies_.byteAtATime ? Fragmentation::Every(1, kByteGapMs, reply.size())
                                            : Fragmentation::Whole());
  if (!accepted) writer_->CloseWhenDone();
  // Sent before control returns to the event loop, and so ahead of any data from upstream.
  if (accepted && next == ProxyStage::Relaying && !replies_.withConnectReply.isEmpty())
    writer_->Send(replies_.withConnectReply);
}

void FakeProxy::StartRelay() {
  upstream_ = new QTcpSocket(this);
  // Captured so that the handlers can tell whether their client is still the current one.
  QTcpSocket* client = client_;
  connect(upstream_, &QTcpSocket::connected, this, &FakeProxy::OnClientBytes);
  connect(upstream_, &QTcpSocket::readyRead, this, [this, client] {
    if (client == client_ && writer_) writer_->Send(upstream_->readAll());
  });
  connect(upstream_, &QTcpSocket::disconnected, this, [this, client] {
    if (client == client_ && writer_) writer_->CloseWhenDone();
  });
  // The address and port the client asked for are only recorded; the relay goes to upstreamPort_
  // on the local host.
  upstream_->connectToHost(QHostAddress::LocalHost, upstreamPort_);
}

void FakeProxy::EndClient() {
  if (upstream_) {
    // Detached first, because disconnectFromHost may signal disconnected at once and act on the
    // connection being torn down. deleteLater is needed since this can run inside a signal of the
    // socket itself.
    upstream_->disconnect(this);
    upstream_->disconnectFromHost();
    upstream_->deleteLater();
    upstream_ = nullptr;
  }
  if (client_) {
    client_->disconnect(this);
    client_->disconnectFromHost();
    client_->deleteLater();
    client_ = nullptr;
  }
  writer_.reset();
  stage_ = ProxyStage::Ended;
}

}  // namespace testkit
