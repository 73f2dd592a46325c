// A loopback port on which every connection attempt is refused at once: a socket is bound to it and
// never listens, so the port stays taken (no other program of the machine can start listening on
// it while the object lives) and the system answers each connection request with a reset. Loopback
// only.
#pragma once

#include <QtGlobal>

namespace testkit {

class RefusedPort {
 public:
  RefusedPort();  // binds at once
  ~RefusedPort();
  RefusedPort(const RefusedPort&) = delete;
  RefusedPort& operator=(const RefusedPort&) = delete;

  // False when the port could not be set up.
  bool Ready() const { return port_ != 0; }
  quint16 Port() const { return port_; }

 private:
  int socket_ = -1;
  quint16 port_ = 0;
};

}  // namespace testkit
