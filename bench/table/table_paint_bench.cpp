// One full paint of the table surface at 1024 x 768: the background, all 136 tile pictures face up
// in the walls and every label, as the surface paints itself.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "shell/composition_root.h"
#include "shell/ground/main_form.h"
#include "tools/screenshots/table_startup.h"

namespace {

void BM_PaintFullTable(benchmark::State& state) {
  morvast::ComposePeers();
  morvast::MainFormWindow& f = morvast::StartTableLayout({1024, 768});
  morvast::ShowFullTable(f);
  const ui::Surface& surface = f.Pic1.ContainerSurface();
  QImage target(surface.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&target);
    surface.PaintContents(painter);
    painter.end();
    benchmark::DoNotOptimize(target.constBits());
  }
  morvast::MainForm.Unload();
}
BENCHMARK(BM_PaintFullTable)->Unit(benchmark::kMicrosecond);

}  // namespace
