// One hand at a table that keeps the rules, as the server plays it: every step yields the frames
// the server sends each seat's client, the wall laid out as the client at `ownSeat` sees it. Each
// seat gets its own deal and draws face up (the others' draws face down), its own offers, and
// every other seat's hand at the showdown; every other frame goes to all four. The hand opens with
// the dealer message, the hand start, the wild tile, the deal in three rounds of four (the own seat
// first, then its next seats, as the client takes them from the wall) and the five single draws
// (each seat from the dealer on, then the dealer again). Turns go in seat-code order 1, 2, 4, 8: a
// front draw, then the seat's concealed or added kong (with its replacement draw from the wall
// end), its win on its own draw, or its discard. A discard may be claimed: an exposed kong before a
// peng (any other seat) before a chi (only the discarder's next seat); the claimer then discards.
// 红中 is never melded (nobody claims it, nobody kongs it): a client lays every 红中 a table
// restore lays out into its column of laid-aside tiles, so a 红中 meld could not be restored.
// The own seat gets an offer (command 6) whenever it may act. A win ends the hand, and so does a
// front draw that the wall's reserve refuses (a drawn hand); then the other seats' hands are shown,
// four tiles a frame, the settlement is sent and the call to continue. The wild tile is the kind
// after the turned-up tile (WildAfter); both count as wild.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "testkit/server/frame.h"
#include "testkit/table/table_settlement.h"
#include "testkit/table/wall.h"
#include "testkit/table/win_rule.h"

namespace testkit {

enum class Move : std::uint8_t {
  Discard,
  Win,
  ConcealedKong,
  AddedKong,
  Pass,
  Chi,
  Peng,
  ExposedKong
};

struct Action {
  Move move = Move::Pass;
  std::uint8_t tile = 0;  // the discard, the kong's or peng's tile, the chi's lowest tile
  bool operator==(const Action&) const = default;
};

// A laid-out meld: its operation code (4 chi, 8 peng, 16 exposed, 32 concealed, 64 added kong)
// and its tile (a chi's lowest).
struct Meld {
  std::uint8_t op = 0;
  std::uint8_t tile = 0;
  bool operator==(const Meld&) const = default;
};

struct SeatHand {
  std::vector<std::uint8_t> concealed{};  // in the order taken, the drawn tile last
  std::vector<Meld> melds{};
  std::vector<std::uint8_t> river{};  // discards not claimed
  bool wildDiscarded = false;
  bool hadTurn = false;
};

struct TableSetup {
  std::uint8_t ownSeat = 4;
  std::uint8_t dealer = 4;
  std::uint64_t seed = 1;
  std::uint32_t reconnectId = 0;
  std::uint8_t answerSeconds = 8;  // byte 100 of every offer
  // A seat's own turn's offer asks its client to work it out (value(0) 4) in place of the legal
  // bits.
  bool workOutOwnTurn = false;
  std::array<QByteArray, 4> levels{};  // the seats' level titles (GBK) by seat index
  // A made hand: the six dice and the wall's tiles in place of those the seed gives.
  std::optional<std::array<std::uint8_t, 6>> dice{};
  std::optional<Wall::Tiles> tiles{};
};

// The dealer's place as the client at `ownSeat` sees it (0 itself, 1 left, 2 opposite, 3 right).
int DealerPos(std::uint8_t ownSeat, std::uint8_t dealer);
// The dice the seed gives: the hand start's four, then the wild tile's two.
std::array<std::uint8_t, 6> DiceOf(std::uint64_t seed);

class Table {
 public:
  enum class Phase { Turn, Claims, Over };

  explicit Table(const TableSetup& setup);

