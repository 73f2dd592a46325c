/*
 * Judges the own hand by counting its concealed tiles by kind, with the wild tiles as a separate
 * number, and asking the meld search whether they are complete. GetHuFlags then tries the features
 * in a fixed order and returns the first found. Each pattern test takes its own tiles out of a
 * copy of the counts, paying with wild tiles where real ones are lacking, and lets the meld search
 * judge the rest. CheckHu turns the result into an offer.
 */
#include "play/model/win_patterns.h"

#include <array>

#include "wire/operate_codes.h"

namespace morvast {
namespace {

// Concealed tiles beside the tile under test in a hand that can be complete.
constexpr int kMaxConcealed = 13;
constexpr std::array<std::int32_t, 3> kDragonSuits{kSuitTiao, kSuitWan, kSuitTong};
constexpr std::int32_t kWan5 = 0x45;
constexpr int kRanks = 9;

// The CountIndex test keeps a code of 0 from matching a hun1 or hun2 that is still 0.
bool IsWild(std::int32_t code, std::int32_t hun1, std::int32_t hun2) {
  return CountIndex(code) >= 0 && (code == TileCodeOf(hun1) || code == TileCodeOf(hun2));
}

// The wild tiles are only in wilds, not in counts, so their own kind reads 0 there.
struct CountedHand {
  TileCount counts;
  std::int16_t wilds = 0;
};

// Counts the tile under test and the concealed entries, a wild tile apart from its kind; false for
// a code that is no tile or more concealed entries than a hand holds.
bool CountHand(const HandInfo& hand, std::int32_t hun1, std::int32_t hun2, std::int32_t tile,
               CountedHand& counted) {
  const std::int32_t wild1 = TileCodeOf(hun1);
  const std::int32_t wild2 = TileCodeOf(hun2);
  std::int32_t* counts = counted.counts.data();
  int wilds = 0;
  const auto count = [&](std::int32_t code) {
    const int position = CountIndex(code);
    const bool wild = code == wild1 || code == wild2;
    // Must come before the counts are touched: a position of -1 would write in front of the array.
    if (position < 0) return false;
    wilds += wild;
    counts[position] += !wild;
    return true;
  };
  bool valid = count(TileCodeOf(tile));
  int concealed = 0;
  // Runs over all entries, not just up to TileNum, so the tile under test must not stand in
  // hand.Tile as well.
  for (std::int32_t entry : hand.Tile) {
    if (TileTag(entry) != kConcealedTag) continue;
    ++concealed;
    valid &= count(TileCodeOf(entry));
  }
  counted.wilds = static_cast<std::int16_t>(wilds);
  return valid && concealed <= kMaxConcealed;
}

int SuitTiles(const TileCount& counts, std::int32_t suit) {
  // The nine ranks of a suit lie side by side: for 万, code 0x41 gives position 21 and the loop
  // covers 21 to 29.
  const int first = CountIndex(suit + 1);
  int tiles = 0;
  for (int p = first; p < first + kRanks; ++p) tiles += counts(p);
  return tiles;
}

// Takes one real tile at `position`, else a wild tile; false when none is left.
bool TakeTile(TileCount& counts, int position, int& wilds) {
  if (counts(position) >= 1) {
    --counts(position);
    return true;
  }
  return --wilds >= 0;
}

std::int32_t DragonFlags(const CountedHand& hand, std::int32_t hun1) {
  for (std::int32_t suit : kDragonSuits) {
    // Spares the search when nine tiles cannot be reached: five 条 and three wild tiles make only
    // 8.
    if (SuitTiles(hand.counts, suit) + hand.wilds < kRanks) continue;
    if (CheckLong(hand.counts, hand.wilds, suit) == 1) {
      return HuComplete | HuDragon | ((hun1 & 0xF0) == suit ? HuDragonInWild : 0);
    }
  }
  return 0;
}

}  // namespace

std::int32_t GetHuFlags(const HandInfo& hand, std::int32_t hun1, std::int32_t hun2,
                        std::int32_t tile, std::int16_t firstTurn) {
  CountedHand counted;
  if (!CountHand(hand, hun1, hun2, tile, counted)) return 0;
  if (IsHuHand(counted.counts, counted.wilds) == 0) return 0;
  if (firstTurn != 0) return HuComplete | HuFirstTurn;
  // Stands before the dragon, so a 1 to 9 without wild tiles gives HuNoWild and not HuDragon. The
  // tests below can count on at least one wild tile.
  if (counted.wilds == 0) return HuComplete | HuNoWild;
  if (const std::int32_t dragon = DragonFlags(counted, hun1); dragon != 0) return dragon;
  if (CheckZhuoWu(counted.counts, hun1, hun2, tile, counted.wilds) == 1) {
    return HuComplete | HuZhuoWu;
  }
  if (CheckHunDiao(counted.counts, hun1, hun2, tile, counted.wilds) > 0) {
    return HuComplete | HuHunDiao;
  }
  return HuComplete;
}

std::int16_t CheckHu(const HandInfo& hand, std::int32_t hun1, std::int32_t hun2, std::int32_t tile,
                     std::int16_t justGang, std::int16_t firstTurn) {
  const std::int32_t flags = GetHuFlags(hand, hun1, hun2, tile, firstTurn);
  // Works by the size of the flags: plain HuComplete is 0x1 and the smallest feature adds 0x10, so
  // the limit HuZhuoWu lets through any feature but not a plain hand. A new feature needs a value
  // of at least 0x10.
  const std::int32_t lowest = justGang != 0 ? HuComplete : HuZhuoWu;
  return flags >= lowest ? OpHu : 0;
}

std::int16_t CheckLong(const TileCount& counts, std::int16_t wilds, std::int32_t suit) {
  if (suit != kSuitTiao && suit != kSuitWan && suit != kSuitTong) return 0;
  TileCount copy = counts;
  int w = wilds;
  const int first = CountIndex(suit + 1);
  for (int p = first; p < first + kRanks; ++p) {
    // Real tiles go first, which loses nothing, as a wild tile saved can stand for any tile later.
    // With 万 1 to 9 lacking only the 4 and one wild tile, position 24 takes it and w falls to 0;
    // five of 14 tiles then remain for a meld and the pair.
    if (!TakeTile(copy, p, w)) return 0;
  }
  return IsHuHand(copy, static_cast<std::int16_t>(w));
}

std::int16_t CheckZhuoWu(const TileCount& counts, std::int32_t hun1, std::int32_t hun2,
                         std::int32_t tile, std::int16_t wilds) {
  const std::int32_t code = TileCodeOf(tile);
  const bool wild = IsWild(code, hun1, hun2);
  if (code != kWan5 && !wild) return 0;
  TileCount copy = counts;
  int w = wilds;
  // Asked first because a wild 5万 was counted among the wild tiles, not at its own position.
  if (wild) {
    --w;
  } else {
    --copy(CountIndex(kWan5));
  }
  if (!TakeTile(copy, CountIndex(kWan5 - 1), w) || !TakeTile(copy, CountIndex(kWan5 + 1), w)) {
    return 0;
  }
  return IsHuHand(copy, static_cast<std::int16_t>(w));
}

std::int16_t CheckHunDiao(const TileCount& counts, std::int32_t hun1, std::int32_t hun2,
                          std::int32_t tile, std::int16_t wilds) {
  const std::int32_t code = TileCodeOf(tile);
  TileCount copy = counts;
  int w = wilds;
  if (IsWild(code, hun1, hun2)) {
    --w;
  } else if (const int position = CountIndex(code); position >= 0) {
    --copy(position);
  } else {
    return 0;
  }
  // Read once for both tests. With 14 tiles, three of them wild and the tile under test a real
  // one, ten real tiles remain: the first test adds one wild tile for three melds and a pair, the
  // second adds two for four melds.
  const CountedTiles rest(copy);
  if (w >= 2 && rest.IsHuHand(static_cast<std::int16_t>(w - 2)) == 1) return 2;
  if (w >= 1 && rest.IsAllMelds(static_cast<std::int16_t>(w - 1)) == 1) return 1;
  return 0;
}

}  // namespace morvast
