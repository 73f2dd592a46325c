// The core of the meld search, shared by the C interface and the client's tests on its own count
// array: a hand as the need-table indexes of its four groups (条, 万, 筒, the honours), then the
// groups put together. Pure; no allocation.
#pragma once

#include <cstdint>

#include "play/meld/meld_needs.h"

namespace morvast::melds {

inline constexpr int kGroups = 4;
inline constexpr int kMaxTiles = 14;

struct GroupIndexes {
  std::uint32_t index[kGroups] = {};  // base-5 indexes into kSuitNeeds (three) and kHonourNeeds
  int tiles = 0;                      // real tiles in all
};

// 1 when the groups with `wilds` wild tiles split into melds, and one pair with `pair`; 0 when
// wilds is below 0 or the tiles with the wild tiles are more than 14. The caller has checked every
// count (0..4), so the indexes lie in the tables.
int Complete(const GroupIndexes& groups, int wilds, bool pair);

}  // namespace morvast::melds
