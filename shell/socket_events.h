// The two events of the game socket Winsock1 (made by the composition root). Single-threaded: the
// events run from the event loop, also inside any wait that processes events.
#pragma once

namespace morvast {

// Attaches the two events below to Winsock1 and makes the end of the program close it.
void InstallSocketEvents();

// Takes every byte that has arrived and hands it to the rings: the game ring while directRecv is
// set, the SOCKS5 exchange's ring while it is 0. A ring that would fill up ends the program after
// the lobby's window is restored.
void Winsock1_DataArrival(long bytesTotal);

// The peer closed the link: the socket is closed; the main tick's link watch sees the change.
void Winsock1_Close();

}  // namespace morvast
