// The toolbar AnNiu and the seat-change screen that Ready opens.
#pragma once

#include <QString>
#include <cstdint>

namespace web {
class UrlOpener;
}

namespace morvast {

// The opener of the game-info page in the user's browser (the composition root's; not owned, it
// outlives every click). Without one the rules button opens nothing.
void SetUrlOpener(web::UrlOpener* opener);

// The game-info page: "http://" & serviceAddress & "/gameinfo/qelvorn/index.php".
QString GameInfoPage();

// The seat-change screen shown where the hand-over placed it: ImgShuffle and LblShuffle in front,
// LblShuffle at shuffleText(0), TimerShuffle started at 300 ms, WebBrowser2 in front, loading
// gameAdUrl unless it is empty (no page then, and no load error); shuffleStep 0, shuffleShown -1.
void ShowSeatChangeScreen();

// Ready's seat change (the button and the ready countdown): every seat code 0, the screen shown,
// shufflePending 0.
void OpenSeatChange();

// Ready latched as a hand in play has it: anNiuPressed(2) set, AnNiu(2) with the pressed picture
// ResButton(6).
void LatchReady();

// The table reset once for the coming hand: ClearTable, ResetTable, SetInitOnReady, tableCleared
// -1.
void ResetTableForReady();

// ContinueReady queued (command 16, the own seat code, value(3) 1), then the seat change when
// shufflePending and seatShuffle are both set.
void SendContinueReady();

// ImgShuffle, LblShuffle and WebBrowser2 hidden; the flags and the timer as they were.
void HideSeatChangeScreen();

// What closing the seat-change screen does with TimerShuffle.
enum class ShuffleTimer { Stopped, RunsOn };
// The seat-change screen closed: hidden, shufflePending and shuffleShown 0; TimerShuffle stopped
// or running on as it was.
void CloseSeatChangeScreen(ShuffleTimer timer);

// The toolbar's Click handler: 0 the chat box sent without the rate limit, 1 the chat log shown or
// hidden, 2 Ready, 3 the sound settings, 4 hide (the table window minimised, the floating windows
// hidden, then the window's boss key), 5 the score sheet of the last settled hand, 6 the list of
// finished hands, 7 the game-info page, 8 the exit dialog. While the plug-in runs it is told
// setbankstate(2) after 3, 5 and 6 and before 8. The table window's close and minimise buttons
// call it with 8 and 4.
void AnNiu_Click(std::int16_t index);

// TimerShuffle's handler, every 300 ms while the seat-change screen is up: LblShuffle shows
// shuffleText(shuffleStep), then shuffleStep steps on, back to 0 after 3.
void TimerShuffle_Timer();

}  // namespace morvast
