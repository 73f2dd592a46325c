// VB numbers, GBK text and INI files: the per-call cost of the runtime's conversions.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <array>

#include "platform/ini/profile.h"
#include "platform/text/gbk.h"
#include "platform/vb/numbers.h"

namespace {

void BM_ToInteger(benchmark::State& state) {
  // The first value is exactly 37.5, so it and 494.5 lie halfway between two integers; -32768.4
  // lies just below the 16-bit minimum.
  const std::array<double, 4> values = {48 * 0.78125, 494.5, -32768.4, 747.65625};
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index 0, 1, 2, 3, 0 and works only while the array holds four values.
    benchmark::DoNotOptimize(vb::ToInteger(values[i++ & 3]));
  }
}
BENCHMARK(BM_ToInteger);

void BM_Val(benchmark::State& state) {
  const QString text = QStringLiteral("  -1234.5e2 coins");
  for (auto _ : state) benchmark::DoNotOptimize(vb::Val(text));
}
BENCHMARK(BM_Val);

void BM_FormatDouble(benchmark::State& state) {
  const std::array<double, 4> values = {0.1, 747.65625, 1e20, -12.5};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vb::FormatDouble(values[i++ & 3]));
}
BENCHMARK(BM_FormatDouble);

// A chat line as it travels: 100 characters, mostly Chinese, in the 200-byte text range of a frame.
const QString& ChatLine() {
  // The phrase has 20 characters, so five copies give exactly 100. In GBK each copy takes 12 * 2 +
  // 8 = 32 bytes, 160 in all. Being static, the line is built once and the returned reference
  // stays valid.
  static const QString line =
      QStringLiteral("玩家说道： 快点出牌吧，abc 123！").repeated(5).left(100);
  return line;
}

void BM_ToGbk(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(text::ToGbk(ChatLine()));
  state.SetItemsProcessed(state.iterations() * ChatLine().size());
}
BENCHMARK(BM_ToGbk);

void BM_FromGbkField(benchmark::State& state) {
  // Cut and zero padding together always give 200 bytes: here 160 of text and 40 zeros.
  QByteArray field = text::ToGbk(ChatLine()).left(200);
  field.resize(200, '\0');
  const auto* bytes = reinterpret_cast<const uint8_t*>(field.constData());
  for (auto _ : state) benchmark::DoNotOptimize(text::FromGbkField(bytes, 200));
  // Items are characters of the decoded line, 100 per call, not the 200 bytes read, so the rate
  // compares with BM_ToGbk.
  state.SetItemsProcessed(state.iterations() * ChatLine().size());
}
BENCHMARK(BM_FromGbkField);

// A hand-record file of 16 finished hands, about 30 keys each.
QString HandRecordFile(const QTemporaryDir& dir) {
  // Sections count from 1 and keys from 0, giving 480 writes; the benchmarks below must spell both
  // names exactly as here.
  const QString path = dir.filePath(QStringLiteral("info.vn"));
  for (int hand = 1; hand <= 16; ++hand) {
    const QString section = QStringLiteral("juNum:%1").arg(hand);
    for (int key = 0; key < 30; ++key) {
      ini::WritePrivateProfileString(section, QStringLiteral("count( %1 )").arg(key),
                                     QStringLiteral("张三 自摸 %1").arg(key), path);
    }
  }
  return path;
}

void BM_IniRead(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = HandRecordFile(dir);
  for (auto _ : state) {
    // This is the last key of the last section written.
    benchmark::DoNotOptimize(
        ini::GetPrivateProfileString("juNum:16", "count( 29 )", QString(), path));
  }
}
BENCHMARK(BM_IniRead);

void BM_IniWrite(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = HandRecordFile(dir);
  int value = 0;
  for (auto _ : state) {
    // The key already exists mid-file, and the growing number makes each write store a different
    // text.
    benchmark::DoNotOptimize(
        ini::WritePrivateProfileString("juNum:8", "count( 15 )", QString::number(value++), path));
  }
}
BENCHMARK(BM_IniWrite);

}  // namespace
