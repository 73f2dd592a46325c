// The two events of the game socket Winsock1 (made by the composition root). Single-threaded: the
// events run from the event loop, also inside any wait that processes events. TakeWaitingData, the
// door of ground/peers.h the main tick and the SOCKS5 exchange ask, is defined here.
#pragma once

namespace morvast {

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

// The peer closed the link: the socket is closed (a SOCKS5 exchange under way fails); the main
// tick's link watch sees the change.
void Winsock1_Close();

}  // namespace morvast
