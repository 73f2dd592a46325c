// The wall that remains after a table restore.
#pragma once

#include "table/restore_images.h"

namespace morvast {

// Every remaining place of `images` shows the lying back of its wall side; wallTail moves to where
// the replacement draws left it and fanPaiMoved says whether they passed the turned-up tile, which
// then lies on the stack at wallTail (MoveFanTile). An empty wall shows nothing. Failures reach
// the caller, but MoveFanTile's, which ends the program.
void ShowRestoredWall(const RestoreImages& images);

}  // namespace morvast
