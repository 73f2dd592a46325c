// The controls of an open offer that the claim handlers, the own discard and the countdown expiry
// share: the claim buttons Operation(0..4), the choosers Chi(0..5) and Gang(0..4), the answer
// countdown in Number and Time_Img, and the own voice of a claim.
#pragma once

#include <QString>
#include <cstdint>

namespace ui {
class Image;
}

namespace morvast {

// Claim button k disabled with its idle picture ResOperation(3k), shown or not as it was.
void DisableClaimButton(long k);
// The same, and hidden.
void TakeDownClaimButton(long k);
// Chi(0..5) and Gang(0..4) disabled and hidden.
void TakeDownChoosers();
// A chooser's picture at 0.8 of the own hand's tile size (tileW(0), tileH(0)), `row` steps of 0.8
// of its height above Operation(topButton)'s Top and `column` widths right of
// Operation(leftButton)'s Left; shown in front and enabled.
void ShowChooserPicture(ui::Image& picture, long row, long column, long topButton, long leftButton);
// Hides Operation(k) for every k in [first, last] except `kept`.
void HideClaimButtons(long first, long last, long kept = -1);

// The clock of the countdowns hidden: Number and Time_Img.
void HideClock();
// The answer countdown stopped and reloaded: countDown := turnSeconds, the clock hidden.
void StopAnswerCountdown();
// The clock of the answer and ready countdowns: Time_Img 10 left of Host and 10 below it, Number
// on it 48 right and 5 down (design pixels); on a small screen Time_Img at ZhiNan's Left, Number at
// font size 12 and 2 plain pixels further right.
void PlaceCountdownClock();
// Number shows countDown in green; Number and Time_Img shown in front, where they stand.
void ShowAnswerCountdown();
// The chooser's countdown: half the turn time (turnSeconds \ 2), running from a fresh second,
// shown where the offer placed it.
void StartChooserCountdown();

// While TipShown: img_Tip hidden, TipShown 0.
void HideTip();

// The open offer ends unanswered (its link was lost): every claim button and chooser taken down,
// the answer countdown stopped, the tip hidden, no button offered (operationFlags 0, answerState 1)
// and nothing to discard until the next offer.
void CloseOfferUnanswered();

// tileW(0), tileH(0) := the own hand size (48 x 78 times the scale, rounded).
void UseHandTileSize();

// While SoundOn: the own seat's clip whose name ends in `clip` ("03.wav") once on the shared
// channel, then full volume.
void PlayOwnVoice(const QString& clip);

}  // namespace morvast
