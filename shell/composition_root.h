// The composition root: the program's peers, built once before the table window loads and reached
// through this one place or handed to their users: the game socket Winsock1, the sound device, the
// lobby bus, the table window's two web panels and the prop plug-in's loader. In-process tests
// build their own peers (recording web panels, a recording sound device, a fake bus) instead of
// calling ComposePeers.
#pragma once

namespace net {
class Winsock;
}
namespace sound {
class Device;
}

namespace morvast {

// Installs the real lobby bus, the program's page view as the table window's web panels, the
// plug-in loader of <App.Path>/plugin/tools and the desktop's opener of pages in the browser.
void ComposePeers();

// The game socket control; made on first use (a Qt application must exist), alive for the run.
net::Winsock& Winsock1();
// The sound device start-up opens: the sound module's (SDL2_mixer), loaded when first opened.
sound::Device& SoundDevice();

}  // namespace morvast
