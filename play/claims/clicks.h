// The claim buttons Operation(0..4): 0 chi, 1 peng, 2 kong, 3 win, 4 pass.
#pragma once

#include <cstdint>

namespace morvast {

// A click on Operation(index) (0..4), also made by a right click on the table while the pass is
// offered and unanswered. Hides huifu and Talk, then acts only while logged in, with the button
// offered (operationFlags(index) 2) and no answer begun (answerState 0 or less): buttons 0..3 stop
// the countdown and end the discard; chi plays "01.wav" and chooses (ChooseChi), peng plays
// "02.wav" and sends, kong sorts the hand when a concealed kong was offered and chooses
// (ChooseGang), win sends; the pass stops the countdown unless the own seat must discard, passes
// if nothing went out yet and hides the tip. Every button ends disabled with its idle picture,
// the chosen chi or kong button still shown, and answerState 1.
void Operation_Click(std::int16_t index);

}  // namespace morvast
