// The demo's lobby stand-in: registers the lobby's window "Vantro山庄" on the lobby bus, starts the
// table client with a fifteen-field command line for the demo table server and its account's
// program folder (demo::ClientFolder, unless $MORVAST_APP_PATH names one), and restores the
// client's window once the client has logged in, so that the table is seen (the client starts
// minimised). Its player's own leave (the exit dialog, Ready after the game over) ends the run: the
// lobby closes the client's window and ends with the client's code. After a leave another lobby
// window asked for (LM_LEAVE), or a lost link the client gave up while the table still listens,
// the lobby seats it again 2 s later (LM_CONNECT, time-scaled by $MORVAST_TIME_SCALE). A table
// whose port the machine refuses once the link is lost, or that does not listen at the give-up,
// has closed, and the run ends with 0. It closes the client and ends with 1
// when the client gives up reaching the table, and names the refusal when the table refuses the
// login (the client's code 8). Every lobby message's number is printed when $MORVAST_VERBOSE asks
// (demo::Verbose). --name gives the account the client logs in with (default demo; 1 to 16
// single-byte characters, no "$"), --server the table's address (a dotted IPv4 address or a host
// name). A bad value is named on stderr, exit 2; --help prints the usage, exit 0.
//   demo_lobby <path of morvast> [--name NICK] [--server HOST:PORT] [server port]
//       (default 127.0.0.1 and port 47000)
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "testkit/lobby/fake_lobby.h"
#include "testkit/lobby/lobby_messages.h"
#include "tools/demo/client_folder.h"
#include "tools/demo/demo_values.h"
#include "tools/demo/seat_watch.h"
#include "tools/demo/time_scale.h"
#include "tools/demo/verbose.h"

namespace {

constexpr const char* kUsage =
    "usage: demo_lobby <path of morvast> [--name NICK] [--server HOST:PORT] [server port]";

struct Seat {
  QString name = QStringLiteral("demo");
  QString host = QStringLiteral("127.0.0.1");
  quint16 port = 47000;
};

// Account, credential, server, port, room, direct connection, no proxy (its port "0", as a lobby
// fills an unused field), lobby switch off, props off.
QString DemoCommandLine(const Seat& seat) {
  return QStringLiteral("%1$demo-ticket$%2$%3$演示桌$0$$0$$$0$$$0$0$")
      .arg(seat.name, seat.host)
      .arg(seat.port);
}

// HOST:PORT into the seat; the reason it is refused, else empty.
QString ReadServer(const QString& server, Seat& seat) {
  const qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
  if (colon < 0) return QStringLiteral("give HOST:PORT");
  const QString port = server.mid(colon + 1);
  seat.host = server.left(colon);
  if (QString problem = demo::ServerHostProblem(seat.host); !problem.isEmpty()) return problem;
  if (QString problem = demo::PortProblem(port); !problem.isEmpty())
    return problem + QStringLiteral(" after the \":\"");
  seat.port = static_cast<quint16>(port.toUInt());
  return {};
}

// The options after the client's path, each value checked; a refusal names the wrong one.
std::optional<Seat> ParseSeat(const QStringList& args, demo::Refusal& refusal) {
  const auto refuse = [&refusal](QString line, bool malformed = false) {
    refusal = {std::move(line), malformed};
    return std::optional<Seat>();
  };
  if (args.size() < 2) return refuse(QStringLiteral("give the path of morvast"), true);
  Seat seat;
  for (qsizetype i = 2; i < args.size(); ++i) {
    const QString& arg = args.at(i);
    const bool valued = arg == QStringLiteral("--name") || arg == QStringLiteral("--server");
    if (valued && i + 1 == args.size()) return refuse(arg + QStringLiteral(" needs a value"), true);
    if (arg == QStringLiteral("--name")) {
      seat.name = args.at(++i);
      if (const QString problem = demo::NicknameProblem(seat.name); !problem.isEmpty())
        return refuse(QStringLiteral("--name %1: %2").arg(seat.name, problem));
    } else if (arg == QStringLiteral("--server")) {
      const QString server = args.at(++i);
      if (const QString problem = ReadServer(server, seat); !problem.isEmpty())
        return refuse(QStringLiteral("--server %1: %2").arg(server, problem));
    } else if (arg.startsWith(QStringLiteral("--"))) {
      return refuse(QStringLiteral("unknown option %1").arg(arg), true);
    } else if (const QString problem = demo::PortProblem(arg); !problem.isEmpty()) {
      return refuse(QStringLiteral("server port %1: %2").arg(arg, problem));
    } else {
      seat.port = static_cast<quint16>(arg.toUInt());
    }
  }
  return seat;
}

// The client's bus window; the demo line leaves the lobby switch off, so it keeps this caption.
const QString kClientCaption = QStringLiteral("wexolin");

constexpr int kReseatMs = 2000;
constexpr int kProbeMs = 2000;
constexpr int kLoginRefused = 8;  // the client's exit code when the table refuses its login

// Asks the client's default window procedure to restore its window.
void RestoreClientWindow(const testkit::FakeLobby& lobby) {
  if (!lobby.PostToClient(kClientCaption, testkit::WM_SYSCOMMAND, testkit::SC_RESTORE))
    std::fprintf(stderr, "demo_lobby: the client's window is not on the bus\n");
}

enum class TableAnswer { Listens, Refuses, Silent };

// How the table at the seat's address answers a connection (made and dropped): it listens, the
// machine refuses the port (nothing listens there: the table has closed), or no answer came in time
// (the network may be down).
TableAnswer Probe(const Seat& seat) {
  QTcpSocket probe;
  probe.connectToHost(seat.host, seat.port);
  const bool listens = probe.waitForConnected(kProbeMs);
  const bool refused = probe.error() == QAbstractSocket::ConnectionRefusedError;
  probe.abort();
  if (listens) return TableAnswer::Listens;
  return refused ? TableAnswer::Refuses : TableAnswer::Silent;
}

QString TableAddress(const Seat& seat) {
  return QStringLiteral("%1:%2").arg(seat.host).arg(seat.port);
}

// The lobby's run: the client started, its messages read, the client seated again after a leave
// another window asked for or a lost link given up, closed after its player's own leave, the
// give-up of an unreachable table, and once the table has closed.
class DemoLobby {
 public:
  DemoLobby(QCoreApplication& app, testkit::FakeLobby& lobby, QProcess& client, const Seat& seat)
      : app_(app), lobby_(lobby), client_(client), seat_(seat) {}

