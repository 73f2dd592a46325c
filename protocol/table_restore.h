// The table restore after a reconnect: one header (command 41), then one seat frame (command 40)
// per seat. The header resets the table and puts the wall back to the hand start's places; the
// seat frames are kept, one per seat code, and laid out together at the fourth distinct seat,
// which completes the restore. Both run inside the dispatch without waiting; a failure takes the
// dispatcher's error exit.
#pragma once

#include "protocol/receive/handlers.h"

namespace morvast {

// HandleRestoreSeat: a seat frame counts only after a header and for seat codes 1, 2, 4, 8; a
// repeat replaces the seat's earlier frame. ID_num counts the seats in, back to 0 at the
// completion.

// HandleRestoreHead: the table cleared, the toolbar's first three buttons disabled and latched, the
// dealer's wind and mark, dealState := value(2), fanPai := value(3), wallHead := the last hand
// start's head (0 once that hand was settled or before any), wallTail := wallHead + 134,
// settleBusy := 0.

}  // namespace morvast
