// The table window's socket control Winsock1, the game link, and its two events. Created on first
// use (a Qt application must exist); lives for the whole run. Single-threaded: the events run from
// the event loop, also inside any wait that processes events.
#pragma once

namespace net {
class Winsock;
}

namespace morvast {

net::Winsock& Winsock1();

// Attaches the two events below to Winsock1 and makes the end of the program close it.
void InstallSocketEvents();

// Takes as many of the arrived bytes as the ring can hold and hands them to it: the game ring while
// directRecv is set, the SOCKS5 exchange's ring while it is 0. The rest stays in the socket (TCP
// holds the server back) until the ring has room again.
void Winsock1_DataArrival(long bytesTotal);

// After room has been freed in the ring: takes the bytes the socket still holds, as far as the
// ring can hold them (nothing when none wait). Called by the main tick after it has read a frame.
void TakeWaitingData();

// The peer closed the link: the socket is closed; the main tick's link watch sees the change.
void Winsock1_Close();

}  // namespace morvast
