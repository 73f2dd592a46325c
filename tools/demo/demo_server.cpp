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
//       (default port 47000, address 127.0.0.1; seed 1; $MORVAST_TIME_SCALE speeds it up)
#include <QCoreApplication>
#include <QHostAddress>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>

#include "testkit/server/fake_server.h"
#include "testkit/server/hand_script.h"
#include "testkit/server/hand_start_frames.h"
#include "tools/demo/demo_people.h"
#include "tools/demo/demo_seating.h"
#include "tools/demo/demo_session.h"
#include "tools/demo/time_scale.h"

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

// The number after an option, within 0..`most`.
bool ReadNumber(const QStringList& args, qsizetype& i, qulonglong most, qulonglong& value) {
  bool ok = false;
  value = ++i < args.size() ? args.at(i).toULongLong(&ok) : 0;
  return ok && value <= most;
}

std::optional<Options> ParseOptions(const QStringList& args) {
  Options options;
  bool portSeen = false;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args.at(i);
    qulonglong value = 0;
    if (arg == QStringLiteral("--people")) {
      options.people = true;
    } else if (arg == QStringLiteral("--listen")) {
      if (++i == args.size() || !options.address.setAddress(args.at(i))) return std::nullopt;
    } else if (arg == QStringLiteral("--local-model")) {
      options.session.localModel = true;
    } else if (arg == QStringLiteral("--seed")) {
      if (!ReadNumber(args, i, ~0ULL / 1000 - 1, value)) return std::nullopt;
      options.session.seed = value;
    } else if (arg == QStringLiteral("--hands")) {
      if (!ReadNumber(args, i, kMostHands, value)) return std::nullopt;
      options.session.hands = static_cast<int>(value);
    } else if (arg == QStringLiteral("--ready-wait")) {
      if (!ReadNumber(args, i, kLongestReadyWait, value)) return std::nullopt;
      options.session.readyWaitSeconds = static_cast<int>(value);
    } else {
      bool ok = false;
      const uint port = arg.toUInt(&ok);
      if (!ok || port > 65535 || portSeen) return std::nullopt;
      options.port = static_cast<quint16>(port);
      portSeen = true;
    }
  }
  return options;
}

bool IsLeave(const testkit::ClientFrame& frame) {
  return frame.command == testkit::kContinueCommand && (frame.words[3] & 0xFF) == kContinueLeave;
}

// The people's table until the program ends.
int RunPeopleTable(QCoreApplication& app, const Options& options) {
  testkit::PeopleTable table(demo::PeopleOptions(options.session));
  table.SetLastHand(options.session.hands);
  if (!table.Listen(options.address, options.port)) {
    std::fprintf(stderr, "demo_server: cannot listen on %s:%u\n",
                 qPrintable(options.address.toString()), unsigned{options.port});
    return 1;
  }
  std::printf("demo_server: the people's table listens on %s:%u\n",
              qPrintable(options.address.toString()), unsigned{table.Port()});
  std::fflush(stdout);
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::optional<Options> options = ParseOptions(app.arguments());
  if (!options) {
    std::fprintf(stderr,
                 "usage: demo_server [--people] [--listen ADDRESS] [--local-model] [--seed N] "
                 "[--hands N] [--ready-wait SECONDS] [port]\n");
    return 2;
  }
  options->session.timeScale = timescale::FromEnvironment();
  if (options->people) return RunPeopleTable(app, *options);
  testkit::FakeServer server;
  if (!server.Listen(options->port)) {
    std::fprintf(stderr, "demo_server: cannot listen on 127.0.0.1:%u\n", unsigned{options->port});
    return 1;
  }
  server.UseRollingToken(0x0101);
  std::printf("demo_server: listening on 127.0.0.1:%u\n", unsigned{server.Port()});
  std::fflush(stdout);
  std::unique_ptr<testkit::ScriptPlayer> table;
  std::size_t answered = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const auto& frames = server.Frames();
    for (; answered < frames.size(); ++answered) {
      const auto& frame = frames[answered].frame;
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
