// The chi choice: the options a discard gives the own hand, sent at once when there is one, else
// shown as rows of two tile pictures Chi(0..5) under half the turn time.
#pragma once

#include <cstdint>

namespace morvast {

// Sorts the own hand, then looks for the sequences that `tile` (the discard) completes, in the
// order (r - 2, r - 1), (r - 1, r + 1), (r + 1, r + 2); each rank is found by its exact tile code
// over the whole concealed range and an option takes the last slot holding it. A discard of rank
// outside 1..9 or of no suit 条, 万, 筒 has no option. Each option lands in chiChoice(2k, 2k + 1)
// in slot order. One option: the chi button is hidden and SendChi goes out, the countdown stays
// stopped. Otherwise (none too) the chooser opens with the chooser countdown, whose expiry passes.
void ChooseChi(std::int16_t tile);

// A click on Chi(index) (0..5), refused once the countdown ran out (answerState 3): both pictures
// of a row send that row's option with SendChi; the chooser and the chi button are taken down.
// The countdown keeps running.
void Chi_Click(std::int16_t index);

}  // namespace morvast
