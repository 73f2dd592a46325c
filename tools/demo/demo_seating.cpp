#include "tools/demo/demo_seating.h"

#include <bit>

#include "testkit/server/seating_frames.h"

namespace demo {
namespace {

constexpr std::uint8_t kLoginOk = 1;
constexpr std::uint8_t kTurnTime = 0x04;  // 8 seconds
constexpr qsizetype kAccountAt = 16;      // the login frame's account, bytes 16..31
constexpr qsizetype kAccountBytes = 16;
constexpr qsizetype kRoomFlagsByte = 8;
constexpr std::uint8_t kLocalModelRoom = 1;
const char kOwnLevel[] = "\xD0\xC2\xCA\xD6";    // 新手
const char kRobotLevel[] = "\xC8\xB8\xD3\xD1";  // 雀友

std::size_t IndexOf(std::uint8_t seat) { return static_cast<std::size_t>(std::countr_zero(seat)); }

testkit::ServerFrame LoginOkFrame(bool localModel) {
  return testkit::ServerFrame(testkit::kLoginCommand)
      .Word(3, kLoginOk)
      .Byte(11, kTurnTime)
      .Byte(kRoomFlagsByte, localModel ? kLocalModelRoom : 0);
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

}  // namespace

const std::array<Robot, 3> kRobots{{
    {1, "\xB0\xA2\xC7\xBF", "m3", 1, "robot01", "\xB6\xAB"},  // 阿强, 东
    {2, "\xD0\xA1\xC3\xC0", "w2", 0, "robot02", "\xC4\xCF"},  // 小美, 南
    {8, "\xC0\xCF\xCD\xF5", "m7", 1, "robot03", "\xCE\xF7"},  // 老王, 西
}};

std::array<QByteArray, 4> LevelTitles() {
  std::array<QByteArray, 4> titles;
  titles.fill(kRobotLevel);
  titles[IndexOf(kOwnSeat)] = kOwnLevel;
  return titles;
}

std::array<QByteArray, 4> Nicknames(const QByteArray& account) {
  std::array<QByteArray, 4> names;
  names[IndexOf(kOwnSeat)] = account;
  for (const Robot& robot : kRobots) names[IndexOf(robot.seat)] = robot.nickname;
  return names;
}

std::vector<testkit::ServerFrame> SeatingFrames(const QByteArray& account, bool localModel) {
  std::vector<testkit::ServerFrame> frames{
      LoginOkFrame(localModel),
      testkit::PlayerRecordFrame(OwnRecord(account, testkit::kOwnRecordSeat))};
  for (const Robot& robot : kRobots)
    frames.push_back(testkit::PlayerRecordFrame(RobotRecord(robot, 0)));
  frames.push_back(testkit::SeatNameFrame(kRobots[0].seat, kRobots[0].account));
  frames.push_back(testkit::SeatNameFrame(kRobots[1].seat, kRobots[1].account));
  frames.push_back(testkit::SeatNameFrame(kOwnSeat, account));
  frames.push_back(testkit::SeatNameFrame(kRobots[2].seat, kRobots[2].account));
  frames.push_back(testkit::PlayerRecordFrame(OwnRecord(account, kOwnSeat)));
  for (const Robot& robot : kRobots)
    frames.push_back(testkit::PlayerRecordFrame(RobotRecord(robot, robot.seat)));
  return frames;
}

QByteArray LoginAccount(const testkit::ClientFrame& login) {
  QByteArray account = login.bytes.mid(kAccountAt, kAccountBytes);
  const qsizetype end = account.indexOf('\0');
  return end < 0 ? account : account.left(end);
}

}  // namespace demo
