/*
 * Storage for what a table restore gathers across its frames; zero and empty mean none is pending.
 */
#include "table/restore_state.h"

namespace morvast {

std::int16_t restorePending = 0;
std::vector<RestoreSeatFrame> restoreFrames;
vb::VbArray<std::int16_t, 0, 3> restoreOutNum;
std::int16_t restoreHead = 0;
std::int16_t restoreTail = 0;
std::int16_t restorePos = 0;

}  // namespace morvast
