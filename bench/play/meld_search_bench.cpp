// The exported yes/no search of 14-tile hands, in ns per hand: winning hands (a pair and four
// melds, some tiles turned wild) and random hands apart, for 0 to 4 wild tiles. Each run walks a
// pool of seeded hands, so the tables are read as a game would read them, not from one hot line.
#include <benchmark/benchmark.h>

#include <vector>

#include "play/meld/morvast_melds.h"
#include "testkit/hands/sample_hands.h"

namespace {

constexpr std::size_t kPool = 1 << 16;
constexpr int kTiles = 14;

std::vector<testkit::SampleHand> Pool(bool winning, int wilds) {
  testkit::HandRng rng(0xBE7C4 + static_cast<std::uint64_t>(wilds) * 2 + (winning ? 1 : 0));
  std::vector<testkit::SampleHand> hands;
  hands.reserve(kPool);
  while (hands.size() < kPool) {
    hands.push_back(winning ? testkit::WinningHand(rng, kTiles, true, wilds)
                            : testkit::RandomHand(rng, kTiles, wilds));
  }
  return hands;
}

void CompleteHand(benchmark::State& state, bool winning) {
  const std::vector<testkit::SampleHand> hands = Pool(winning, static_cast<int>(state.range(0)));
  std::size_t next = 0;
  long complete = 0;
  for (auto _ : state) {
    const testkit::SampleHand& hand = hands[next++ % kPool];
    complete += morvast_complete_hand(hand.counts.data(), hand.wilds);
  }
  benchmark::DoNotOptimize(complete);
  state.counters["complete"] =
      benchmark::Counter(static_cast<double>(complete), benchmark::Counter::kAvgIterations);
}

void BM_WinningHand(benchmark::State& state) { CompleteHand(state, true); }
void BM_RandomHand(benchmark::State& state) { CompleteHand(state, false); }

BENCHMARK(BM_WinningHand)->ArgName("wilds")->DenseRange(0, 4);
BENCHMARK(BM_RandomHand)->ArgName("wilds")->DenseRange(0, 4);

}  // namespace
