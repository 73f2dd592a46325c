// Seeded sample hands for the tests and benchmarks of the meld search, as its exported interface
// takes them: counts of the 34 kinds (条1-9, 万1-9, 筒1-9, 东 南 西 北 中 发 白) and wild tiles.
// Every hand holds at most four tiles of a kind.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace testkit {

inline constexpr int kKinds = 34;
inline constexpr int kSuitKinds = 27;  // the three suits, nine ranks each; the honours follow

struct SampleHand {
  std::array<unsigned char, kKinds> counts{};
  int wilds = 0;

  int RealTiles() const;
};

// splitmix64: the same seed gives the same hands on every machine.
class HandRng {
 public:
  explicit HandRng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  int Below(int bound);  // 0 .. bound - 1

 private:
  std::uint64_t state_;
};

// One pair (with `pair`) and melds, `tiles` tiles in all (3n + 2, or 3n without the pair), then
// `wilds` of them, taken at random, turned wild.
SampleHand WinningHand(HandRng& rng, int tiles, bool pair, int wilds);
// `wilds` wild tiles and the rest drawn at random from the 136.
SampleHand RandomHand(HandRng& rng, int tiles, int wilds);
// One real tile of the hand changed into another kind that has a copy left.
void ChangeOneTile(HandRng& rng, SampleHand& hand);

// The TileCode of an exported kind: suit bit (2 条, 4 万, 8 筒; 1 the honours) times 16 plus the
// rank.
int KindCode(int kind);

// The tiles by name, e.g. "条1 条1 万5 东 +2 wild".
std::string Describe(const SampleHand& hand);

}  // namespace testkit
