// The waits of the module General and of the treasure boxes.
#pragma once

namespace morvast {

// Repaints every surface, then blocks the thread for s seconds (s x 1000 ms to the nearest ms,
// divided by the time scale); no event of any kind runs meanwhile. s <= 0 (or not a number) only
// repaints.
void SleepSeconds(float s);

// Processes window events until more than s seconds of the clock have passed since the call;
// every handler (timers, sockets, lobby messages, clicks) can run inside it.
void WaitSeconds(float s);

// Processes window events until the clock has reached the call's time plus ms.
void WaitMs(int ms);

}  // namespace morvast
