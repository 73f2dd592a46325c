// CPU of an idle logged-in client whose prop plug-in (the test kit's fake, without its call log)
// runs and is polled on every main tick: the client is started against the test kit's lobby and
// game server, logs in, gets a player record that starts the plug-in, settles for a second, and
// then its CPU time (/proc/<pid>/stat, user and system) is read over the measured span. A frame
// afterwards makes the client write its state dump, which must show the plug-in polled.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <optional>

#include "testkit/client/client_process.h"
#include "testkit/lobby/fake_lobby.h"
#include "testkit/plugin/fake_carvesh_environment.h"
#include "testkit/plugin/fake_carvesh_folder.h"
#include "testkit/server/fake_server.h"
#include "testkit/server/seating_frames.h"
#include "testkit/server/wait_until.h"

namespace {

constexpr int kMeasuredMs = 20000;
constexpr int kSettleMs = 1000;
constexpr int kWaitMs = 10000;

// User plus system CPU time of the process in clock ticks; empty when it cannot be read.
std::optional<long long> CpuTicks(qint64 pid) {
  QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray stat = file.readAll();
  // The fields after the command name in parentheses: state is field 3, utime 14, stime 15.
  const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return std::nullopt;
  return fields[11].toLongLong() + fields[12].toLongLong();
}

// The dump written after the frame the client only passes on shows the plug-in running and polled.
bool PluginPolled(testkit::FakeServer& server, const QString& dump) {
  QFile::remove(dump);
  server.SendFrame(testkit::ServerFrame(93));
  bool polled = false;
  testkit::WaitUntil(
      [&] {
        QFile file(dump);
        if (!file.open(QIODevice::ReadOnly)) return false;
        const QJsonObject props =
            QJsonDocument::fromJson(file.readAll()).object()["props"].toObject();
        polled = props["Prop_Polling"].toInt() == -1;
        return true;
      },
      kWaitMs);
  return polled;
}

void BM_IdleClientWithPolledPlugin(benchmark::State& state) {
  testkit::FakeCarveshFolder plugin;
  testkit::FakeServer server;
  const QString busDir = plugin.AppPath() + QStringLiteral("/bus");
  testkit::FakeLobby lobby(QStringLiteral("Vantro山庄"), busDir);
  if (!plugin.Valid() || !plugin.WriteScript("answer Initdll true\nanswer GetBaoInfo true\n") ||
      !server.Listen() || !lobby.Start()) {
    state.SkipWithError("no plug-in folder, lobby or server");
    return;
  }
  qunsetenv(fakecarvesh::kLogVariable);  // the fake's own file writes are not the client's work
  testkit::ClientSeams seams;
  seams.busDir = busDir;
  seams.appPath = plugin.AppPath();
  seams.timeScale = QStringLiteral("1");
  seams.stateDump = plugin.AppPath() + QStringLiteral("/state.json");
  testkit::ClientProcess client(MORVAST_CLIENT);
  const QString line = QStringLiteral("player01$ticket$127.0.0.1$%1$一号房间$0$$1080$$$0$$$1$0$");
  if (!client.Start(QStringList{line.arg(server.Port())}, seams) ||
      !server.WaitForCommand(testkit::kLoginCommand, kWaitMs)) {
    state.SkipWithError("the client did not log in");
    return;
  }
  server.SendFrame(testkit::ServerFrame(testkit::kLoginCommand).Word(3, 1));
  testkit::PlayerRecord record;
  record.nickname = "ann";
  record.account = "ann01";
  record.cash = 100;
  server.SendFrame(testkit::PlayerRecordFrame(record));
  testkit::RunEventsFor(kSettleMs);
  for (auto _ : state) {
    const std::optional<long long> before = CpuTicks(client.ProcessId());
    testkit::RunEventsFor(kMeasuredMs);
    const std::optional<long long> after = CpuTicks(client.ProcessId());
    if (!before || !after || !client.Running()) {
      state.SkipWithError("the client's CPU time could not be read");
      return;
    }
    if (!PluginPolled(server, seams.stateDump)) {
      state.SkipWithError("the plug-in was not polled");
      return;
    }
    const double cpuMs = static_cast<double>(*after - *before) * 1000.0 / sysconf(_SC_CLK_TCK);
    state.SetIterationTime(kMeasuredMs / 1000.0);
    state.counters["cpu_percent"] = 100.0 * cpuMs / kMeasuredMs;
  }
}
BENCHMARK(BM_IdleClientWithPolledPlugin)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
