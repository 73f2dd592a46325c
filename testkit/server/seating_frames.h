// Server frames that fill a table: the player record (command 20), the seat name (command 3) and
// the ready mark (command 23), for tests and the demo server. Texts are given as the bytes the
// frame carries (GBK in the nickname, two bytes per character in location, level and area, one byte
// per character elsewhere); each is cut to its field, so no field spills into the next.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "testkit/server/commands.h"
#include "testkit/server/frame.h"

namespace testkit {

// The seat of the record that describes the client itself.
inline constexpr std::uint8_t kOwnRecordSeat = 15;

// One player; every field not set is zero bytes. The byte ranges are in the comments.
struct PlayerRecord {
  std::uint8_t seat = 0;     // 6: seat code 1, 2, 4 or 8; kOwnRecordSeat; 0 a player not seated yet
  QByteArray nickname;       // 16..47
  QByteArray face;           // 48..63: "m1".."m10", "w1".."w10"
  std::uint8_t sex = 0;      // 64: 0 female, 1 male
  QByteArray location;       // 72..79
  std::uint64_t points = 0;  // 80..87
  std::uint64_t credit = 0;  // 88..95
  std::uint64_t cash = 0;    // 96..103: the coins
  QByteArray level;          // 112..127
  std::uint32_t logins = 0;  // 152..155
  std::uint32_t drops = 0;   // 156..159
  std::uint32_t wins = 0;    // 160..163
  std::uint32_t losses = 0;  // 164..167
  QByteArray account;        // 168..183
  QByteArray area;           // 184..207
  bool ready = false;        // 208: 1 when set
  QByteArray dialect;        // 210..217
  QByteArray voiceSet;       // 218..225
  std::uint64_t id = 0;      // 226..233
  std::uint32_t wealth = 0;  // 234..237: the wealth-multiple rule, 0 off
  bool diceDouble = false;   // 238: 1 when set
  bool noProps = false;      // 255: 1 when set
};

ServerFrame PlayerRecordFrame(const PlayerRecord& record);

// The account at the server seat `seat` (bytes 16..31).
ServerFrame SeatNameFrame(std::uint8_t seat, const QByteArray& account);

// A player pressed Ready: the account in bytes 16..31, `ready` in the low byte of word 3 (1 ready).
ServerFrame ReadyMarkFrame(const QByteArray& account, std::uint8_t ready = 1);

}  // namespace testkit
