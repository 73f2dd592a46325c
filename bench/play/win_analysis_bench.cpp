// The whole win analysis of the own turn, CheckHu on a model of 13 concealed tiles and the tile
// under test, in ns per hand: winning and random hands apart, 0 to 4 wild tiles (copies of a kind
// the hand does not hold otherwise). No first turn and no kong before, so every feature is looked
// for.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "bench/play/hand_pool.h"
#include "play/model/win_patterns.h"

namespace {

using morvast::HandInfo;

struct Model {
  HandInfo hand;
  std::int32_t hun1 = 0;
  std::int32_t hun2 = 0;
  std::int32_t tile = 0;
};

int AbsentKind(testkit::HandRng& rng, const testkit::SampleHand& sample, int other) {
  for (;;) {
    const int kind = rng.Below(testkit::kKinds);
    if (sample.counts[kind] == 0 && kind != other) return kind;
  }
}

Model ModelOf(testkit::HandRng& rng, const testkit::SampleHand& sample) {
  Model model;
  const int hunKind = AbsentKind(rng, sample, -1);
  model.hun1 = testkit::KindCode(hunKind);
  model.hun2 = testkit::KindCode(AbsentKind(rng, sample, hunKind));
  std::vector<std::int32_t> codes(static_cast<std::size_t>(sample.wilds), model.hun1);
  for (int kind = 0; kind < testkit::kKinds; ++kind) {
    codes.insert(codes.end(), sample.counts[kind], testkit::KindCode(kind));
  }
  for (std::size_t i = codes.size() - 1; i > 0; --i) {
    std::swap(codes[i], codes[static_cast<std::size_t>(rng.Below(static_cast<int>(i) + 1))]);
  }
  model.tile = morvast::kConcealedTag + codes.back();
  codes.pop_back();
  for (std::int32_t code : codes)
    model.hand.Tile(model.hand.TileNum++) = morvast::kConcealedTag + code;
  return model;
}

void CheckHu(benchmark::State& state, bool winning) {
  const auto models = bench::HandPool<Model>(std::size_t{1} << 14, winning,
                                             static_cast<int>(state.range(0)), ModelOf);
  bench::WalkPool(state, models, "offered", [](const Model& m) {
    return morvast::CheckHu(m.hand, m.hun1, m.hun2, m.tile, 0, 0) != 0;
  });
}

void BM_CheckHuWinning(benchmark::State& state) { CheckHu(state, true); }
void BM_CheckHuRandom(benchmark::State& state) { CheckHu(state, false); }

BENCHMARK(BM_CheckHuWinning)->ArgName("wilds")->DenseRange(0, 4);
BENCHMARK(BM_CheckHuRandom)->ArgName("wilds")->DenseRange(0, 4);

}  // namespace
