/*
 * Reckons a finished hand in coins and turns the result into frames. Settle reads the winner
 * already in the result, pays the win and the kongs as transfers between seats, and picks the next
 * dealer. SettlementFrames takes its amounts from those coins for both kinds of frame, so Settle
 * must have run on the same result before it.
 */
#include "testkit/table/table_settlement.h"

#include <bit>

#include "testkit/server/hand_script.h"
#include "testkit/server/operation_frames.h"
#include "testkit/server/settlement_frames.h"

namespace testkit {
namespace {

constexpr std::array<std::uint8_t, 4> kSeats{1, 2, 4, 8};
constexpr std::int64_t kBase = kTableBaseScore;
constexpr std::uint16_t kWinnerHu = 3;  // one for each payer
constexpr std::uint16_t kPayerHu = 1;
constexpr std::uint8_t kHuItem = 2;                // its value 1: the hu amount is won, 0: paid
constexpr std::uint8_t kUnitItem = 14;             // its value 1: 金币
constexpr char kWinText[] = "\xBA\xFA\xC5\xC6";    // 胡牌
constexpr char kDrawnText[] = "\xC1\xF7\xBE\xD6";  // 流局

std::size_t IndexOf(std::uint8_t seat) { return static_cast<std::size_t>(std::countr_zero(seat)); }

// The operation is tested first, so an exposed or added kong of the wild tile still counts 1.
std::int64_t KongFactor(const KongRecord& kong, std::uint8_t wild) {
  if (kong.op != kConcealedKong) return 1;
  return kong.tile == wild ? 8 : 2;
}

std::int64_t PullFactor(const SettlementInput& input, std::uint8_t seat) {
  // Levels 0 to 3 give 1, 2, 4 and 8.
  return std::int64_t{1} << input.pulls[IndexOf(seat)];
}

std::int64_t SitFactor(const SettlementInput& input) {
  return input.pulls[IndexOf(input.dealer)] == kSat ? 4 : 2;
}

// Each amount leaves one seat and enters another, so the sum of the four stays the same. When the
// dealer did not sit, an exposed kong by another seat at pull level 2 costs the dealer 10 x 4 x 2
// = 80 and the other two payers 10 each, so its owner gains 100.
void PayKong(const KongRecord& kong, const SettlementInput& input, HandResult& result) {
  const std::int64_t h = KongFactor(kong, input.wild);
  const std::int64_t m = SitFactor(input);
  for (const std::uint8_t payer : kSeats) {
    if (payer == kong.seat) continue;
    std::int64_t amount = h * kBase;
    if (kong.seat == input.dealer) amount *= PullFactor(input, payer) * m;
    if (payer == input.dealer) amount *= PullFactor(input, kong.seat) * m;
    result.coins[IndexOf(payer)] -= amount;
    result.coins[IndexOf(kong.seat)] += amount;
  }
}

// The win terms' bytes as the settlement text reads them.
std::array<std::uint8_t, 4> HuTerms(const HandResult& result, std::uint8_t dealer) {
  const WinFeatures& f = result.features;
  std::array<std::uint8_t, 4> terms{};
  // A first-turn win stands alone: the other terms are left out even when their features hold.
  if (f.firstTurn) {
    terms[0] = result.winner == dealer ? 0x20 : 0x10;  // 天胡, 地胡
    return terms;
  }
  if (result.afterOwnKong) terms[0] = 0x01;  // 杠开
  if (f.noWild) terms[1] |= 0x10;            // 素的
  if (f.dragonOfWildSuit) terms[1] |= 0x01;  // 本混
  if (f.hunDiao) terms[2] |= 0x10;           // 混吊
  if (f.dragon) terms[2] |= 0x01;            // 龙
  if (f.zhuoWu) terms[3] |= 0x10;            // 捉五
  return terms;
}

ScoreLine LineOf(std::uint8_t seat, const SettlementInput& input, const HandResult& result) {
  // In a drawn hand the winner is 0, which matches no seat, so no line counts as won.
  const bool won = seat == result.winner;
  const std::int64_t coins = result.coins[IndexOf(seat)];
  ScoreLine line{
      .seat = seat,
      .scoreMagnitude = static_cast<std::uint64_t>(coins < 0 ? -coins : coins),
      .scoreNegative = coins < 0,
      .level = input.levels[IndexOf(seat)],
      .huAmount = static_cast<std::uint16_t>(result.winner == 0 ? 0 : (won ? kWinnerHu : kPayerHu)),
      .baseScore = kTableBaseScore,
      .winText = result.winner == 0 ? kDrawnText : kWinText};
  line.items[0] = {kHuItem, static_cast<std::uint8_t>(won ? 1 : 0)};
  line.items[1] = {kUnitItem, 1};
  if (won) line.huTerms = HuTerms(result, input.dealer);
  std::size_t flag = 0;
  // The flags fill from the front, and the size test keeps the index inside the array.
  for (const KongRecord& kong : input.kongs) {
    if (kong.seat == seat && kong.op == kExposedKong && flag < line.kongFlags.size())
      line.kongFlags[flag++] = 1;
  }
  return line;
}

}  // namespace

void Settle(const SettlementInput& input, HandResult& result) {
  // The payments below add to what is there, so old coins must be cleared first.
  result.coins = {};
  if (result.winner != 0) {
    for (const std::uint8_t seat : kSeats) {
      // The winner gets 30 and the others lose 10 each, which sums to 0.
      const std::int64_t paid = kBase * (seat == result.winner ? kWinnerHu : -kPayerHu);
      result.coins[IndexOf(seat)] += paid;
    }
  }
  for (const KongRecord& kong : input.kongs) PayKong(kong, input, result);
  const bool dealerStays = result.winner == 0 || result.winner == input.dealer;
  result.nextDealer = dealerStays ? input.dealer : NextSeat(input.dealer);
}

std::vector<ServerFrame> SettlementFrames(const SettlementInput& input, const HandResult& result) {
  std::vector<ServerFrame> frames;
  for (const std::uint8_t seat : kSeats)
    frames.push_back(SettleFrame({.seat = seat, .amount = result.coins[IndexOf(seat)]}));
  for (const std::uint8_t seat : kSeats)
    frames.push_back(ScoreSheetFrame(LineOf(seat, input, result)));
  return frames;
}

}  // namespace testkit
