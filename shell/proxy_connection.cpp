#include "shell/proxy_connection.h"

namespace morvast {

void ProxyConnect(net::Winsock&) {}

void ProxyReceive() {}

}  // namespace morvast
