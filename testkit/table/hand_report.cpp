/*
 * Formats a hand's result and a single move as text, matching the coins at index i with the seat
 * code at index i.
 */
#include "testkit/table/hand_report.h"

#include <array>
#include <cstdio>

namespace testkit {
namespace {

constexpr std::array<std::uint8_t, 4> kSeats{1, 2, 4, 8};

}  // namespace

std::string SettledLine(int hand, const HandResult& result) {
  std::string text =
      "hand " + std::to_string(hand) + " settled, " +
      (result.winner == 0 ? std::string("drawn") : "winner seat " + std::to_string(result.winner)) +
      ": ";
  for (std::size_t i = 0; i < kSeats.size(); ++i) {
    const std::int64_t coins = result.coins.at(i);
    if (i > 0) text += ", ";
    // A negative number brings its own sign, so the plus is added for gains and for zero, which
    // reads "+0".
    text += "seat " + std::to_string(kSeats.at(i)) + " " + (coins >= 0 ? "+" : "") +
            std::to_string(coins);
  }
  return text;
}

std::string MoveText(const Action& action) {
  // Indexed by the numeric value of Move, so the order here must follow that enum.
  static const char* const kMoves[] = {"discard", "win", "concealed kong", "added kong",
                                       "pass",    "chi", "peng",           "exposed kong"};
  char tile[8];
  std::snprintf(tile, sizeof tile, "0x%02X", unsigned{action.tile});
  return std::string(kMoves[static_cast<int>(action.move)]) + " " + tile;
}

}  // namespace testkit
