// The melds of a seat's laid-out tiles as a table restore receives them: tile codes without meld
// boundaries, told apart by an exact split into kongs, pengs and chis. Pure: no module state.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace morvast {

// One laid-out tile in laying order. A tile that takes a slot records `peng` when it belongs to a
// peng or kong (State 3); a kong's fourth tile takes no slot and lies on the tile laid two before
// it (`onTop`).
struct LaidTile {
  std::int16_t tile = 0;
  bool onTop = false;
  bool peng = false;

  bool operator==(const LaidTile&) const = default;
};

// The tiles of `sorted` (in SortTileCodes order) meld by meld: the split that takes, at its lowest
// tile each time, a kong before a peng before a chi (4,4,4,4,5,6 is a peng and a chi); a chi is
// three ranks in a row of one suit, never honours. When no split exists, the neighbour rule: a
// tile equal to the one three before is a kong's fourth, and every tile of three equal neighbours
// is marked peng.
std::vector<LaidTile> LaidOutOrder(std::span<const std::int16_t> sorted);

}  // namespace morvast
