// The demo's table server: answers a login frame with LoginOk, seats the client among three robot
// players and plays hand after hand (DemoHands), so that a client started by the demo lobby shows a
// seated table, the walls built and opened, the deal, the draws and discards, the melds, its own
// turns with an offer of a pass, the claims offered to it, and each hand's win, showdown,
// settlement and call to continue. With --local-model the room
// leaves the own turn to the client's hand model: LoginOk byte 8 bit 0, and the own turns ask the
// client to work the offer out. --ready-wait sets how long the table waits for the client's
// Ready after each hand before it deals the next one all the same (0: until it comes).
//   demo_server [--local-model] [--ready-wait SECONDS] [port]
//       (default port 47000, loopback only; default wait 15 s; $MORVAST_TIME_SCALE speeds it up)
#include <QCoreApplication>
#include <QTimer>
#include <array>
#include <bit>
#include <cstdio>
#include <optional>
#include <vector>

#include "testkit/server/fake_server.h"
#include "testkit/server/seating_frames.h"
#include "tools/demo/demo_hands.h"

namespace {

constexpr std::uint8_t kLoginOk = 1;
constexpr std::uint8_t kTurnTime = 0x04;  // 8 seconds
constexpr qsizetype kAccountAt = 16;      // the login frame's account, bytes 16..31
constexpr qsizetype kAccountBytes = 16;
constexpr std::uint8_t kOwnSeat = 4;
constexpr qsizetype kRoomFlagsByte = 8;
constexpr std::uint8_t kLocalModelRoom = 1;
constexpr int kLongestReadyWait = 3600;
const char kOwnLevel[] = "\xD0\xC2\xCA\xD6";    // 新手
const char kRobotLevel[] = "\xC8\xB8\xD3\xD1";  // 雀友

struct Robot {
  std::uint8_t seat;
  const char* nickname;  // GBK
  const char* face;
  std::uint8_t sex;
  const char* account;
  const char* area;  // GBK
};
constexpr std::array<Robot, 3> kRobots{{
    {1, "\xB0\xA2\xC7\xBF", "m3", 1, "robot01", "\xB6\xAB"},  // 阿强, 东
    {2, "\xD0\xA1\xC3\xC0", "w2", 0, "robot02", "\xC4\xCF"},  // 小美, 南
    {8, "\xC0\xCF\xCD\xF5", "m7", 1, "robot03", "\xCE\xF7"},  // 老王, 西
}};

testkit::ServerFrame LoginOkFrame(bool localModel) {
  return testkit::ServerFrame(testkit::kLoginCommand)
      .Word(3, kLoginOk)
      .Byte(11, kTurnTime)
      .Byte(kRoomFlagsByte, localModel ? kLocalModelRoom : 0);
}

struct Options {
  bool localModel = false;
  int readyWaitSeconds = 15;
  quint16 port = 47000;
};

std::optional<Options> ParseOptions(const QStringList& args) {
  Options options;
  bool portSeen = false;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args.at(i);
    if (arg == QStringLiteral("--local-model")) {
      options.localModel = true;
      continue;
    }
    bool ok = false;
    if (arg == QStringLiteral("--ready-wait")) {
      options.readyWaitSeconds = ++i < args.size() ? args.at(i).toInt(&ok) : -1;
      if (!ok || options.readyWaitSeconds < 0 || options.readyWaitSeconds > kLongestReadyWait)
        return std::nullopt;
      continue;
    }
    const uint port = arg.toUInt(&ok);
    if (!ok || port > 65535 || portSeen) return std::nullopt;
    options.port = static_cast<quint16>(port);
    portSeen = true;
  }
  return options;
}

// The account as the login frame carries it, up to its first zero byte.
QByteArray LoginAccount(const testkit::ClientFrame& login) {
  QByteArray account = login.bytes.mid(kAccountAt, kAccountBytes);
  const qsizetype end = account.indexOf('\0');
  return end < 0 ? account : account.left(end);
}

testkit::PlayerRecord OwnRecord(const QByteArray& account, std::uint8_t seat) {
  testkit::PlayerRecord record;
  record.seat = seat;
  record.nickname = account;
  record.face = "m1";
  record.sex = 1;
  record.cash = 20000;
  record.level = kOwnLevel;
  record.account = account;
  record.area = "\xB1\xB1";  // 北
  return record;
}

testkit::PlayerRecord RobotRecord(const Robot& robot, std::uint8_t seat) {
  testkit::PlayerRecord record;
  record.seat = seat;
  record.nickname = robot.nickname;
  record.face = robot.face;
  record.sex = robot.sex;
  record.cash = 15000;
  record.level = kRobotLevel;
  record.account = robot.account;
  record.area = robot.area;
  return record;
}

// The own record, the three robots as newcomers, the name batch with the client at seat code 4,
// the line-up's four records.
void SeatTheClient(testkit::FakeServer& server, const QByteArray& account) {
  server.SendFrame(testkit::PlayerRecordFrame(OwnRecord(account, testkit::kOwnRecordSeat)));
  for (const Robot& robot : kRobots)
    server.SendFrame(testkit::PlayerRecordFrame(RobotRecord(robot, 0)));
  server.SendFrame(testkit::SeatNameFrame(kRobots[0].seat, kRobots[0].account));
  server.SendFrame(testkit::SeatNameFrame(kRobots[1].seat, kRobots[1].account));
  server.SendFrame(testkit::SeatNameFrame(kOwnSeat, account));
  server.SendFrame(testkit::SeatNameFrame(kRobots[2].seat, kRobots[2].account));
  server.SendFrame(testkit::PlayerRecordFrame(OwnRecord(account, kOwnSeat)));
  for (const Robot& robot : kRobots)
    server.SendFrame(testkit::PlayerRecordFrame(RobotRecord(robot, robot.seat)));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::optional<Options> options = ParseOptions(app.arguments());
  if (!options) {
    std::fprintf(stderr, "usage: demo_server [--local-model] [--ready-wait SECONDS] [port]\n");
    return 2;
  }
  testkit::FakeServer server;
  if (!server.Listen(options->port)) {
    std::fprintf(stderr, "demo_server: cannot listen on 127.0.0.1:%u\n", unsigned{options->port});
    return 1;
  }
  server.UseRollingToken(0x0101);
  std::printf("demo_server: listening on 127.0.0.1:%u\n", unsigned{server.Port()});
  std::fflush(stdout);
  demo::DemoTable table;
  table.ownSeat = kOwnSeat;
  table.ownOffer = options->localModel ? testkit::kWorkOutTheTurn : testkit::kPass;
  table.readyWaitSeconds = options->readyWaitSeconds;
  table.levels.at(std::countr_zero(kOwnSeat)) = kOwnLevel;
  for (const Robot& robot : kRobots) {
    table.robots.emplace_back(robot.account);
    table.levels.at(std::countr_zero(robot.seat)) = kRobotLevel;
  }
  demo::DemoHands hands(server, std::move(table), demo::TimeScaleFromEnvironment());
  std::size_t answered = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const auto& frames = server.Frames();
    for (; answered < frames.size(); ++answered) {
      const auto& frame = frames[answered].frame;
      std::printf("demo_server: command %u from seat %u\n", unsigned{frame.command},
                  unsigned{frame.seat});
      if (frame.command != testkit::kLoginCommand) continue;
      server.SendFrame(LoginOkFrame(options->localModel));
      SeatTheClient(server, LoginAccount(frame));
      hands.Start(kRobots[1].seat);
    }
    std::fflush(stdout);
  });
  poll.start(20);
  return app.exec();
}
