// The table restore's state after a reconnect: the seat frames buffered from the header (command
// 41) until the fourth seat is in, and the counts the restore lays out by. Alive for the whole
// run; each restore's header starts it afresh. Written by the restore handlers only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/vb/vb_array.h"

namespace morvast {

// One seat frame (command 40) as read: only tile codes that are tiles, at most 14 concealed.
struct RestoreSeatFrame {
  std::uint8_t seat = 0;              // SeatCode 1, 2, 4 or 8
  std::uint8_t discards = 0;          // byte 7
  std::int16_t headCount = 0;         // value(1)
  std::int16_t tailValue = 0;         // value(3)
  std::vector<std::int16_t> laidOut;  // tag 2 entries, in frame order
  std::vector<std::int16_t> concealed;
};

inline constexpr std::size_t kRestoredConcealedMax = 14;

extern std::int16_t restorePending;  // -1 from a header until its fourth distinct seat frame
// The seat frames since the header, one per seat code in arrival order (a repeat replaces).
extern std::vector<RestoreSeatFrame> restoreFrames;
extern vb::VbArray<std::int16_t, 0, 3> restoreOutNum;  // by RelPos: the discards to lay
extern std::int16_t restoreHead;  // the largest head count of the four seat frames
extern std::int16_t restoreTail;  // the smallest tail value of the four
extern std::int16_t restorePos;   // wall images the last restore used

}  // namespace morvast
