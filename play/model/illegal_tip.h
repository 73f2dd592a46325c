// The tip telling the player that the operation was refused and to discard (img_Tip on Pic1).
#pragma once

namespace morvast {

// Stretches img_Tip to 223 x 136 design pixels, centres it on the table (1024 x 768 times the
// scale, whatever Pic1's size) with VB's \, shows it in front and sets TipShown. The discard, a
// claim click and the countdown's expiry hide it.
void ShowIllegalTip();

}  // namespace morvast
