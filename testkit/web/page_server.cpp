/*
 * Serves a fixed table of pages over loopback sockets. A new connection goes to Serve, which
 * gathers the request, records its first line and either parks the socket in `held_` or passes it
 * to Answer; Release later sends the parked ones the same way. The event loop must run for
 * requests to be read and answered.
 */
#include "testkit/web/page_server.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <memory>

namespace testkit {

PageServer::PageServer(std::map<QByteArray, QByteArray> pages) : pages_(std::move(pages)) {
  QObject::connect(&server_, &QTcpServer::newConnection, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) Serve(socket);
  });
  server_.listen(QHostAddress::LocalHost);
}

QString PageServer::Address(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

// The entry alone, even with an empty list, marks the path as held; a second Hold keeps the
// sockets already waiting.
void PageServer::Hold(const QByteArray& path) { held_[path]; }

void PageServer::Release(const QByteArray& path) {
  const auto held = held_.find(path);
  if (held == held_.end()) return;
  // Copied because the erase destroys the list. A QPointer in it is null when its client hung up
  // meanwhile.
  const QList<QPointer<QTcpSocket>> sockets = held->second;
  held_.erase(held);
  for (const QPointer<QTcpSocket>& socket : sockets)
    if (socket) Answer(*socket, path);
}

void PageServer::Serve(QTcpSocket* socket) {
  QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  auto request = std::make_shared<QByteArray>();
  QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
    *request += socket->readAll();
    // A request may come in pieces, so nothing is done before the blank line that ends the
    // headers.
    if (!request->contains("\r\n\r\n")) return;
    const QByteArray line = request->left(request->indexOf("\r\n"));
    request->clear();
    requests_.append(QString::fromLatin1(line));
    const QByteArray path = line.split(' ').value(1);
    if (const auto held = held_.find(path); held != held_.end()) {
      held->second.append(socket);
      return;
    }
    Answer(*socket, path);
  });
}

void PageServer::Answer(QTcpSocket& socket, const QByteArray& path) {
  const auto page = pages_.find(path);
  const bool found = page != pages_.end();
  const QByteArray body = found ? page->second : QByteArray("<html><body>missing</body></html>");
  socket.write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
               QByteArray("Content-Type: text/html\r\nConnection: close\r\nContent-Length: ") +
               QByteArray::number(body.size()) + "\r\n\r\n" + body);
  socket.disconnectFromHost();
}

}  // namespace testkit
