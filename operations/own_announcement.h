// The own seat's announced chi, peng and kongs: the slots the meld takes, the layout and the
// counters.
#pragma once

#include <cstdint>

#include "operations/announced_tiles.h"

namespace morvast {

// Lays out the own meld of an announcement and moves the counters (chi, peng: HandNum - 2; exposed
// kong - 3; concealed kong - 4; each HandStart and MeldEnd + 3; added kong HandNum - 1 and the
// added tile laid on its peng). The staged claim is used when ownClaim has the operation and the
// staged slots hold copies of the chosen hand slots with the announced tiles. Otherwise the hand
// is sorted and the slots are found as the reply senders find them (the pair of tiles[2]; the
// first slots of tiles[0] and tiles[1]; the first three or four of tiles[2]; the last concealed
// tiles[2] of an added kong), staged the same way, chiChoice or gangChoice set. When the hand does
// not hold the tiles nothing is laid out and the counters stay. Other operations: nothing. No
// handling of its own: failures reach the caller.
void LayOutOwnMeld(std::int16_t op, const AnnouncedTiles& tiles);

}  // namespace morvast
