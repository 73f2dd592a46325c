// The look the table's small floating windows share (the leave dialogs, the player card, the sound
// settings, the chat windows Talk and huifu, the sheets Hero and Score): borderless, out of the
// task bar, a fixed size that the table's scale leaves alone, their design picture as background,
// and translucent once loaded.
#pragma once

#include "platform/ui/form.h"

namespace morvast {

// The windows' alpha, set by their load handlers (0 transparent .. 255 opaque).
inline constexpr int kFloatingWindowAlpha = 200;

// Borderless, not in the task bar, moved to (0, 0) with that size in twips, and the design
// picture `picture` as background.
void SetUpFloatingWindow(ui::Form& window, double width, double height, const char* picture);

}  // namespace morvast