  void Start() {
    QObject::connect(&poll_, &QTimer::timeout, [this] { ReadMessages(); });
    poll_.start(50);
    QObject::connect(&client_, &QProcess::finished, &app_, [this](int code) { Ended(code); });
  }

 private:
  void ReadMessages() {
    const auto messages = lobby_.Messages();
    for (; read_ < messages.size(); ++read_) {
      const auto& m = messages[read_];
      if (verbose_)
        std::printf("demo_lobby: %s %u (%d)\n",
                    m.kind == testkit::LobbyMessage::Kind::Post ? "post" : "send", m.msg, m.wParam);
      Take(watch_.Read(m));
    }
    std::fflush(stdout);
  }

  void Take(demo::SeatStep step) {
    switch (step) {
      case demo::SeatStep::Seated:
        RestoreClientWindow(lobby_);
        break;
      case demo::SeatStep::Unreachable:
        std::fprintf(stderr, "demo_lobby: the client cannot reach the table at %s\n",
                     qPrintable(TableAddress(seat_)));
        CloseClient(1);
        break;
      case demo::SeatStep::OwnLeave:
        std::printf("demo_lobby: %s left the table; the run ends\n", qPrintable(seat_.name));
        CloseClient(0);
        break;
      case demo::SeatStep::Reconnecting:
        if (Probe(seat_) == TableAnswer::Refuses) TableClosed();
        break;
      case demo::SeatStep::LinkGivenUp:
        if (Probe(seat_) != TableAnswer::Listens) {
          TableClosed();
          break;
        }
        [[fallthrough]];
      case demo::SeatStep::SentBack:
        std::printf("demo_lobby: the client left the table; seated again in 2 s\n");
        QTimer::singleShot(reseatMs_, &app_, [this] {
          if (!lobby_.PostToClient(kClientCaption, testkit::LM_CONNECT))
            std::fprintf(stderr, "demo_lobby: the client's window is not on the bus\n");
        });
        break;
      case demo::SeatStep::None:
        break;
    }
  }

  void TableClosed() {
    std::printf("demo_lobby: the table at %s has closed; the run ends\n",
                qPrintable(TableAddress(seat_)));
    CloseClient(0);
  }

  // The client's window closed (the client ends with code 0); the lobby ends with `code`.
  void CloseClient(int code) {
    endCode_ = code;
    if (!lobby_.PostToClient(kClientCaption, testkit::WM_CLOSE)) client_.kill();
  }

  void Ended(int code) {
    ReadMessages();
    if (code == kLoginRefused) {
      std::fprintf(stderr,
                   "demo_lobby: the table at %s refused %s (the client shows "
                   "验证错误，请重新登陆游戏！): the name %s is already at the table, or the "
                   "table is full\n",
                   qPrintable(TableAddress(seat_)), qPrintable(seat_.name), qPrintable(seat_.name));
    } else if (verbose_ || code != 0) {
      std::printf("demo_lobby: the client ended with code %d\n", code);
    }
    std::fflush(stdout);
    app_.exit(endCode_.value_or(code));
  }

  QCoreApplication& app_;
  testkit::FakeLobby& lobby_;
  QProcess& client_;
  const Seat& seat_;
  const int reseatMs_ = demo::Scaled(kReseatMs, timescale::FromEnvironment());
  const bool verbose_ = demo::Verbose();
  demo::SeatWatch watch_;
  std::size_t read_ = 0;
  std::optional<int> endCode_;
  QTimer poll_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (app.arguments().contains(QStringLiteral("--help"))) return demo::Help(kUsage);
  demo::Refusal refusal;
  const std::optional<Seat> seat = ParseSeat(app.arguments(), refusal);
  if (!seat) return demo::Refuse("demo_lobby", kUsage, refusal);
  testkit::FakeLobby lobby;
  if (!lobby.Start()) {
    std::fprintf(stderr, "demo_lobby: cannot register the lobby's window on the bus\n");
    return 1;
  }
  const QString program = QString::fromLocal8Bit(argv[1]);
  QProcess client;
  client.setProcessChannelMode(QProcess::ForwardedChannels);
  client.setProcessEnvironment(
      demo::ClientEnvironment(QProcessEnvironment::systemEnvironment(), program, seat->name));
  client.start(program, {DemoCommandLine(*seat)});
  if (!client.waitForStarted()) {
    std::fprintf(stderr, "demo_lobby: cannot start the client\n");
    return 1;
  }
  DemoLobby run(app, lobby, client, *seat);
  run.Start();
  return app.exec();
}
