// The toolbar AnNiu and the seat-change screen that Ready opens.
#pragma once

#include <cstdint>

namespace morvast {

// The seat-change screen shown where the hand-over placed it: ImgShuffle and LblShuffle in front,
// LblShuffle at shuffleText(0), TimerShuffle started at 300 ms, WebBrowser2 at gameAdUrl in front;
// shuffleStep 0, shuffleShown -1.
void ShowSeatChangeScreen();

// Ready's seat change (the button and the ready countdown): every seat code 0, the screen shown,
// shufflePending 0.
void OpenSeatChange();

// The table reset once for the coming hand: ClearTable, ResetTable, SetInitOnReady, tableCleared
// -1.
void ResetTableForReady();

// ContinueReady queued (command 16, the own seat code, value(3) 1), then the seat change when
// shufflePending and seatShuffle are both set.
void SendContinueReady();

// ImgShuffle, LblShuffle and WebBrowser2 hidden; the flags and the timer as they were.
void HideSeatChangeScreen();

// The toolbar's Click handler.
// Stand-in: built by the toolbar. Only Ready (index 2) so far; the other buttons do nothing yet.
void AnNiu_Click(std::int16_t index);

// TimerShuffle's handler, every 300 ms while the seat-change screen is up: LblShuffle shows
// shuffleText(shuffleStep), then shuffleStep steps on, back to 0 after 3.
void TimerShuffle_Timer();

}  // namespace morvast
