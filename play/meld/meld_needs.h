// The need tables of the meld search. For every count vector of one group of kinds (the nine ranks
// of a suit, or the seven honours; 0 to 4 copies each) an entry holds the fewest wild tiles that
// complete the group into melds alone, and into one pair and melds. Written by the need-table
// generator at build time.
#pragma once

#include <cstdint>

namespace morvast::melds {

inline constexpr int kMaxCopies = 4;
inline constexpr int kSuitRanks = 9;
inline constexpr int kHonourKinds = 7;

// A count vector's index: its counts as base-5 digits, the lowest rank the lowest digit.
inline constexpr std::uint32_t kDigitBase = kMaxCopies + 1;
constexpr std::uint32_t StateCount(int kinds) {
  std::uint32_t states = 1;
  for (int k = 0; k < kinds; ++k) states *= kDigitBase;
  return states;
}
inline constexpr std::uint32_t kSuitStates = StateCount(kSuitRanks);      // 1,953,125
inline constexpr std::uint32_t kHonourStates = StateCount(kHonourKinds);  // 78,125

// An entry: bits 0..3 the wild tiles for melds alone, bits 4..7 for one pair and melds; 15 stands
// for 15 or more, more than a hand ever holds.
inline constexpr int kNeedCap = 15;
constexpr int MeldsNeed(std::uint8_t entry) { return entry & 0x0F; }
constexpr int PairNeed(std::uint8_t entry) { return entry >> 4; }
constexpr std::uint8_t NeedEntry(int melds, int pair) {
  return static_cast<std::uint8_t>(pair << 4 | melds);
}

// The suit table serves 条, 万 and 筒 alike.
extern const std::uint8_t kSuitNeeds[kSuitStates];
extern const std::uint8_t kHonourNeeds[kHonourStates];

}  // namespace morvast::melds
