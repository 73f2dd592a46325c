// Flags of the toolbar and the seating that the start-up layout gives their first values.
#pragma once

#include <cstdint>

#include "platform/vb/vb_array.h"

namespace morvast {

// Toolbar buttons AnNiu(0..8) that show their hover picture.
extern vb::VbArray<bool, 0, 8> anNiuHover;
// -1 while a line-up waits for its seat-wind draw.
extern int16_t seatDrawPending;
// -1 from the hand start until the hand's first settlement frame.
extern int16_t handUnsettled;

}  // namespace morvast
