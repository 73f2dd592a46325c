// The settlement of a table's hand: what the client's settlement text computes from the score
// lines, paid in coins. Every seat's base score is the same. A self-drawn win: each other seat pays
// the base score once, the winner takes three times it. Each kong: owned by the dealer, every other
// seat k pays h x base x P(k) x M; owned by another seat i, the dealer pays h x base x P(i) x M and
// each other seat h x base (h 1 for an exposed or added kong, 2 for a concealed one, 8 for a
// concealed kong of the wild tile; P(k) 2 to the power of the seat's pull level, M 4 when the
// dealer sat, else 2). A seat's command 9 amount is the sum of
// its lines, so the four sum to 0; a drawn hand pays only its kongs.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

#include "testkit/server/frame.h"
#include "testkit/table/win_rule.h"

namespace testkit {

inline constexpr std::uint32_t kTableBaseScore = 10;

struct KongRecord {
  std::uint8_t seat = 0;
  std::uint8_t op = 0;  // 16 exposed, 32 concealed, 64 added
  std::uint8_t tile = 0;
};

struct HandResult {
  std::uint8_t winner = 0;  // 0: a drawn hand
  WinFeatures features{};
  bool afterOwnKong = false;
  std::array<std::int64_t, 4> coins{};  // by seat index (seat code 1, 2, 4, 8)
  std::uint8_t nextDealer = 0;
};

// The dealer-raise levels by seat index: 0 none, 1 拉庄, 2 再拉一下, 3 坐庄.
using PullLevels = std::array<int, 4>;
inline constexpr int kSat = 3;

struct SettlementInput {
  std::uint8_t dealer = 0;
  std::uint8_t wild = 0;
  std::vector<KongRecord> kongs{};
  std::array<QByteArray, 4> levels{};  // GBK, by seat index
  PullLevels pulls{};
};

// Fills the coins and the next dealer (the dealer again when it won or nobody did, else its next
// seat).
void Settle(const SettlementInput& input, HandResult& result);
// Command 9 for each seat, then command 17 for each seat.
std::vector<ServerFrame> SettlementFrames(const SettlementInput& input, const HandResult& result);

}  // namespace testkit
