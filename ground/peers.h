// The doors to the program's two peers that live for the whole run: the game socket Winsock1 and
// the sound device. In-process tests reach the same objects (a test socket connects it to
// loopback).
#pragma once

namespace net {
class Winsock;
}
namespace sound {
class Device;
}

namespace morvast {

// The game socket control; made on first use (a Qt application must exist), alive for the run.
net::Winsock& Winsock1();
// The sound device start-up opens: the sound module's (SDL2_mixer), loaded when first opened.
sound::Device& SoundDevice();

}  // namespace morvast
