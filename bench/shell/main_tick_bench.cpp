// One run of the main tick with nothing to do: no frame queued or received, no countdown, no
// plug-in.
#include <benchmark/benchmark.h>

#include "shell/main_tick.h"

namespace {

void BM_IdleTickRun(benchmark::State& state) {
  for (auto _ : state) morvast::TimerBong_Timer();
}
BENCHMARK(BM_IdleTickRun);

}  // namespace
