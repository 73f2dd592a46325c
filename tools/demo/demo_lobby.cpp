// The demo's lobby stand-in: registers the lobby's window "Vantro山庄" on the lobby bus, starts the
// table client with a fifteen-field command line for the demo table server and its account's
// program folder (demo::ClientFolder, unless $MORVAST_APP_PATH names one), prints
// every message the client sends it (numbers only), and restores the client's window once the
// client has logged in, so that the table is seen (the client starts minimised). When the client
// has left the table, the lobby seats it again 2 s later
// (LM_CONNECT, time-scaled by $MORVAST_TIME_SCALE). It ends with the client's exit code, or closes
// the client and ends with 1 when the client gives up reaching the table. --name gives the account
// the client logs in with (default demo; 1 to 16 single-byte characters, no "$"), --server the
// table's address (a dotted IPv4 address or a host name). A bad value is named on stderr, exit 2.
//   demo_lobby <path of morvast> [--name NICK] [--server HOST:PORT] [server port]
//       (default 127.0.0.1 and port 47000)
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "testkit/lobby/fake_lobby.h"
#include "testkit/lobby/lobby_messages.h"
#include "tools/demo/client_folder.h"
#include "tools/demo/demo_values.h"
#include "tools/demo/time_scale.h"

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

// The client gives the lobby's window back when it leaves by itself, and says it is not in a hand
// when another lobby window told it to leave (this lobby never asks).
bool LeftTheTable(const testkit::LobbyMessage& m) {
  if (m.kind == testkit::LobbyMessage::Kind::Post) return m.msg == testkit::GM_NOTINHAND;
  return m.msg == testkit::WM_SYSCOMMAND && m.wParam == testkit::SC_RESTORE;
}

// The client's login as this lobby sees it: one GM_NOTLOGGEDIN when it starts, a second when the
// table refuses it (the client then ends by itself), GM_CONNECTED once it is seated. The lobby's
// window given back while only the first notice is out: the client gave up reaching the table.
class LoginWatch {
 public:
  // Whether `m` shows that the client cannot reach the table.
  bool Unreachable(const testkit::LobbyMessage& m) {
    if (m.kind == testkit::LobbyMessage::Kind::Post && m.msg == testkit::GM_NOTLOGGEDIN) ++notices_;
    if (m.kind == testkit::LobbyMessage::Kind::Post && m.msg == testkit::GM_CONNECTED) notices_ = 0;
    return notices_ == 1 && m.kind == testkit::LobbyMessage::Kind::Send &&
           m.msg == testkit::WM_SYSCOMMAND && m.wParam == testkit::SC_RESTORE;
  }

 private:
  int notices_ = 0;
};

// Asks the client's default window procedure to restore its window.
void RestoreClientWindow(const testkit::FakeLobby& lobby) {
  if (!lobby.PostToClient(kClientCaption, testkit::WM_SYSCOMMAND, testkit::SC_RESTORE))
    std::fprintf(stderr, "demo_lobby: the client's window is not on the bus\n");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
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
  const int reseatMs = demo::Scaled(kReseatMs, timescale::FromEnvironment());
  bool seated = false;
  bool unreachable = false;
  LoginWatch login;
  std::size_t printed = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const auto messages = lobby.Messages();
    for (; printed < messages.size(); ++printed) {
      const auto& m = messages[printed];
      std::printf("demo_lobby: %s %u (%d)\n",
                  m.kind == testkit::LobbyMessage::Kind::Post ? "post" : "send", m.msg, m.wParam);
      if (m.kind == testkit::LobbyMessage::Kind::Post && m.msg == testkit::GM_CONNECTED) {
        seated = true;
        RestoreClientWindow(lobby);
      }
      if (!unreachable && login.Unreachable(m)) {
        unreachable = true;
        std::fprintf(stderr, "demo_lobby: the client cannot reach the table at %s:%u\n",
                     qPrintable(seat->host), unsigned{seat->port});
        if (!lobby.PostToClient(kClientCaption, testkit::WM_CLOSE)) client.kill();
      }
      if (seated && LeftTheTable(m)) {
        seated = false;
        std::printf("demo_lobby: the client left the table; seated again in 2 s\n");
        QTimer::singleShot(reseatMs, &app, [&lobby] {
          if (!lobby.PostToClient(kClientCaption, testkit::LM_CONNECT))
            std::fprintf(stderr, "demo_lobby: the client's window is not on the bus\n");
        });
      }
    }
    std::fflush(stdout);
  });
  poll.start(50);
  QObject::connect(&client, &QProcess::finished, &app, [&](int code) {
    std::printf("demo_lobby: the client ended with code %d\n", code);
    app.exit(unreachable ? 1 : code);
  });
  return app.exec();
}
