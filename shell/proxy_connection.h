// The connection through a SOCKS5 proxy (RFC 1928, with RFC 1929 user and password): ProxyConnect
// opens the link to the proxy; each reply the data arrival puts into proxyBuf is judged once it is
// whole, then the next request goes out, the game link is up or the exchange fails.
//
// Nothing blocks: the steps run from the socket's events. The exchange, TCP connect included, ends
// within kProxyExchangeSeconds (clock seconds) and at once on a close or a socket error; a failure
// closes the socket and, outside reconnecting, shows the waiting step's text.
#pragma once

#include <QByteArray>
#include <cstdint>

namespace net {
class Winsock;
}

namespace morvast {

inline constexpr float kProxyExchangeSeconds = 10;

// The exchange's step: 0 idle, 1 greeting to send, 2 waiting for the method, 3 user and password
// to send, 4 waiting for the verdict, 5 CONNECT to send, 6 waiting for the CONNECT reply. It stays
// at the waiting step after a failure.
extern std::uint8_t proxyStep;

// The greeting (05 02 00 02), the user and password request (01, length, name, length, password;
// one byte per character, 0 for a character beyond one byte) and the CONNECT request for
// ServerHost:ServerPort (a part of the dotted address that is no number 0..255 is sent as 0).
QByteArray ProxyRequest(std::uint8_t step);

// Connects `sock` (Winsock1) to ProxyHost:ProxyPort, closing it first; directRecv 0. The greeting
// goes out once the socket is connected (connecting -1, linkWatch set then). The rings are not
// reset here: a new table resets them before, a reconnect keeps whole frames.
void ProxyConnect(net::Winsock& sock);

// Sends the request of `step` (1, 3 or 5) after emptying proxyBuf, and moves `step` to its waiting
// step.
void ProxySend(std::uint8_t& step, net::Winsock& sock);

// Judges proxyBuf for the waiting step once the reply is whole (method 2 bytes, verdict 2, CONNECT
// 4 + address by its type + 2; a refusal as soon as its first two bytes are in). On success the
// bytes after the reply go to recvBuf. Other steps: nothing. Called once per data arrival while
// directRecv is 0.
void ProxyReceive();

// The socket's events while an exchange runs (nothing otherwise): connected, the greeting goes
// out; closed or failed, the exchange fails with the waiting step's text.
void ProxySocketConnected();
void ProxyLinkLost();

// Whether an exchange runs (from ProxyConnect to its success or failure).
bool ProxyExchangeRunning();

}  // namespace morvast
