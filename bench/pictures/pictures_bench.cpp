// LoadGifRes of a cached picture, and one whole run of the picture generator (draw and write every
// picture of the catalog).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "ground/pictures.h"
#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "resources/art/catalog.h"
#include "resources/art/gif_writer.h"
#include "resources/art/style.h"

namespace {

// The static locals are set up on the first call only, so later benchmarks reuse one application.
// QApplication keeps references to argc and argv, which must therefore outlive this function.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "pictures_bench";
  static char* argv[] = {name, nullptr};
  // Qt picks its platform in the QApplication constructor, so this must run first; a platform
  // already set in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

void BM_LoadGifResCached(benchmark::State& state) {
  EnsureApplication();
  ui::Form form(QStringLiteral("BenchForm"), ui::ScaleUnits::Pixels);
  ui::Image image(&form, QStringLiteral("Tile"));
  image.Stretch = true;
  morvast::LoadGifRes(345, QStringLiteral("GIF"), image);
  long id = 345;
  for (auto _ : state) {
    benchmark::DoNotOptimize(morvast::LoadGifRes(id, QStringLiteral("GIF"), image));
    // The ids alternate 345, 346, 345, so no two calls in a row ask for the same picture.
    id = id == 345 ? 346 : 345;
  }
}
BENCHMARK(BM_LoadGifResCached);

void BM_GeneratorAllPictures(benchmark::State& state) {
  EnsureApplication();
  morvast::art::LoadArtFont();
  QTemporaryDir folder;
  QDir().mkpath(folder.filePath("gif"));
  QDir().mkpath(folder.filePath("design"));
  // One iteration covers the whole catalog; later iterations write to the same paths again.
  for (auto _ : state)
    for (const morvast::art::PictureSpec& spec : morvast::art::Catalog())
      morvast::art::WriteGif(morvast::art::Render(spec), spec.transparent,
                             folder.filePath(morvast::art::ResourceFileName(spec)), nullptr);
  state.counters["pictures"] = static_cast<double>(morvast::art::Catalog().size());
}
// The fixed count replaces the library's own search for a long enough run.
BENCHMARK(BM_GeneratorAllPictures)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
