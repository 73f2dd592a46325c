/*
 * Reserves a loopback port by binding a socket for the object's lifetime.
 */
#include "testkit/server/refused_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testkit {

RefusedPort::RefusedPort() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  if (socket_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // sin_port is still 0, so the kernel picks a free port.
  if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0) return;
  if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
  // Set last, so any earlier failure leaves port_ 0.
  port_ = ntohs(address.sin_port);
}

RefusedPort::~RefusedPort() {
  // A failed bind still leaves a descriptor to close.
  if (socket_ >= 0) ::close(socket_);
}

}  // namespace testkit
