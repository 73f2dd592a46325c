// The table restore's share of the state dump (extraRow and rightOut are in "hand").
#pragma once

namespace morvast {

// Adds "restore": restorePending, the seat codes buffered so far ("seats"), restoreOutNum,
// restoreHead, restoreTail, restorePos and handStartHead.
void AddRestoreToStateDump();

}  // namespace morvast
