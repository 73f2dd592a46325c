// The split of laid-out tiles into melds.
#include "table/meld_split.h"

#include <algorithm>
#include <array>
#include <optional>

namespace morvast {

namespace {

// Adding a kind means adding it to kPreference and giving TilesOf a case, since TilesOf treats
// whatever is neither Kong nor Peng as a chi.
enum class MeldKind { Kong, Peng, Chi };
// Split keeps the first split that works out, so this order decides between several valid ones.
constexpr std::array<MeldKind, 3> kPreference{MeldKind::Kong, MeldKind::Peng, MeldKind::Chi};

struct Meld {
  MeldKind kind;
  std::int16_t low;  // the meld's lowest tile
};

using Tiles = std::vector<std::int16_t>;

// The suit is the second hex digit: 0x25 has suit 2 and passes, 0x15 has suit 1 and cannot start a
// chi.
bool IsSuited(std::int16_t code) {
  const int suit = (code >> 4) & 0x0F;
  return suit == 2 || suit == 4 || suit == 8;
}

// The meld's tiles in laying order; empty when `low` cannot start such a meld.
Tiles TilesOf(Meld meld) {
  switch (meld.kind) {
    case MeldKind::Kong:
      return Tiles(4, meld.low);
    case MeldKind::Peng:
      return Tiles(3, meld.low);
    default:
      // A chi starting above rank 7 would run past rank 9: 0x27 gives 0x27, 0x28, 0x29, while 0x28
      // gives no meld.
      if (!IsSuited(meld.low) || (meld.low & 0x0F) > 7) return {};
      return {meld.low, static_cast<std::int16_t>(meld.low + 1),
              static_cast<std::int16_t>(meld.low + 2)};
  }
}

// `rest` without one copy of each of `taken`; nullopt when a copy is missing.
std::optional<Tiles> Without(Tiles rest, const Tiles& taken) {
  // `rest` is a copy, so a failed attempt leaves the caller's tiles whole, and erasing keeps the
  // others sorted.
  for (std::int16_t tile : taken) {
    const auto found = std::find(rest.begin(), rest.end(), tile);
    if (found == rest.end()) return std::nullopt;
    rest.erase(found);
  }
  return rest;
}

// Searches depth first with backtracking. The lowest tile left has to be the lowest of some meld,
// so only melds starting with it are tried. With 4,4,4,4,5,6 the kong leaves 5,6, which fails; it
// is popped, and the peng leaves 4,5,6, a chi. On false, `melds` is as it was on entry.
bool Split(const Tiles& rest, std::vector<Meld>& melds) {
  if (rest.empty()) return true;
  for (MeldKind kind : kPreference) {
    const Meld meld{kind, rest.front()};
    const Tiles taken = TilesOf(meld);
    if (taken.empty()) continue;
    const std::optional<Tiles> left = Without(rest, taken);
    if (!left) continue;
    melds.push_back(meld);
    if (Split(*left, melds)) return true;
    melds.pop_back();
  }
  return false;
}

std::vector<LaidTile> FromMelds(const std::vector<Meld>& melds) {
  std::vector<LaidTile> laid;
  for (const Meld& meld : melds) {
    const Tiles tiles = TilesOf(meld);
    // Index 3 exists in a kong only, so it alone gets onTop; the first three tiles of a kong count
    // as peng.
    for (std::size_t i = 0; i < tiles.size(); ++i)
      laid.push_back({tiles[i], i == 3, i < 3 && meld.kind != MeldKind::Chi});
  }
  return laid;
}

std::vector<LaidTile> ByNeighbours(std::span<const std::int16_t> sorted) {
  std::vector<LaidTile> laid;
  for (std::size_t i = 0; i < sorted.size(); ++i)
    laid.push_back({sorted[i], i >= 3 && sorted[i] == sorted[i - 3], false});
  for (std::size_t i = 0; i + 2 < sorted.size(); ++i) {
    if (sorted[i] != sorted[i + 1] || sorted[i] != sorted[i + 2]) continue;
    // In four equal tiles the second window also covers the fourth, which keeps peng false because
    // it lies on top.
    for (std::size_t j = i; j <= i + 2; ++j) laid[j].peng = !laid[j].onTop;
  }
  return laid;
}

}  // namespace

// The input has to be sorted, because Split takes the front tile as the lowest. No tiles count as
// a successful split and give an empty list.
std::vector<LaidTile> LaidOutOrder(std::span<const std::int16_t> sorted) {
  std::vector<Meld> melds;
  if (Split(Tiles(sorted.begin(), sorted.end()), melds)) return FromMelds(melds);
  return ByNeighbours(sorted);
}

}  // namespace morvast
