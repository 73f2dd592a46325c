// The demo table's players and the frames that seat the client among them: LoginOk, the own record
// (seat 15), the three robots as newcomers (seat 0), the name batch with the client at seat code 4
// and the line-up's four records. The people's table has a robot for every seat.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

#include "testkit/server/frame.h"
#include "testkit/table/line_up.h"

namespace demo {

inline constexpr std::uint8_t kOwnSeat = 4;

struct Robot {
  std::uint8_t seat;
  const char* nickname;  // GBK
  const char* face;
  std::uint8_t sex;
  const char* account;
  const char* area;  // GBK
};
extern const std::array<Robot, 3> kRobots;

// A person's record under the account, and a robot's.
testkit::PlayerRecord OwnRecord(const QByteArray& account);
testkit::PlayerRecord RobotRecord(const Robot& robot);
// The people's table's robots by seat index: the demo's three and one for seat code 4.
testkit::LineUp RobotLineUp();

// Every seat's level title (GBK) and nickname by seat index (0 for seat code 1, 1 for 2, ...).
std::array<QByteArray, 4> LevelTitles();
std::array<QByteArray, 4> Nicknames(const QByteArray& account);

std::vector<testkit::ServerFrame> SeatingFrames(const QByteArray& account, bool localModel);

}  // namespace demo
