// The exported yes/no search of 14-tile hands, in ns per hand: winning hands (a pair and four
// melds, some tiles turned wild) and random hands apart, for 0 to 4 wild tiles.
#include <benchmark/benchmark.h>

#include "bench/play/hand_pool.h"
#include "play/meld/morvast_melds.h"

namespace {

void CompleteHand(benchmark::State& state, bool winning) {
  const auto hands = bench::HandPool<testkit::SampleHand>(
      std::size_t{1} << 16, winning, static_cast<int>(state.range(0)),
      [](testkit::HandRng&, const testkit::SampleHand& hand) { return hand; });
  bench::WalkPool(state, hands, "complete", [](const testkit::SampleHand& hand) {
    return morvast_complete_hand(hand.counts.data(), hand.wilds) == 1;
  });
}

void BM_WinningHand(benchmark::State& state) { CompleteHand(state, true); }
void BM_RandomHand(benchmark::State& state) { CompleteHand(state, false); }

BENCHMARK(BM_WinningHand)->ArgName("wilds")->DenseRange(0, 4);
BENCHMARK(BM_RandomHand)->ArgName("wilds")->DenseRange(0, 4);

}  // namespace
