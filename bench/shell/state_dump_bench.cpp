// The state dump of a full table as the client writes it after every dispatched command: collecting
// the snapshot, turning it into text, and writing it whole to a file (with the file system's sync).
#include <benchmark/benchmark.h>

#include <QJsonDocument>
#include <QTemporaryDir>

#include "ground/main_form.h"
#include "ground/state_dump.h"
#include "table/table_dump.h"
#include "testkit/session/table_startup.h"

namespace {

void FullTableInDump() {
  morvast::MainFormWindow& f = morvast::testing::StartTableLayout({1024, 768});
  morvast::testing::ShowFullTable(f);
  morvast::testing::ShowLoginTicker(f);
  morvast::AddTableToStateDump();
}

void BM_CollectState(benchmark::State& state) {
  FullTableInDump();
  for (auto _ : state) benchmark::DoNotOptimize(morvast::CollectState());
  morvast::testing::UnloadTable();
}
BENCHMARK(BM_CollectState)->Unit(benchmark::kMicrosecond);

void BM_StateToText(benchmark::State& state) {
  FullTableInDump();
  const QJsonDocument snapshot(morvast::CollectState());
  QByteArray text;
  for (auto _ : state) {
    text = snapshot.toJson(QJsonDocument::Indented);
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  morvast::testing::UnloadTable();
}
BENCHMARK(BM_StateToText)->Unit(benchmark::kMicrosecond);

void BM_WriteStateDump(benchmark::State& state) {
  FullTableInDump();
  QTemporaryDir dir;
  const QString path = dir.filePath("state.json");
  for (auto _ : state) benchmark::DoNotOptimize(morvast::WriteStateDump(path));
  morvast::testing::UnloadTable();
}
BENCHMARK(BM_WriteStateDump)->Unit(benchmark::kMicrosecond);

}  // namespace
