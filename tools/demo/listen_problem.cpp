/*
 * Turns the listener's last error into a short reason: two errors get fixed words, every other one
 * Qt's own text.
 */
#include "tools/demo/listen_problem.h"

namespace demo {

QString ListenProblem(const QTcpServer& listener) {
  switch (listener.serverError()) {
    case QAbstractSocket::AddressInUseError:
      return QStringLiteral("the port is in use");
    case QAbstractSocket::SocketAddressNotAvailableError:
      return QStringLiteral("not an address of this machine");
    default:
      return listener.errorString();
  }
}

}  // namespace demo