  Phase CurrentPhase() const { return phase_; }
  std::uint8_t Dealer() const { return setup_.dealer; }
  std::uint8_t TurnSeat() const { return turnSeat_; }
  // The discard in the centre, while the claims are open.
  std::uint8_t Discarded() const { return discard_; }
  // The seats yet to answer the discard in the centre.
  std::vector<std::uint8_t> Claimants() const;
  // What the seat may do now: on its turn the discards, kongs and a win; on a discard it may claim,
  // the claims and the pass; nothing otherwise.
  std::vector<Action> Options(std::uint8_t seat) const;
  // std::invalid_argument when the action is not among the seat's options.
  void Act(std::uint8_t seat, const Action& action);
  // What the client's expiry sends for a seat that does not answer: the pass and, on its turn, the
  // discard of the tile in its last slot: the tile it drew, or, when its hand was sorted after
  // the draw (the deal's last single draw, a replacement draw) or it claimed, the last tile of the
  // client's order (the turned-up tile's copies, the wild tile's, then 筒 万 条 and the honours,
  // rank by rank).
  Action Fallback(std::uint8_t seat) const;
  // What the table plays for a seat whose player does not answer: its win when it may win, as a
  // robot takes it, else the fallback.
  Action StandIn(std::uint8_t seat) const;
  // The action when legal, else the fallback; the one acted on. The seat must have a move to
  // make (std::invalid_argument otherwise).
  Action ActOrFallback(std::uint8_t seat, const Action& action);

  // The seat's offer once more, when it may act now (its client came back).
  void OfferAgain(std::uint8_t seat);
  // The own seat's frames since the last call; every seat's are taken.
  std::vector<ServerFrame> TakeFrames();
  // The seat's frames since the last call for it.
  std::vector<ServerFrame> TakeFrames(std::uint8_t seat);

  const SeatHand& Hand(std::uint8_t seat) const;
  const Wall& TableWall() const { return wall_; }
  std::uint8_t Wild() const { return wild_; }
  std::uint8_t TurnedTile() const { return wall_.Turned(); }
  // The settlement, once the hand is over.
  const HandResult& Result() const { return result_; }
  // The dealer-raise levels the settlement pays by, set before the hand ends.
  void SetPulls(const PullLevels& pulls) { pulls_ = pulls; }

 private:
  using Hands = std::array<SeatHand, 4>;

  SeatHand& HandOf(std::uint8_t seat);
  std::uint8_t DrawTo(std::uint8_t seat, bool fromEnd);
  void Deal();
  void StartTurn(std::uint8_t seat, bool drew, bool afterKong, bool drawnStandsLast = false);
  void NextTurn(std::uint8_t after);
  void OfferTurn(std::uint8_t seat);
  void Offer(std::uint8_t seat, const std::vector<Action>& options);
  void ToAll(const ServerFrame& frame);
  void ToSeat(std::uint8_t seat, const ServerFrame& frame);
  void ShowDown();
  std::vector<Action> TurnOptions() const;
  std::vector<Action> ClaimOptions(std::uint8_t seat) const;
  void Discard(std::uint8_t seat, std::uint8_t tile);
  void ResolveClaims();
  void Claim(std::uint8_t seat, const Action& action);
  void SelfKong(std::uint8_t seat, const Action& action);
  void Kong(std::uint8_t seat, std::uint8_t op, std::uint8_t tile);
  WinQuestion QuestionOf(std::uint8_t seat) const;
  void End(std::uint8_t winner);
  HandTest OracleTest() const;
  bool IsWild(std::uint8_t tile) const { return tile == wild_ || tile == wall_.Turned(); }

  TableSetup setup_;
  std::array<std::uint8_t, 6> dice_;  // the hand start's four, then the wild tile's two
  Wall wall_;
  std::uint8_t wild_ = 0;
  Hands hands_;
  Phase phase_ = Phase::Turn;
  std::uint8_t turnSeat_ = 0;
  bool drew_ = false;       // the turn began with a draw
  bool afterKong_ = false;  // that draw followed the seat's own kong
  bool drawnLast_ = false;  // the drawn tile stands in the client's last slot
  std::uint8_t discard_ = 0;
  std::uint8_t discarder_ = 0;
  std::array<std::optional<Action>, 4> answers_{};  // the claimants' answers by seat index
  std::array<bool, 4> claimant_{};
  std::vector<KongRecord> kongs_;
  PullLevels pulls_{};
  HandResult result_;
  std::array<std::vector<ServerFrame>, 4> frames_;  // by seat index
};

}  // namespace testkit
