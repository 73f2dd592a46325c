// The connection through a SOCKS5 proxy: ProxyConnect opens the link to the proxy and starts the
// exchange; ProxyReceive judges each reply the data arrival puts into proxyBuf.
#pragma once

namespace net {
class Winsock;
}

namespace morvast {

// Stand-in: built by the SOCKS5 connection. Opens nothing yet.
void ProxyConnect(net::Winsock& sock);

// Stand-in: built by the SOCKS5 connection. Judges nothing yet.
void ProxyReceive();

}  // namespace morvast
