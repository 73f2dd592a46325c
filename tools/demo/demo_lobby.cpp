// The demo's lobby stand-in: registers the lobby's window "Vantro山庄" on the lobby bus, starts the
// table client with a fifteen-field command line for the demo table server and its account's
// program folder (demo::ClientFolder, unless $MORVAST_APP_PATH names one), prints
// every message the client sends it (numbers only), and restores the client's window once the
// client has logged in, so that the table is seen (the client starts minimised). When the client
// has left the table, the lobby seats it again 2 s later
// (LM_CONNECT, time-scaled by $MORVAST_TIME_SCALE). It ends with the client's exit code. --name
// gives the account the client logs in with (default demo), --server the table's address.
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
#include "tools/demo/time_scale.h"

namespace {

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

// A port of 1..65535.
bool ReadPort(const QString& text, quint16& port) {
  bool ok = false;
  const uint value = text.toUInt(&ok);
  if (!ok || value == 0 || value > 65535) return false;
  port = static_cast<quint16>(value);
  return true;
}

// The options after the client's path; a name holds no "$" (the line's field separator).
std::optional<Seat> ParseSeat(const QStringList& args) {
  Seat seat;
  for (qsizetype i = 2; i < args.size(); ++i) {
    const QString& arg = args.at(i);
    if (arg == QStringLiteral("--name") && i + 1 < args.size()) {
      seat.name = args.at(++i);
      if (seat.name.isEmpty() || seat.name.contains(QLatin1Char('$')) || seat.name.size() > 16)
        return std::nullopt;
    } else if (arg == QStringLiteral("--server") && i + 1 < args.size()) {
      const QString server = args.at(++i);
      const qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
      if (colon <= 0 || !ReadPort(server.mid(colon + 1), seat.port)) return std::nullopt;
      seat.host = server.left(colon);
      if (seat.host.contains(QLatin1Char('$'))) return std::nullopt;
    } else if (!ReadPort(arg, seat.port)) {
      return std::nullopt;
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

// Asks the client's default window procedure to restore its window.
void RestoreClientWindow(const testkit::FakeLobby& lobby) {
  if (!lobby.PostToClient(kClientCaption, testkit::WM_SYSCOMMAND, testkit::SC_RESTORE))
    std::fprintf(stderr, "demo_lobby: the client's window is not on the bus\n");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::optional<Seat> seat = argc < 2 ? std::nullopt : ParseSeat(app.arguments());
  if (!seat) {
    std::fprintf(stderr,
                 "usage: demo_lobby <path of morvast> [--name NICK] [--server HOST:PORT] "
                 "[server port]\n");
    return 2;
  }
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
    app.exit(code);
  });
  return app.exec();
}
