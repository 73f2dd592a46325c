// The clock of the prop label and of the coin count-up, TimerProp.
#pragma once

namespace morvast {

// The TimerProp handler; the timer is off on entry. The coin count-up goes first; else a timed
// label counts its tick; with neither running the timer is turned on again and does nothing.
void TimerProp_Timer();

}  // namespace morvast
