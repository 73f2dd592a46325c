// Tiles as the table keeps them: TileCodes (suit bit * 16 + rank: 0x21 条1, 0x41 万1, 0x81 筒1,
// 0x11..0x17 东 南 西 北 中 发 白) and the 34 kinds of the test kit's hands (条1-9, 万1-9, 筒1-9,
// honours), four copies of each kind.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "testkit/hands/sample_hands.h"

namespace testkit {

inline constexpr int kWallTiles = 136;
inline constexpr int kCopies = 4;
inline constexpr std::uint8_t kRedDragon = 0x15;  // 中

// The kind of a tile code; -1 for a code that is no tile.
int KindOf(std::uint8_t code);
std::uint8_t CodeOf(int kind);
// A suit's kinds make runs; the honours only triplets.
bool InSuit(int kind);
int RankOf(int kind);  // 1..9, the honours 1..7

// The demo's wild tile: the next kind after the turned-up tile in its group (条9 -> 条1, 白 -> 东).
std::uint8_t WildAfter(std::uint8_t turned);

// The counts of `tiles`, each tile equal to `wildA` or `wildB` counted as a wild tile instead.
SampleHand CountTiles(const std::vector<std::uint8_t>& tiles, std::uint8_t wildA,
                      std::uint8_t wildB);

}  // namespace testkit
