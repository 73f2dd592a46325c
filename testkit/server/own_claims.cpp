/*
 * Works out which melds the own seat may claim and matches the client's answer against them.
 * DiscardClaims or TurnKongs builds the list from the hand, OfferMask folds it into the offer's
 * bits, and ClaimOf finds the entry a reply names. The same list must serve for both the offer and
 * the reply, since ClaimOf accepts only what is in it.
 */
#include "testkit/server/own_claims.h"

#include <algorithm>

#include "testkit/server/operation_frames.h"
#include "testkit/server/play_frames.h"

namespace testkit {

namespace {

constexpr int kCopies = 4;

int Count(const std::vector<std::uint8_t>& hand, std::uint8_t tile) {
  return static_cast<int>(std::count(hand.begin(), hand.end(), tile));
}

bool IsSuited(std::uint8_t tile) {
  const std::uint8_t suit = tile & 0xF0;
  const std::uint8_t rank = tile & 0x0F;
  return (suit == 0x20 || suit == 0x40 || suit == 0x80) && rank >= 1 && rank <= 9;
}

OwnMeld Triple(std::uint8_t op, std::uint8_t tile, int taken) {
  return {op, {tile, tile, tile}, std::vector<std::uint8_t>(static_cast<std::size_t>(taken), tile)};
}

// The runs with the discard, as rank offsets of the two hand tiles.
constexpr std::array<std::array<int, 2>, 3> kRuns{{{-2, -1}, {-1, 1}, {1, 2}}};

void AddChis(std::vector<OwnMeld>& claims, const std::vector<std::uint8_t>& hand,
             std::uint8_t discard) {
  if (!IsSuited(discard)) return;
  const int rank = discard & 0x0F;
  for (const auto& run : kRuns) {
    // The offsets ascend, so checking the lower one against 1 and the upper one against 9 is
    // enough. Discard 0x41 keeps only the run 0x42, 0x43; discard 0x49 keeps only 0x47, 0x48.
    // Without this check the sum could leave the suit's ranks.
    if (rank + run[0] < 1 || rank + run[1] > 9) continue;
    const auto first = static_cast<std::uint8_t>(discard + run[0]);
    const auto second = static_cast<std::uint8_t>(discard + run[1]);
    if (Count(hand, first) > 0 && Count(hand, second) > 0)
      claims.push_back({kChi, {first, second, discard}, {first, second}});
  }
}

}  // namespace

std::vector<OwnMeld> DiscardClaims(const std::vector<std::uint8_t>& hand, std::uint8_t discard,
                                   bool chi) {
  std::vector<OwnMeld> claims;
  const int held = Count(hand, discard);
  // Three held copies also satisfy the peng test, so such a hand gets both claims, the kong first.
  if (held >= 3) claims.push_back(Triple(kExposedKong, discard, 3));
  if (held >= 2) claims.push_back(Triple(kPeng, discard, 2));
  if (chi) AddChis(claims, hand, discard);
  return claims;
}

std::vector<OwnMeld> TurnKongs(const std::vector<std::uint8_t>& hand,
                               const std::vector<std::uint8_t>& pengs) {
  std::vector<OwnMeld> kongs;
  std::vector<std::uint8_t> kinds = hand;
  std::sort(kinds.begin(), kinds.end());
  // Reducing the sorted copy to distinct tiles tests each kind once; otherwise four copies would
  // add the same kong four times. The concealed kongs therefore come out in ascending tile code.
  kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
  for (const std::uint8_t kind : kinds)
    if (Count(hand, kind) >= kCopies) kongs.push_back(Triple(kConcealedKong, kind, kCopies));
  for (const std::uint8_t peng : pengs)
    if (Count(hand, peng) > 0) kongs.push_back({kAddedKong, {0, 0, peng}, {peng}});
  return kongs;
}

std::uint8_t OfferMask(const std::vector<OwnMeld>& claims) {
  // Starting from the pass bit makes an empty list give 1. Several chis share one bit, so two chis
  // and a peng give 1 | 4 | 8 = 13.
  std::uint8_t mask = kPass;
  for (const OwnMeld& claim : claims) mask |= claim.op;
  return mask;
}

std::optional<OwnMeld> ClaimOf(const std::vector<OwnMeld>& claims, const ClientFrame& reply) {
  if (reply.command != kOperateCommand) return std::nullopt;
  // Keeping the low byte strips the laid-out tag, so 0x2041 compares as 0x41.
  const auto low = [&](int i) { return static_cast<std::uint8_t>(reply.words.at(i) & 0xFF); };
  const std::array<std::uint8_t, 3> tiles{low(1), low(2), low(3)};
  // Both parts are needed: a peng and an exposed kong have equal tiles, and several chis have an
  // equal operation. Tile order counts too.
  const auto claim = std::find_if(claims.begin(), claims.end(), [&](const OwnMeld& c) {
    return c.op == low(0) && c.tiles == tiles;
  });
  if (claim == claims.end()) return std::nullopt;
  return *claim;
}

}  // namespace testkit
