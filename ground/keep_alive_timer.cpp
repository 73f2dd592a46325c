#include "ground/keep_alive_timer.h"

#include "ground/main_form.h"

namespace morvast {
namespace {

bool timerKeepAliveEnabled = false;

}  // namespace

void SetTimerKeepAliveEnabled(bool enabled) {
  if (timerKeepAliveEnabled == enabled) return;  // enabling a running timer does not restart it
  timerKeepAliveEnabled = enabled;
  if (MainForm.IsLoaded()) MainForm->TimerKeepAlive.Enabled = enabled;
}

bool TimerKeepAliveEnabled() { return timerKeepAliveEnabled; }

}  // namespace morvast
