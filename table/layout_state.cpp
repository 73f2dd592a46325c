// Flags the start-up layout sets.
#include "table/layout_state.h"

namespace morvast {

vb::VbArray<bool, 0, 8> anNiuHover;
int16_t seatDrawPending = 0;
int16_t handUnsettled = 0;

}  // namespace morvast
