/*
 * Turns fixed robot data and the client's account into player records, level titles, nicknames and
 * the frames sent at login. The tables are filled through one seat-to-index mapping, so a seat has
 * the same position in each of them. The robot list leaves the client's seat free; the people's
 * line-up fills it with a fourth robot.
 */
#include "tools/demo/demo_seating.h"

#include <bit>

#include "testkit/table/line_up.h"

namespace demo {
namespace {

const char kOwnLevel[] = "\xD0\xC2\xCA\xD6";    // 新手
const char kRobotLevel[] = "\xC8\xB8\xD3\xD1";  // 雀友

// Needs a code with one bit set: 4 gives index 2, while 0 would give 8, past the four seats.
std::size_t IndexOf(std::uint8_t seat) { return static_cast<std::size_t>(std::countr_zero(seat)); }

}  // namespace

// The account doubles as the nickname; an empty one, as the people's table passes, leaves both
// blank.
testkit::PlayerRecord OwnRecord(const QByteArray& account) {
  testkit::PlayerRecord record;
  record.nickname = account;
  record.face = "m1";
  record.sex = 1;
  record.cash = 20000;
  record.level = kOwnLevel;
  record.account = account;
  record.area = "\xB1\xBE\xB5\xD8";  // 本地
  return record;
}

testkit::PlayerRecord RobotRecord(const Robot& robot) {
  testkit::PlayerRecord record;
  record.nickname = robot.nickname;
  record.face = robot.face;
  record.sex = robot.sex;
  record.cash = 15000;
  record.level = kRobotLevel;
  record.account = robot.account;
  record.area = robot.area;
  return record;
}

const std::array<Robot, 3> kRobots{{
    {1, "\xB0\xA2\xC7\xBF", "m3", 1, "robot01", "\xC9\xCF\xBA\xA3"},  // 阿强, 上海
    {2, "\xD0\xA1\xC3\xC0", "w2", 0, "robot02", "\xB3\xC9\xB6\xBC"},  // 小美, 成都
    {8, "\xC0\xCF\xCD\xF5", "m7", 1, "robot03", "\xB9\xE3\xD6\xDD"},  // 老王, 广州
}};

testkit::LineUp RobotLineUp() {
  static const Robot kStandIn{4, "\xD0\xA1\xC0\xEE", "m5",
                              1, "robot04",          "\xBA\xBC\xD6\xDD"};  // 小李, 杭州
  testkit::LineUp robots;
  robots[IndexOf(kStandIn.seat)] = RobotRecord(kStandIn);
  for (const Robot& robot : kRobots) robots[IndexOf(robot.seat)] = RobotRecord(robot);
  return robots;
}

std::array<QByteArray, 4> LevelTitles() {
  std::array<QByteArray, 4> titles;
  // The fill covers the own seat too, so the own title has to be written after it.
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
  testkit::LineUp players;
  players[IndexOf(kOwnSeat)] = OwnRecord(account);
  for (const Robot& robot : kRobots) players[IndexOf(robot.seat)] = RobotRecord(robot);
  std::vector<testkit::ServerFrame> frames{testkit::LoginOkFrame(localModel)};
  // The qualifier picks the testkit's function; this one has the same name.
  for (const testkit::ServerFrame& frame : testkit::SeatingFrames(players, kOwnSeat))
    frames.push_back(frame);
  return frames;
}

}  // namespace demo
