// A web server on 127.0.0.1 for the page views: it answers GET requests from a table of paths
// (200 with the page) and every other path with a 404, one request per connection, and records
// the request line of each ("GET /table HTTP/1.1"). A held path is answered only once released.
// Runs on the thread's event loop.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <map>

class QTcpSocket;

namespace testkit {

class PageServer {
 public:
  explicit PageServer(std::map<QByteArray, QByteArray> pages = {});
  bool Listening() const { return server_.isListening(); }
  // "http://127.0.0.1:<port><path>".
  QString Address(const QString& path) const;
  const QStringList& Requests() const { return requests_; }
  // Requests of `path` are recorded on arrival and answered once Release(path) is called.
  void Hold(const QByteArray& path);
  // Answers the requests of `path` held so far, and those to come at once.
  void Release(const QByteArray& path);

 private:
  void Serve(QTcpSocket* socket);
  void Answer(QTcpSocket& socket, const QByteArray& path);

  QTcpServer server_;
  std::map<QByteArray, QByteArray> pages_;
  std::map<QByteArray, QList<QPointer<QTcpSocket>>> held_;
  QStringList requests_;
};

}  // namespace testkit
