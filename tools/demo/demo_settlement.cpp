// The demo table's settlement.
#include "tools/demo/demo_settlement.h"

#include <bit>

#include "testkit/server/settlement_frames.h"

namespace demo {

namespace {

// Each seat code is a single bit, so its trailing zero count is the seat's index: 1, 2, 4, 8 give
// 0 to 3. This order is also the order of the frames and of the printed text.
constexpr std::array<std::uint8_t, 4> kSeats{1, 2, 4, 8};
constexpr std::int64_t kPayment = 100;  // the coins each other seat pays the winner
constexpr std::int64_t kPayers = 3;
constexpr std::uint32_t kBaseScore = 10;
constexpr std::uint16_t kWinnerHu = 3;  // one for each payer
constexpr std::uint16_t kPayerHu = 1;
constexpr std::uint8_t kHuItem = 2;              // its value 1: the hu amount is won, 0: paid
constexpr std::uint8_t kUnitItem = 14;           // its value 1: 金币
constexpr char kWinText[] = "\xBA\xFA\xC5\xC6";  // 胡牌

// Nothing changes hands without a win.
std::int64_t Coins(std::uint8_t seat, std::uint8_t winner) {
  // No seat has code 0, so without this check a hand nobody won would charge all four seats 100.
  if (winner == 0) return 0;
  return seat == winner ? kPayers * kPayment : -kPayment;
}

}  // namespace

// `winner` is 0 or one of the seat codes. The winner's 300 is the three payments of 100, so the
// coins sum to zero. All coin frames come before the first score sheet.
std::vector<testkit::ServerFrame> SettlementFrames(std::uint8_t winner, const Levels& levels) {
  std::vector<testkit::ServerFrame> frames;
  for (const std::uint8_t seat : kSeats)
    frames.push_back(testkit::SettleFrame({.seat = seat, .amount = Coins(seat, winner)}));
  for (const std::uint8_t seat : kSeats) {
    const bool won = seat == winner;
    const std::int64_t coins = Coins(seat, winner);
    // The sheet takes the size and the sign apart: a payer's -100 goes in as 100 with
    // `scoreNegative` set.
    testkit::ScoreLine line{
        .seat = seat,
        .scoreMagnitude = static_cast<std::uint64_t>(coins < 0 ? -coins : coins),
        .scoreNegative = coins < 0,
        .level = levels.at(static_cast<std::size_t>(std::countr_zero(seat))),
        .huAmount = won ? kWinnerHu : kPayerHu,
        .baseScore = kBaseScore,
        .winText = kWinText};
    line.items[0] = {kHuItem, static_cast<std::uint8_t>(won ? 1 : 0)};
    line.items[1] = {kUnitItem, 1};
    frames.push_back(testkit::ScoreSheetFrame(line));
  }
  return frames;
}

std::string SettlementText(std::uint8_t winner) {
  std::string text;
  for (const std::uint8_t seat : kSeats) {
    const std::int64_t coins = Coins(seat, winner);
    if (!text.empty()) text += ", ";
    // std::to_string writes the minus itself, so only a gain needs its sign added. Winner 2 gives
    // "seat 1 -100, seat 2 +300, seat 4 -100, seat 8 -100".
    text += "seat " + std::to_string(seat) + " " + (coins > 0 ? "+" : "") + std::to_string(coins);
  }
  return text;
}

}  // namespace demo
