// Start-up of the client beside the minimal Qt Widgets program (minimal_window.cpp), launched in
// turn on the offscreen platform: from the start of each process to the client's first state dump
// (against the test kit's lobby and game server, SDL's dummy audio driver) and to the minimal
// program's first painted frame. Reports both medians and their ratio; one iteration is one pair of
// launches, after one pair not counted.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <vector>

#include "testkit/lobby/fake_lobby.h"
#include "testkit/server/fake_server.h"

namespace {

constexpr int kLaunches = 7;
constexpr int kTimeoutMs = 20000;
constexpr int kCheckMs = 10;  // how often the process is checked for an early end

struct Launch {
  QByteArray program;
  std::vector<QByteArray> arguments;
  std::vector<QByteArray> environment;  // NAME=value
  QString doneFile;                     // appears when the program is ready
};

std::vector<QByteArray> Variables(const QProcessEnvironment& environment) {
  std::vector<QByteArray> variables;
  for (const QString& variable : environment.toStringList())
    variables.push_back(variable.toLocal8Bit());
  return variables;
}

std::vector<char*> Pointers(std::vector<QByteArray>& texts) {
  std::vector<char*> pointers;
  for (QByteArray& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Milliseconds from the spawn of the process to its done file; empty when it never came. Spawned
// directly (no QProcess) and watched through inotify, so that neither the launch nor the watching
// adds to either program's time.
std::optional<double> TimeToDone(const Launch& launch) {
  QFile::remove(launch.doneFile);
  QFileSystemWatcher watcher({QFileInfo(launch.doneFile).path()});
  QEventLoop loop;
  std::optional<double> doneMs;
  QElapsedTimer clock;
  QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, [&] {
    if (!QFile::exists(launch.doneFile)) return;
    doneMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    loop.quit();
  });
  std::vector<QByteArray> argv = launch.arguments;
  argv.insert(argv.begin(), launch.program);
  std::vector<char*> args = Pointers(argv);
  std::vector<QByteArray> variables = launch.environment;
  std::vector<char*> env = Pointers(variables);
  pid_t pid = 0;
  clock.start();
  if (posix_spawn(&pid, launch.program.constData(), nullptr, nullptr, args.data(), env.data()) != 0)
    return std::nullopt;
  int status = 0;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (clock.elapsed() > kTimeoutMs || waitpid(pid, &status, WNOHANG) != 0) loop.quit();
  });
  check.start(kCheckMs);
  loop.exec();
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return doneMs;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_StartUpBesideMinimalWindow(benchmark::State& state) {
  QTemporaryDir dir;
  testkit::FakeServer server;
  const QString busDir = dir.filePath(QStringLiteral("bus"));
  testkit::FakeLobby lobby(QStringLiteral("Vantro山庄"), busDir);
  if (!dir.isValid() || !server.Listen() || !lobby.Start() ||
      !QDir().mkpath(dir.filePath(QStringLiteral("app/morvast")))) {
    state.SkipWithError("no temporary folder, lobby or server");
    return;
  }
  QProcessEnvironment offscreen = QProcessEnvironment::systemEnvironment();
  offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QProcessEnvironment seams = offscreen;
  const QString dump = dir.filePath(QStringLiteral("state.json"));
  seams.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
  seams.insert(QStringLiteral("MORVAST_SCREEN"), QStringLiteral("1024x768"));
  seams.insert(QStringLiteral("MORVAST_BUS_DIR"), busDir);
  seams.insert(QStringLiteral("MORVAST_APP_PATH"), dir.filePath(QStringLiteral("app/morvast")));
  seams.insert(QStringLiteral("MORVAST_MSGBOX_LOG"), dir.filePath(QStringLiteral("boxes.log")));
  seams.insert(QStringLiteral("MORVAST_STATE_DUMP"), dump);
  const QString shown = dir.filePath(QStringLiteral("shown"));
  const Launch minimal{
      MORVAST_MINIMAL_WINDOW, {QFile::encodeName(shown)}, Variables(offscreen), shown};
  const QString line = QStringLiteral("bench$ticket$127.0.0.1$%1$一号房间$0$$1080$$$0$$$0$0$");
  const Launch client{
      MORVAST_CLIENT, {line.arg(server.Port()).toLocal8Bit()}, Variables(seams), dump};

  // One pair first, not counted: both programs start with their files in the page cache.
  if (!TimeToDone(minimal) || !TimeToDone(client)) {
    state.SkipWithError("a program did not get ready");
    return;
  }
  std::vector<double> clientMs, minimalMs;
  for (auto _ : state) {
    const std::optional<double> yardstick = TimeToDone(minimal);
    const std::optional<double> startUp = TimeToDone(client);
    if (!yardstick || !startUp) {
      state.SkipWithError("a program did not get ready");
      return;
    }
    minimalMs.push_back(*yardstick);
    clientMs.push_back(*startUp);
    state.SetIterationTime(*startUp / 1000);
  }
  state.counters["client_ms"] = Median(clientMs);
  state.counters["minimal_ms"] = Median(minimalMs);
  state.counters["ratio"] = Median(clientMs) / Median(minimalMs);
}
BENCHMARK(BM_StartUpBesideMinimalWindow)
    ->Iterations(kLaunches)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
