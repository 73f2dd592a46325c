/*
 * Chooses among the moves the table offers by a fixed order of preference, judging tiles by how
 * many of each kind the hand holds. Choose tries a win, then kongs, peng and chi, and ends with a
 * pass on a claim or a discard on a turn. Discard and Chatter draw from the same random sequence,
 * so a call to Chatter changes how later ties are broken.
 */
#include "testkit/table/robot.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <vector>

#include "testkit/server/chat_frames.h"
#include "testkit/table/tiles.h"

namespace testkit {
namespace {

constexpr int kPhraseOdds = 12;
constexpr std::uint64_t kRobotSeedStep = 0x9E3779B97F4A7C15ULL;
constexpr int kVariants = 3;

using Counts = std::array<int, kKinds>;

Counts CountsOf(const std::vector<std::uint8_t>& tiles) {
  Counts counts{};
  for (const std::uint8_t tile : tiles) ++counts.at(static_cast<std::size_t>(KindOf(tile)));
  return counts;
}

int Present(const Counts& counts, int kind, int step) {
  const int rank = RankOf(kind) + step;
  // The rank check keeps a step from running into another suit: rank 9 has no neighbour above it.
  if (!InSuit(kind) || rank < 1 || rank > 9) return 0;
  return counts[static_cast<std::size_t>(kind + step)] > 0 ? 1 : 0;
}

// How well the tile goes with the rest: copies count most, then neighbours, then those two apart.
int Connection(const Counts& counts, int kind) {
  // With 3, 3, 4 of a suit in hand, a 3 scores 4 + 2 = 6 and the 4 scores 2; a lone tile scores 0.
  return 4 * (counts[static_cast<std::size_t>(kind)] - 1) +
         2 * (Present(counts, kind, -1) + Present(counts, kind, 1)) + Present(counts, kind, -2) +
         Present(counts, kind, 2);
}

// The result points into `options` and is valid only as long as that vector lives.
const Action* Find(const std::vector<Action>& options, Move move) {
  const auto found = std::find_if(options.begin(), options.end(),
                                  [move](const Action& a) { return a.move == move; });
  return found == options.end() ? nullptr : &*found;
}

// A chi whose two hand tiles are single and have no other neighbour in the hand.
bool WorthAChi(const Counts& counts, std::uint8_t low, std::uint8_t taken) {
  for (std::uint8_t k = 0; k < 3; ++k) {
    const auto tile = static_cast<std::uint8_t>(low + k);
    if (tile == taken) continue;
    const int kind = KindOf(tile);
    if (counts[static_cast<std::size_t>(kind)] != 1) return false;
  }
  return true;
}

}  // namespace

// Unsigned arithmetic wraps for large table seeds, and seats 1, 2, 4 and 8 still get four
// different seeds.
std::uint64_t RobotSeed(std::uint64_t tableSeed, std::uint8_t seat) {
  return tableSeed + kRobotSeedStep * seat;
}

Action Robot::Choose(const Table& table, std::uint8_t seat) {
  const std::vector<Action> options = table.Options(seat);
  if (options.empty()) throw std::logic_error("the robot has no move to make");
  for (const Move move : {Move::Win, Move::ExposedKong, Move::ConcealedKong, Move::AddedKong}) {
    if (const Action* action = Find(options, move)) return *action;
  }
  const Counts counts = CountsOf(table.Hand(seat).concealed);
  // Exactly two copies: a triplet is not broken up for a peng when no kong was offered.
  if (const Action* peng = Find(options, Move::Peng);
      peng && counts[static_cast<std::size_t>(KindOf(peng->tile))] == 2)
    return *peng;
  if (table.CurrentPhase() == Table::Phase::Claims) {
    for (const Action& action : options) {
      if (action.move != Move::Chi) continue;
      if (WorthAChi(counts, action.tile, table.Discarded())) return action;
    }
    return {Move::Pass};
  }
  return Discard(table, seat);
}

Action Robot::Discard(const Table& table, std::uint8_t seat) {
  const std::vector<std::uint8_t>& concealed = table.Hand(seat).concealed;
  const Counts counts = CountsOf(concealed);
  std::vector<std::uint8_t> least;
  int lowest = std::numeric_limits<int>::max();
  for (const std::uint8_t tile : concealed) {
    const bool wild = tile == table.Wild() || tile == table.TurnedTile();
    // One below the starting value of `lowest`, so a hand of nothing but wild tiles still yields a
    // discard.
    const int connection =
        wild ? std::numeric_limits<int>::max() - 1 : Connection(counts, KindOf(tile));
    if (connection < lowest) {
      lowest = connection;
      least.clear();
    }
    // Each tile value enters once, so a pair is no likelier to be picked than a single tile.
    if (connection == lowest && std::find(least.begin(), least.end(), tile) == least.end())
      least.push_back(tile);
  }
  return {Move::Discard,
          least.at(static_cast<std::size_t>(rng_.Below(static_cast<int>(least.size()))))};
}

std::optional<Robot::Phrase> Robot::Chatter() {
  if (rng_.Below(kPhraseOdds) != 0) return std::nullopt;
  const int code = 1 + rng_.Below(kQuickPhrases);
  return Phrase{code, rng_.Below(kVariants)};
}

}  // namespace testkit
