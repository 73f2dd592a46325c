// The hand model's share of the state dump.
#pragma once

namespace morvast {

// Adds "myHand": every field of myHand by its name (Tile and Peng as arrays) and "reliable".
void AddHandModelToStateDump();

}  // namespace morvast
