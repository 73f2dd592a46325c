/*
 * Recomputes the claims the hand could make and looks for the one the reply names. The table's
 * phase decides whether those are the turn's kongs or claims on the discard; a reply that matches
 * none gives no action.
 */
#include "testkit/table/reply_action.h"

#include <algorithm>
#include <vector>

#include "testkit/server/operation_frames.h"
#include "testkit/server/own_claims.h"
#include "testkit/server/play_frames.h"

namespace testkit {
namespace {

// The move a claim of the reply names.
Action MoveOf(const OwnMeld& meld, std::uint8_t discard) {
  switch (meld.op) {
    case kChi:
      // The same minimum as in Table::ClaimOptions, so the action compares equal to the option
      // offered.
      return {Move::Chi, std::min(meld.tiles[0], discard)};
    case kPeng:
      return {Move::Peng, discard};
    case kExposedKong:
      return {Move::ExposedKong, discard};
    case kConcealedKong:
      return {Move::ConcealedKong, meld.tiles[2]};
    default:
      return {Move::AddedKong, meld.tiles[2]};
  }
}

}  // namespace

std::uint8_t LowByte(const ClientFrame& frame, int word) {
  return static_cast<std::uint8_t>(frame.words.at(static_cast<std::size_t>(word)) & 0xFF);
}

std::optional<Action> ReplyAction(const Table& table, std::uint8_t seat, const ClientFrame& reply) {
  if (reply.command != kOperateCommand) return std::nullopt;
  const SeatHand& hand = table.Hand(seat);
  std::optional<OwnMeld> meld;
  std::uint8_t discard = 0;
  if (table.CurrentPhase() == Table::Phase::Turn) {
    // A win names no tiles, so it is recognised before the reply is matched against the kongs.
    if (LowByte(reply, 0) == kWin && LowByte(reply, 1) == 0 && LowByte(reply, 2) == 0 &&
        LowByte(reply, 3) == 0)
      return Action{Move::Win};
    std::vector<std::uint8_t> pengs;
    for (const Meld& laid : hand.melds) {
      if (laid.op == kPeng) pengs.push_back(laid.tile);
    }
    meld = ClaimOf(TurnKongs(hand.concealed, pengs), reply);
  } else {
    discard = table.Discarded();
    // Chi is looked for whichever seat asks; Table::Options decides whether the seat follows the
    // discarder.
    meld = ClaimOf(DiscardClaims(hand.concealed, discard, true), reply);
  }
  if (!meld) return std::nullopt;
  return MoveOf(*meld, discard);
}

}  // namespace testkit
