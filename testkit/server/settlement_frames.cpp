/*
 * Builds the two frames that settle a hand, the coins and the score line. Byte order differs by
 * field: the 64-bit amounts go least significant byte first, while the score line's smaller
 * amounts go through BigEndian. ScoreSheetFrame also depends on its write order, because two of
 * its fields share a byte.
 */
#include "testkit/server/settlement_frames.h"

namespace testkit {
namespace {

constexpr qsizetype kAmount = 16;
constexpr qsizetype kCapped = 25;
constexpr qsizetype kZhaHuMarker = 8;
constexpr qsizetype kScoreMagnitude = 16;
constexpr qsizetype kLevel = 24;
constexpr qsizetype kLevelBytes = 16;
constexpr qsizetype kKongFlags = 40;
constexpr qsizetype kHuAmount = 86;
constexpr qsizetype kSecondAmount = 88;
constexpr qsizetype kBaseScore = 90;
constexpr qsizetype kHuTerms = 94;
constexpr qsizetype kItems = 101;
constexpr qsizetype kScoreSign = 130;
constexpr qsizetype kWinText = 235;
constexpr qsizetype kWinTextBytes = 21;

void BigEndian(ServerFrame& frame, qsizetype first, std::uint32_t value, int size) {
  // The highest byte goes first: with size 2, 0x0102 shifts by 8 and writes 1, then by 0 and
  // writes 2.
  for (int k = 0; k < size; ++k)
    frame.Byte(first + k, static_cast<std::uint8_t>(value >> (8 * (size - 1 - k))));
}

}  // namespace

ServerFrame SettleFrame(const SettleLine& line) {
  ServerFrame frame(kSettleCommand);
  frame.Seat(line.seat).Word(1, line.keepSign ? 1 : 0);
  // The cast keeps the two's complement bits, so an amount of -1 fills bytes 16..23 with 0xFF.
  frame.Uint64LE(kAmount, static_cast<std::uint64_t>(line.amount)).Byte(kCapped, line.capped);
  return frame;
}

ServerFrame ScoreSheetFrame(const ScoreLine& line) {
  ServerFrame frame(kScoreSheetCommand);
  frame.Seat(line.seat);
  if (line.zhaHu) frame.Byte(kZhaHuMarker, 1).Byte(kZhaHuMarker + 1, 8);
  frame.Uint64LE(kScoreMagnitude, line.scoreMagnitude);
  frame.Bytes(kLevel, line.level.left(kLevelBytes));
  for (qsizetype k = 0; k < 4; ++k) {
    frame.Byte(kKongFlags + k, line.kongFlags[static_cast<std::size_t>(k)]);
    frame.Byte(kHuTerms + k, line.huTerms[static_cast<std::size_t>(k)]);
  }
  BigEndian(frame, kHuAmount, line.huAmount, 2);
  BigEndian(frame, kSecondAmount, line.secondAmount, 2);
  BigEndian(frame, kBaseScore, line.baseScore, 4);
  for (std::size_t p = 0; p < line.items.size(); ++p) {
    const qsizetype at = kItems + 2 * static_cast<qsizetype>(p);
    frame.Byte(at, line.items[p].number).Byte(at + 1, line.items[p].value);
  }
  // This must follow the items loop: pair p = 14 has its number at 101 + 28 = 129 and its value at
  // 130, the sign's byte. Written earlier, the sign would be overwritten by that value, even when
  // it is 0.
  frame.Byte(kScoreSign, line.scoreNegative ? 0 : 1);
  frame.Bytes(kWinText, line.winText.left(kWinTextBytes));
  return frame;
}

}  // namespace testkit
