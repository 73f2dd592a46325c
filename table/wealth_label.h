// The wealth badge: the label lbwealth on its picture Imgwealth shows MinWealth(), the smallest
// wealth above 0 of the seated players (the wealth-multiple room rule).
#pragma once

#include <cstdint>

namespace morvast {

// The caption, then the label's font size and place by the value (below 100 size 18, else 13) and
// the scale (a few plain-pixel offsets on a small screen); both shown.
void UpdateWealthLabel();

// The caption only, size and place kept; both shown.
void ShowWealthCaption();

// The hand-over's badge: `multiple` itself, placed as UpdateWealthLabel places MinWealth() but at
// the tops 616 (below 100) and 619 on either screen; both shown. A multiple of 0 hides both.
void ShowWealthMultiple(std::int32_t multiple);

// After the own player ran short of coins: MinWealth() at font size 16 (below 100) or 12 on the
// full-size table, 15 or 11 on a small one, where the label stands; both shown.
void ShowWealthAfterNoCoins();

void HideWealthLabel();

}  // namespace morvast
