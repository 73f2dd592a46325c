// The words for a table server's failed listen, as the end of the line that names the address
// ("demo_server: cannot listen on 127.0.0.1:47000: <reason>").
#pragma once

#include <QString>
#include <QTcpServer>

namespace demo {

// The port in use, an address this machine does not have, else the system's own reason.
QString ListenProblem(const QTcpServer& listener);

}  // namespace demo
