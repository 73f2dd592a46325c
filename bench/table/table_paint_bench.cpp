// One full paint of the table surface at 1024 x 768, as the surface paints itself: the background,
// every label and all 136 tile pictures, face up in rows, as the walls a hand start builds, or
// mid-hand as the hand script plays it through the dispatcher.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "ground/main_form.h"
#include "platform/ui/surface.h"
#include "platform/vbtime/clock.h"
#include "shell/composition_root.h"
#include "testkit/session/script_delivery.h"
#include "testkit/session/table_lobby.h"
#include "testkit/session/table_startup.h"

namespace {

void PaintTable(benchmark::State& state, void (*show)(morvast::MainFormWindow&)) {
  morvast::ComposePeers();
  morvast::testing::TableLobby lobby;  // the hand script's dealer message minimises a lobby
  if (!lobby.Start()) {
    state.SkipWithError("no lobby on a bus of its own");
    return;
  }
  morvast::MainFormWindow& f = morvast::testing::StartTableLayout({1024, 768});
  show(f);
  const ui::Surface& surface = f.Pic1.ContainerSurface();
  QImage target(surface.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&target);
    surface.PaintContents(painter);
    painter.end();
    benchmark::DoNotOptimize(target.constBits());
  }
  morvast::testing::UnloadTable();
}

void BM_PaintFullTable(benchmark::State& state) {
  PaintTable(state, morvast::testing::ShowFullTable);
}
BENCHMARK(BM_PaintFullTable)->Unit(benchmark::kMicrosecond);

void BM_PaintBuiltWalls(benchmark::State& state) {
  PaintTable(state, morvast::testing::ShowBuiltWalls);
}
BENCHMARK(BM_PaintBuiltWalls)->Unit(benchmark::kMicrosecond);

void BM_PaintMidHand(benchmark::State& state) {
  vbtime::SetTimeScaleForTests(50);  // the hand's sleeps while it is set up are not timed
  PaintTable(state, morvast::testing::ShowMidHand);
}
BENCHMARK(BM_PaintMidHand)->Unit(benchmark::kMicrosecond);

}  // namespace
