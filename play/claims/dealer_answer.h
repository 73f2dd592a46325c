// The answer to the dealer-raise offer: the buttons operZ(0) pull (拉庄, 再拉一下), operZ(1) sit
// (坐庄) and operZ(2) pass (过).
#pragma once

#include <cstdint>

namespace morvast {

// A click on operZ(index) (0..2). Hides huifu and Talk where they are loaded; acts only while
// logged in. With an offer open it closes it (zhuangOffer 0, the clock hidden) and answers with
// command 26 from the own seat: the pull (value(1) 2, value(3) 1) after the own clip "34.wav" on
// the first offer of the hand or "35.wav" on the second, the sit (6, 1) after "36.wav", the pass
// (2 to a pull offer, 6 to a sit offer; 0) with no clip; clips only while SoundOn. With no offer
// open nothing is sent or played. The three buttons end hidden and disabled.
void operZ_Click(std::int16_t index);

// operZ(0..2) hidden and disabled.
void TakeDownDealerButtons();
// The open offer ends without an answer (the deal, a lost link): the buttons taken down,
// zhuangOffer and its ticks 0; the clock stays while the turn countdown uses it.
void EndDealerOffer();

}  // namespace morvast
