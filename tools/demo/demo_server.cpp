// The demo's table server: answers each login frame with a new stay at the demo table
// (DemoSession): the client seated among three robot players, then whole hands at a table that
// keeps the rules, each hand's settlement printed. A leave frame ends the table; the next login
// starts a new one. With --local-model the room leaves the own turn to the client's hand model
// (LoginOk byte 8 bit 0, the own turn's offer value(0) 4). --seed gives the walls and the robots'
// play, --hands the hands before the game over (0: no end), --ready-wait how long the table waits
// for the client's Ready before it deals all the same (0: until it comes).
// With --people it is the people's table instead: up to four clients at one table, robots in the
// other seats (testkit::PeopleTable), listening on --listen's address.
//   demo_server [--people] [--listen ADDRESS] [--local-model] [--seed N] [--hands N]
//               [--ready-wait SECONDS] [port]
//       (default port 47000, 0 any free one; address 127.0.0.1, a dotted IPv4 address; seed 1;
//       $MORVAST_TIME_SCALE speeds it up). A bad value is named on stderr, exit 2; a failed listen
//       too (the address and the reason), exit 1. Each frame's command and seat are printed only
//       when $MORVAST_VERBOSE asks (demo::Verbose). --help prints the usage, exit 0.
#include <QCoreApplication>
#include <QHostAddress>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "testkit/server/fake_server.h"
#include "testkit/server/hand_script.h"
#include "testkit/server/hand_start_frames.h"
#include "tools/demo/demo_people.h"
#include "tools/demo/demo_seating.h"
#include "tools/demo/demo_session.h"
#include "tools/demo/demo_values.h"
#include "tools/demo/listen_problem.h"
#include "tools/demo/time_scale.h"
#include "tools/demo/verbose.h"

namespace {

constexpr int kLongestReadyWait = 3600;
constexpr int kMostHands = 1000000;
constexpr std::uint16_t kContinueLeave = 0;  // value(3) of the client's command 16

struct Options {
  demo::SessionOptions session;
  quint16 port = 47000;
  bool people = false;
  QHostAddress address = QHostAddress::LocalHost;
};

constexpr const char* kUsage =
    "usage: demo_server [--people] [--listen ADDRESS] [--local-model] [--seed N] [--hands N] "
    "[--ready-wait SECONDS] [port]";

// The command line's options, each value checked; a refusal names the wrong one.
class OptionReader {
 public:
  explicit OptionReader(const QStringList& args) : args_(args) {}

  std::optional<Options> Read() {
    Options options;
    for (i_ = 1; i_ < args_.size() && refusal_.line.isEmpty(); ++i_) ReadOne(options);
    if (!refusal_.line.isEmpty()) return std::nullopt;
    return options;
  }
  const demo::Refusal& Refused() const { return refusal_; }

 private:
  void ReadOne(Options& options) {
    const QString& arg = args_.at(i_);
    if (arg == QStringLiteral("--people")) {
      options.people = true;
    } else if (arg == QStringLiteral("--local-model")) {
      options.session.localModel = true;
    } else if (arg == QStringLiteral("--listen")) {
      if (const auto address = Value(demo::DottedAddressProblem))
        options.address.setAddress(*address);
    } else if (arg == QStringLiteral("--seed")) {
      options.session.seed = Number(~0ULL / 1000 - 1);
    } else if (arg == QStringLiteral("--hands")) {
      options.session.hands = static_cast<int>(Number(kMostHands));
    } else if (arg == QStringLiteral("--ready-wait")) {
      options.session.readyWaitSeconds = static_cast<int>(Number(kLongestReadyWait));
    } else if (arg.startsWith(QStringLiteral("--"))) {
      refusal_ = {QStringLiteral("unknown option %1").arg(arg), true};
    } else {
      ReadPort(arg, options);
    }
  }

