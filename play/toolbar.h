// The toolbar AnNiu and the seat-change screen that Ready opens.
#pragma once

namespace morvast {

// TimerShuffle's handler, every 300 ms while the seat-change screen is up: LblShuffle shows
// shuffleText(shuffleStep), then shuffleStep steps on, back to 0 after 3.
void TimerShuffle_Timer();

}  // namespace morvast
