// The composition root: the program's peers, built once before the table window loads and handed to
// their users: the lobby bus, the table window's two web panels, the prop plug-in's loader and the
// opener of pages (the game socket and the sound device have their doors in ground/peers.h).
// In-process tests build their own peers (recording web panels, a recording sound device, a fake
// bus) instead of calling ComposePeers.
#pragma once

namespace morvast {

// Installs the real lobby bus, the program's page view as the table window's web panels, the
// plug-in loader of <App.Path>/plugin/tools and the desktop's opener of pages in the browser.
void ComposePeers();

}  // namespace morvast
