// The doors to the program's two peers that live for the whole run: the game socket Winsock1 and
// the sound device. In-process tests reach the same objects (a test socket connects it to
// loopback).
#pragma once

#include <QString>

namespace net {
class Winsock;
}
namespace sound {
class Device;
}

namespace morvast {

// The game socket control; made on first use (a Qt application must exist), alive for the run.
net::Winsock& Winsock1();
// Opens a new connection of the game link on `socket` (Winsock1) to host:port. The incomplete frame
// at the end of the receive ring is dropped first, so it is never glued to the first frame of the
// new connection; an open socket is closed. Raises the socket's errors (a port outside 1..65535).
void ConnectGameLink(net::Winsock& socket, const QString& host, long port);
// After room has been freed in a ring (the main tick read a frame, the SOCKS5 exchange handed the
// link to the game ring): takes the bytes Winsock1 still holds, as far as the ring can hold them
// (nothing when none wait), as its data-arrival event does. Defined by the socket's events
// (shell/socket_events.cpp), whose data arrival runs the SOCKS5 exchange.
void TakeWaitingData();
// The sound device start-up opens: the sound module's (SDL2_mixer), loaded when first opened.
sound::Device& SoundDevice();

}  // namespace morvast
