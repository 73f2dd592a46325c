// The two events of the game socket Winsock1 (made by the composition root). Single-threaded: the
// events run from the event loop, also inside any wait that processes events.
#pragma once

#include <QString>

namespace net {
class Winsock;
}

namespace morvast {

// Opens a new connection of the game link on `socket` (Winsock1) to host:port. The incomplete frame
// at the end of the receive ring is dropped first, so it is never glued to the first frame of the
// new connection; an open socket is closed. Raises the socket's errors (a port outside 1..65535).
void ConnectGameLink(net::Winsock& socket, const QString& host, long port);

// Connects by ProxyType: 0 directly to ServerHost:ServerPort (the tick running, the login job
// sends loginBuf once connected), 5 through the SOCKS5 proxy (the exchange sends it), any other
// value nowhere.
void ConnectToServer();

// Attaches the two events below to Winsock1, and its connect and error events to the SOCKS5
// exchange, and makes the end of the program close it.
void InstallSocketEvents();

// Takes as many of the arrived bytes as the ring can hold and hands them to it: the game ring while
// directRecv is set, the SOCKS5 exchange's ring while it is 0. The rest stays in the socket (TCP
// holds the server back) until the ring has room again.
void Winsock1_DataArrival(long bytesTotal);

// After room has been freed in the ring: takes the bytes the socket still holds, as far as the
// ring can hold them (nothing when none wait). Called by the main tick after it has read a frame.
void TakeWaitingData();

// The peer closed the link: the socket is closed (a SOCKS5 exchange under way fails); the main
// tick's link watch sees the change.
void Winsock1_Close();

}  // namespace morvast
