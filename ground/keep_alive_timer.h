// TimerKeepAlive.Enabled: a flag its callers own (the seating, the hand-over, the leaving and the
// link), applied to the table window's TimerKeepAlive (ground/main_form.h) while the window is
// loaded. The timer's run, the keep-alive command, belongs to the main tick.
#pragma once

namespace morvast {

// Enabling a running timer does not restart it.
void SetTimerKeepAliveEnabled(bool enabled);
bool TimerKeepAliveEnabled();

}  // namespace morvast
