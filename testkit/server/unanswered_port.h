// A loopback port on which a connection attempt never completes: it listens with a backlog of one,
// fills that backlog with a connection of its own and never accepts, so the system drops every
// further connection request and a client's connect stays pending (Linux). For the client's bounded
// waits for a connection; loopback only.
#pragma once

#include <QTcpServer>
#include <QTcpSocket>

namespace testkit {

class UnansweredPort {
 public:
  UnansweredPort();  // listens at once
  UnansweredPort(const UnansweredPort&) = delete;
  UnansweredPort& operator=(const UnansweredPort&) = delete;

  // False when the port could not be set up.
  bool Ready() const { return ready_; }
  quint16 Port() const { return server_.serverPort(); }

 private:
  QTcpServer server_;
  QTcpSocket filler_;
  bool ready_ = false;
};

}  // namespace testkit
