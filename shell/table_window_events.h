// The table window's events and their handlers, in one table: the timers, the play and the
// toolbar, the chat, the player card and the hover pictures, the web panels, the props and the
// keys. The handlers live with their owners; the socket's events are in shell/socket_events.h and
// the window's load, resize and unload in shell/startup.h.
#pragma once

namespace morvast {

class MainFormWindow;

// Puts every handler on its control's event; start-up calls it once, before the window is set up.
void InstallTableWindowEvents(MainFormWindow& form);

}  // namespace morvast