  // The option's value when `problem` finds none in it.
  std::optional<QString> Value(const std::function<QString(const QString&)>& problem) {
    const QString option = args_.at(i_);
    if (++i_ == args_.size()) {
      refusal_ = {option + QStringLiteral(" needs a value"), true};
      return std::nullopt;
    }
    const QString& value = args_.at(i_);
    if (const QString why = problem(value); !why.isEmpty()) {
      refusal_ = {QStringLiteral("%1 %2: %3").arg(option, value, why)};
      return std::nullopt;
    }
    return value;
  }

  qulonglong Number(qulonglong most) {
    const auto value =
        Value([most](const QString& text) { return demo::NumberProblem(text, most); });
    return value ? value->toULongLong() : 0;
  }

  // 0: any free port, printed once it listens.
  void ReadPort(const QString& arg, Options& options) {
    if (portSeen_) {
      refusal_ = {QStringLiteral("port %1: the port is given once").arg(arg), true};
    } else if (const QString why = demo::PortProblem(arg, 0); !why.isEmpty()) {
      refusal_ = {QStringLiteral("port %1: %2").arg(arg, why)};
    } else {
      options.port = static_cast<quint16>(arg.toUInt());
      portSeen_ = true;
    }
  }

  const QStringList& args_;
  qsizetype i_ = 1;
  bool portSeen_ = false;
  demo::Refusal refusal_;
};

bool IsLeave(const testkit::ClientFrame& frame) {
  return frame.command == testkit::kContinueCommand && (frame.words[3] & 0xFF) == kContinueLeave;
}

// The one line of a failed listen; the exit code.
int CannotListen(const QHostAddress& address, quint16 port, const QTcpServer& listener) {
  std::fprintf(stderr, "demo_server: cannot listen on %s:%u: %s\n", qPrintable(address.toString()),
               unsigned{port}, qPrintable(demo::ListenProblem(listener)));
  return 1;
}

// The people's table until the program ends.
int RunPeopleTable(QCoreApplication& app, const Options& options) {
  testkit::PeopleTable table(demo::PeopleOptions(options.session));
  table.SetLastHand(options.session.hands);
  if (!table.Listen(options.address, options.port))
    return CannotListen(options.address, options.port, table.Listener());
  std::printf("demo_server: the people's table listens on %s:%u\n",
              qPrintable(options.address.toString()), unsigned{table.Port()});
  std::fflush(stdout);
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.contains(QStringLiteral("--help"))) return demo::Help(kUsage);
  OptionReader reader(args);
  std::optional<Options> options = reader.Read();
  if (!options) return demo::Refuse("demo_server", kUsage, reader.Refused());
  options->session.timeScale = timescale::FromEnvironment();
  if (options->people) return RunPeopleTable(app, *options);
  testkit::FakeServer server;
  if (!server.Listen(options->port))
    return CannotListen(QHostAddress(QHostAddress::LocalHost), options->port, server.Listener());
  server.UseRollingToken(0x0101);
  std::printf("demo_server: listening on 127.0.0.1:%u\n", unsigned{server.Port()});
  std::fflush(stdout);
  std::unique_ptr<testkit::ScriptPlayer> table;
  std::size_t answered = 0;
  const bool verbose = demo::Verbose();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const auto& frames = server.Frames();
    for (; answered < frames.size(); ++answered) {
      const auto& frame = frames[answered].frame;
      if (verbose)
        std::printf("demo_server: command %u from seat %u\n", unsigned{frame.command},
                    unsigned{frame.seat});
      if (IsLeave(frame)) {
        std::printf("demo_server: the client left the table\n");
        table.reset();
      }
      if (frame.command != testkit::kLoginCommand) continue;
      table = std::make_unique<testkit::ScriptPlayer>(
          server, demo::SessionScript(testkit::LoginAccount(frame), options->session));
      table->Start();
    }
    std::fflush(stdout);
  });
  poll.start(20);
  return app.exec();
}
