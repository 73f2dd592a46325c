// The past discards of a table restore: the server tells only how many each seat made, so that
// many face-down tiles go into each seat's rows, filed as play files them.
#pragma once

#include "table/restore_images.h"

namespace morvast {

// For RelPos 0 to 3 in turn, restoreOutNum(r) discard images of `images`, each with the lying back
// of view r, filed into the seat's rows (FileDiscard: river size, place, stacking, the right seat's
// row list). Once the drawn places are used up no further discard of this or a later seat is laid.
// Failures reach the caller. tileW and tileH hold the hand size of every seat that filed.
void ShowRestoredDiscards(RestoreImages& images);

}  // namespace morvast
