// The wealth badge: the label lbwealth on its picture Imgwealth shows MinWealth(), the smallest
// wealth above 0 of the seated players (the wealth-multiple room rule).
#pragma once

namespace morvast {

// The caption, then the label's font size and place by the value (below 100 size 18, else 13) and
// the scale (a few plain-pixel offsets on a small screen); both shown.
void UpdateWealthLabel();

// The caption only, size and place kept; both shown.
void ShowWealthCaption();

void HideWealthLabel();

}  // namespace morvast
