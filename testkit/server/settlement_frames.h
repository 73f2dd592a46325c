// The server's frames that settle a hand: a seat's coins (command 9) and a seat's score line
// (command 17), one frame per seat each. Seat codes are 1, 2, 4, 8 in byte 6; every field not set
// is zero bytes; texts are the bytes the frame carries (GBK), cut to their fields.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

#include "testkit/server/commands.h"
#include "testkit/server/frame.h"

namespace testkit {

// One seat's coins of the hand.
struct SettleLine {
  std::uint8_t seat = 0;    // 6
  std::int64_t amount = 0;  // 16..23: two's complement, least significant byte first
  bool keepSign = true;     // 11, value(1): 1; false writes 0 (the client negates the amount)
  std::uint8_t capped = 0;  // 25: not 0, the result was capped (封顶)
};

ServerFrame SettleFrame(const SettleLine& line);

// One item of the score line: its number (1..16 name a column) and its value byte.
struct ScoreItem {
  std::uint8_t number = 0;
  std::uint8_t value = 0;
};

// One seat's score line.
struct ScoreLine {
  std::uint8_t seat = 0;                    // 6
  bool zhaHu = false;                       // 8, 9: 1 and 8, bytes 16..255 carry the false win
  std::uint64_t scoreMagnitude = 0;         // 16..23: least significant byte first
  bool scoreNegative = false;               // 130: 0 when set, else 1
  QByteArray level;                         // 24..39: GBK, two bytes a character
  std::array<std::uint8_t, 4> kongFlags{};  // 40..43
  std::uint16_t huAmount = 0;               // 86..87: big-endian
  std::uint16_t secondAmount = 0;           // 88..89: big-endian
  std::uint32_t baseScore = 0;              // 90..93: big-endian (the 16-bit base is 92..93)
  std::array<std::uint8_t, 4> huTerms{};    // 94..97
  // Pair p = 0..15 at 101 + 2p and 102 + 2p. The fifteenth pair's value byte is byte 130,
  // which scoreNegative writes last.
  std::array<ScoreItem, 16> items{};
  QByteArray winText;  // 235..255: GBK
};

ServerFrame ScoreSheetFrame(const ScoreLine& line);

}  // namespace testkit
