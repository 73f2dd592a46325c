// The demo table's players and the frames that seat the client among them: LoginOk (byte 8 bit 0
// in the room with the client's hand model, byte 9 0: no boss key for time-outs, byte 11 the turn
// time), the own record (seat 15), the three robots as newcomers (seat 0), the name batch with the
// client at seat code 4 and the line-up's four records.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

#include "testkit/server/frame.h"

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

// Every seat's level title (GBK) and nickname by seat index (0 for seat code 1, 1 for 2, ...).
std::array<QByteArray, 4> LevelTitles();
std::array<QByteArray, 4> Nicknames(const QByteArray& account);

std::vector<testkit::ServerFrame> SeatingFrames(const QByteArray& account, bool localModel);

// The account as the login frame carries it, up to its first zero byte.
QByteArray LoginAccount(const testkit::ClientFrame& login);

}  // namespace demo
