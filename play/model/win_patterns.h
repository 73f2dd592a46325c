// The win analysis of the own turn: whether the concealed tiles with the tile under test make a
// complete hand, which of the rule set's features it has, and whether that is offered as a win.
// No module state; fixed-size storage only.
#pragma once

#include <cstdint>

#include "play/model/hand_model.h"
#include "play/model/meld_search.h"

namespace morvast {

// The result of GetHuFlags; 0 when the hand is not complete.
enum HuFlags : std::int32_t {
  HuComplete = 0x1,     // set in every other result
  HuZhuoWu = 0x10,      // 捉五: the tile (or a wild tile in its place) is the 5万 of 4-5-6万
  HuDragon = 0x100,     // 1 to 9 of one suit, the rest a complete hand
  HuHunDiao = 0x10000,  // 混吊: the tile under test goes with a wild tile
  HuDragonInWild = 0x100000,  // with HuDragon: in the suit of hun1
  HuNoWild = 0x1000000,       // complete without a wild tile
  HuFirstTurn = 0x20000000,   // complete on the first turn
};

// Suit bits of CheckLong.
inline constexpr std::int32_t kSuitTiao = 0x20;
inline constexpr std::int32_t kSuitWan = 0x40;
inline constexpr std::int32_t kSuitTong = 0x80;

// A tile is wild when its TileCode is that of hun1 or hun2. The hand's concealed entries (tag
// exactly kConcealedTag, at most 13) and `tile` (a TileWord) are counted; a code that is no tile,
// or more entries, make the hand not complete. The first feature in the order first turn, no wild
// tile, dragon (条, 万, 筒), 捉五, 混吊 is the one returned.
std::int32_t GetHuFlags(const HandInfo& hand, std::int32_t hun1, std::int32_t hun2,
                        std::int32_t tile, std::int16_t firstTurn);

// OpHu when GetHuFlags finds a feature, or, after an own kong (justGang), any complete hand; else
// 0.
std::int16_t CheckHu(const HandInfo& hand, std::int32_t hun1, std::int32_t hun2, std::int32_t tile,
                     std::int16_t justGang, std::int16_t firstTurn);

// The pattern tests, each on its own copy of `counts` (which hold the tile under test, or count it
// among the wild tiles when it is wild). 1 when ranks 1..9 of `suit` (wild tiles filling gaps)
// leave a complete hand; 0 for another suit value.
std::int16_t CheckLong(const TileCount& counts, std::int16_t wilds, std::int32_t suit);
// 1 when the tile under test, 5万 or wild, plays the 5万 of 4-5-6万 in a complete hand.
std::int16_t CheckZhuoWu(const TileCount& counts, std::int32_t hun1, std::int32_t hun2,
                         std::int32_t tile, std::int16_t wilds);
// 2 when the tile under test with two wild tiles leaves a complete hand, else 1 when it pairs
// with one wild tile and the rest are melds, else 0.
std::int16_t CheckHunDiao(const TileCount& counts, std::int32_t hun1, std::int32_t hun2,
                          std::int32_t tile, std::int16_t wilds);

}  // namespace morvast
