// The kong record of the hand, read by the settlement, and the kong shift of the wall's end.
#pragma once

#include <cstdint>

#include "operations/announced_tiles.h"

namespace morvast {

// Whether the OperateCode is one of the three kongs.
bool IsKong(std::int16_t op);

// Records a kong of the seat at `rel` in gangRec (its block: exposed rows 0..8, added 9..17,
// concealed 18..26; the block's count, then rank and suit bits of tiles[1], tiles[2] for an added
// kong). A block holds four kongs; a further one is not recorded. Every kong counts in gangCount,
// and every second one of the hand slides the stack at wallShiftPos (KongShift). No handling of
// its own: a failure of the shift reaches the caller.
void RecordKong(std::uint8_t rel, std::int16_t op, const AnnouncedTiles& tiles);

}  // namespace morvast
