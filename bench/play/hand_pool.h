// Pools of seeded 14-tile sample hands, walked one hand per iteration by the benchmarks of the hand
// analysis, so the tables are read as a game reads them, not from one hot line.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "testkit/hands/sample_hands.h"

namespace bench {

// `count` items made by make(rng, hand) from winning hands (a pair and four melds, `wilds` of the
// tiles turned wild) or random ones; the same arguments give the same pool.
template <typename Item, typename Make>
std::vector<Item> HandPool(std::size_t count, bool winning, int wilds, Make make) {
  constexpr int kTiles = 14;
  testkit::HandRng rng(0xBE7C4 + static_cast<std::uint64_t>(wilds) * 2 + (winning ? 1 : 0));
  std::vector<Item> pool;
  pool.reserve(count);
  while (pool.size() < count) {
    pool.push_back(make(rng, winning ? testkit::WinningHand(rng, kTiles, true, wilds)
                                     : testkit::RandomHand(rng, kTiles, wilds)));
  }
  return pool;
}

// Asks `ask(item)` of the pool's items in turn; the counter `name` is the share of yes answers.
template <typename Item, typename Ask>
void WalkPool(benchmark::State& state, const std::vector<Item>& pool, const char* name, Ask ask) {
  std::size_t next = 0;
  long yes = 0;
  for (auto _ : state) {
    yes += ask(pool[next]) ? 1 : 0;
    next = next + 1 == pool.size() ? 0 : next + 1;
  }
  benchmark::DoNotOptimize(yes);
  state.counters[name] =
      benchmark::Counter(static_cast<double>(yes), benchmark::Counter::kAvgIterations);
}

}  // namespace bench
