// The hand-record file: saving one hand's sheet (15 lines in each of the eight lists) into a file
// of 16 hands, and loading one hand of that file onto Score.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "ground/main_form.h"
#include "play/sheets/hand_record.h"
#include "play/sheets/score_form.h"
#include "play/sheets/score_sheet.h"
#include "shell/composition_root.h"
#include "testkit/session/table_startup.h"

namespace {

constexpr int kHands = 16;
constexpr int kLines = 15;

void FillSheet() {
  for (long k = 0; k <= 7; ++k) {
    morvast::scoreSheet.State(k).clear();
    for (int j = 0; j < kLines; ++j)
      morvast::scoreSheet.State(k).append(QStringLiteral("   张三 自摸 %1 金币").arg(j));
  }
  for (long pos = 0; pos <= 3; ++pos) {
    morvast::scoreSheet.name(pos) = QStringLiteral("玩家%1").arg(pos);
    morvast::scoreSheet.PicIndex(pos) = QString::number(pos);
  }
}

// The program's folder in a temporary folder, with a hand-record file of 16 hands.
class HandRecordFile {
 public:
  HandRecordFile() {
    qputenv("MORVAST_APP_PATH", dir_.path().toUtf8());
    morvast::ComposePeers();
    morvast::testing::StartTableLayout({1024, 768});
    FillSheet();
    for (int hand = 1; hand <= kHands; ++hand)
      morvast::SaveHandRecord(static_cast<std::int16_t>(hand));
  }
  ~HandRecordFile() {
    morvast::Score.Unload();
    morvast::testing::UnloadTable();
    qunsetenv("MORVAST_APP_PATH");
  }

 private:
  QTemporaryDir dir_;
};

void BM_SaveHandRecord(benchmark::State& state) {
  HandRecordFile file;
  for (auto _ : state) morvast::SaveHandRecord(8);
}
BENCHMARK(BM_SaveHandRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadHandRecord(benchmark::State& state) {
  HandRecordFile file;
  morvast::Score.Get();
  for (auto _ : state) morvast::LoadHandRecord(8);
}
BENCHMARK(BM_LoadHandRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
