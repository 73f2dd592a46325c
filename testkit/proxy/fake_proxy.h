// The fake SOCKS5 proxy (RFC 1928 with RFC 1929 user and password) on 127.0.0.1. It answers each
// step with a configured reply, optionally one byte at a time; a reply other than the accepting
// one ends the connection after it is written. It can stay silent at a step and cut the
// connection after a number of reply bytes. After a good CONNECT it relays to the configured
// loopback port (the bytes it was given to send with the CONNECT reply first): it never dials the
// address it is asked for.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <memory>
#include <optional>

#include "testkit/server/paced_writer.h"

namespace testkit {

enum class ProxyStage { Greeting, Auth, Connect, Relaying, Ended };

struct ProxyReplies {
  QByteArray method = QByteArray::fromHex("0502");  // 0502 asks for user and password, 0500 not
  QByteArray auth = QByteArray::fromHex("0100");
  QByteArray connect = QByteArray::fromHex(
      "05000001"
      "7f000001"
      "1f40");
  bool byteAtATime = false;
  std::optional<ProxyStage> silentAt;  // no reply to the request of this step
  qint64 cutAfter = -1;                // the connection ends after this many reply bytes (-1 never)
  QByteArray withConnectReply;         // sent right after an accepted CONNECT reply
};

// What a client asked for. The user name and password are recorded for comparison: never print.
struct ProxyRequests {
  QByteArray greeting;
  std::optional<QByteArray> authRequest;  // the whole RFC 1929 request
  QByteArray user;
  QByteArray password;
  std::optional<QByteArray> connectRequest;  // the whole 10-byte request
  QByteArray address;                        // its four address bytes
  quint16 port = 0;
  bool early = false;  // bytes came while a reply was still being written
  QByteArray after;    // bytes that came after the proxy ended the exchange (a refusal, a cut)
};

class FakeProxy : public QObject {
  Q_OBJECT

 public:
  explicit FakeProxy(QObject* parent = nullptr);
  ~FakeProxy() override;

  bool Listen();
  quint16 Port() const { return server_.serverPort(); }
  void SetReplies(const ProxyReplies& replies) { replies_ = replies; }
  // The loopback port the relayed connections go to (the fake game server).
  void SetUpstreamPort(quint16 port) { upstreamPort_ = port; }

  // Of the newest client connection.
  const ProxyRequests& Requests() const { return requests_; }
  ProxyStage Stage() const { return stage_; }
  int Connections() const { return connections_; }

 private:
  void OnNewConnection();
  void OnClientBytes();
  bool HandleGreeting();
  bool HandleAuth();
  bool HandleConnect();
  void Reply(const QByteArray& reply, bool accepted, ProxyStage next);
  void StartRelay();
  void EndClient();

  QTcpServer server_;
  ProxyReplies replies_;
  quint16 upstreamPort_ = 0;
  QTcpSocket* client_ = nullptr;
  std::unique_ptr<PacedWriter> writer_;
  QTcpSocket* upstream_ = nullptr;
  QByteArray pending_;
  ProxyRequests requests_;
  ProxyStage stage_ = ProxyStage::Ended;
  int connections_ = 0;
};

}  // namespace testkit
