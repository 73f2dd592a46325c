/*
 * Plays one hand for four seats and queues for each seat the frames its client is to receive. The
 * constructor sets up the wall, deals and opens the dealer's turn; after that Act drives
 * everything. A discard either opens the claims phase, which ResolveClaims closes once every
 * claimant has answered, or passes the turn on. A kong draws from the wall's end and gives the
 * same seat another turn. Options defines the legal moves, and Act throws for others. A win or an
 * exhausted wall leads to End, which settles the hand.
 */
#include "testkit/table/table.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

#include "testkit/hands/meld_oracle.h"
#include "testkit/hands/sample_hands.h"
#include "testkit/server/continue_frames.h"
#include "testkit/server/hand_script.h"
#include "testkit/server/hand_start_frames.h"
#include "testkit/server/operation_frames.h"
#include "testkit/server/own_claims.h"
#include "testkit/server/play_frames.h"
#include "testkit/table/tiles.h"

namespace testkit {
namespace {

constexpr int kDealRounds = 3;
constexpr int kRoundTiles = 4;
constexpr std::uint8_t kRoundGoesOn = 2;  // the call to continue's byte 11
constexpr std::array<std::uint8_t, 4> kSeats{1, 2, 4, 8};

// Seat codes are single bits, so the trailing zeros give the index: 4 gives 2. Code 0 would give
// 8, outside the four seats.
int IndexOf(std::uint8_t seat) { return std::countr_zero(seat); }

// One oracle for every table of the process: its answers depend on the tiles alone, and what it
// worked out for one hand serves the next. The tables run on one thread.
MeldOracle& Oracle() {
  static auto* const oracle = new MeldOracle();  // lives as long as the process
  return *oracle;
}

// The tile must be present `copies` times, since erasing at the end iterator is undefined. Act
// ensures this by accepting only moves found in Options.
void Remove(std::vector<std::uint8_t>& tiles, std::uint8_t tile, int copies = 1) {
  for (int i = 0; i < copies; ++i) tiles.erase(std::find(tiles.begin(), tiles.end(), tile));
}

bool Contains(const std::vector<Action>& actions, const Action& action) {
  return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// The chi's two hand tiles, the run's lowest tile `first`, the discard `taken`.
std::array<std::uint8_t, 2> ChiHandTiles(std::uint8_t first, std::uint8_t taken) {
  std::array<std::uint8_t, 2> tiles{};
  std::size_t n = 0;
  for (std::uint8_t k = 0; k < 3; ++k) {
    const auto tile = static_cast<std::uint8_t>(first + k);
    // `taken` must belong to the run, or the third at() throws. A run from 0x11 with 0x12 taken
    // gives 0x11 and 0x13.
    if (tile != taken) tiles.at(n++) = tile;
  }
  return tiles;
}

std::uint8_t OfferBit(Move move) {
  switch (move) {
    case Move::Chi:
      return kChi;
    case Move::Peng:
      return kPeng;
    case Move::ExposedKong:
      return kExposedKong;
    case Move::ConcealedKong:
      return kConcealedKong;
    case Move::AddedKong:
      return kAddedKong;
    case Move::Win:
      return kWin;
    default:
      // Discard and Pass add no bit; Offer puts kPass into each mask itself.
      return 0;
  }
}

// The client's order of its concealed tiles: the turned-up tile's copies, the wild tile's, then by
// suit bit from the highest and by rank.
int OrderKey(std::uint8_t tile, std::uint8_t turned, std::uint8_t wild) {
  if (tile == turned) return 0;
  if (tile == wild) return 1;
  // A larger high half gives a smaller key: 0x41 gives 4019 and 0x11 gives 4067, so 0x41 stands
  // first.
  return 2 + (255 - (tile >> 4)) * 16 + (tile & 0x0F);
}

int Priority(Move move) {
  switch (move) {
    case Move::ExposedKong:
      return 3;
    case Move::Peng:
      return 2;
    case Move::Chi:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

int DealerPos(std::uint8_t ownSeat, std::uint8_t dealer) {
  // Adding 4 keeps the difference from going negative: own seat 1 with dealer 4 gives (0 + 4 - 2)
  // % 4 = 2, and an own seat that deals gives 0.
  return (IndexOf(ownSeat) + 4 - IndexOf(dealer)) % 4;
}

std::array<std::uint8_t, 6> DiceOf(std::uint64_t seed) {
  // The complement gives the dice a different seed from the wall, which is shuffled with the plain
  // one.
  HandRng rng(~seed);
  std::array<std::uint8_t, 6> dice{};
  for (std::uint8_t& die : dice) die = static_cast<std::uint8_t>(rng.Below(6) + 1);
  return dice;
}

// The wall needs the dice and the wild tile needs the wall, so the class must declare dice_, wall_
// and wild_ in that order: members are initialised in order of declaration.
Table::Table(const TableSetup& setup)
    : setup_(setup),
      dice_(setup.dice.value_or(DiceOf(setup.seed))),
      wall_(setup.tiles.value_or(Wall::Shuffled(setup.seed)),
            DealerPos(setup.ownSeat, setup.dealer), {dice_[0], dice_[1], dice_[2], dice_[3]},
            dice_[4], dice_[5]),
      wild_(WildAfter(wall_.Turned())) {
  ToAll(ContinueDealerFrame(setup_.dealer, setup_.reconnectId));
  ToAll(HandStartFrame(setup_.dealer, {dice_[0], dice_[1], dice_[2], dice_[3]}));
  ToAll(WildTileFrame(dice_[4], dice_[5], wild_, wall_.Turned()));
  Deal();
}

// Each seat gets twelve tiles in three rounds of four, starting at the own seat, and learns them
// from one deal frame. The thirteenth tiles, from the dealer onwards, and the dealer's fourteenth
// go out as ordinary draws, so 53 tiles leave the wall before the first turn.
void Table::Deal() {
  for (int round = 0; round < kDealRounds; ++round) {
    for (int k = 0; k < 4; ++k) {
      const std::uint8_t seat =
          kSeats.at(static_cast<std::size_t>((IndexOf(setup_.ownSeat) + k) % 4));
      for (int t = 0; t < kRoundTiles; ++t) HandOf(seat).concealed.push_back(wall_.Draw(false));
    }
  }
  for (const std::uint8_t seat : kSeats) {
    std::array<std::uint8_t, kDealRounds * kRoundTiles> dealt{};
    std::copy_n(Hand(seat).concealed.begin(), dealt.size(), dealt.begin());
    ToSeat(seat, DealFrame(dealt).Seat(seat));
  }
  std::uint8_t seat = setup_.dealer;
  for (int i = 0; i < 4; ++i, seat = NextSeat(seat)) DrawTo(seat, false);
  DrawTo(setup_.dealer, false);
  StartTurn(setup_.dealer, true, false);
}

SeatHand& Table::HandOf(std::uint8_t seat) {
  return hands_.at(static_cast<std::size_t>(IndexOf(seat)));
}

const SeatHand& Table::Hand(std::uint8_t seat) const {
  return hands_.at(static_cast<std::size_t>(IndexOf(seat)));
}

HandTest Table::OracleTest() const {
  return [](const SampleHand& hand, bool pair) {
    return pair ? Oracle().Complete(hand) : Oracle().AllMelds(hand);
  };
}

std::uint8_t Table::DrawTo(std::uint8_t seat, bool fromEnd) {
  const std::uint8_t tile = wall_.Draw(fromEnd);
  HandOf(seat).concealed.push_back(tile);
  // The other seats receive 0 in place of the tile, so they learn of the draw but not of its
  // value.
  for (const std::uint8_t viewer : kSeats)
    ToSeat(viewer, DrawFrame(seat, viewer == seat ? tile : 0));
  return tile;
}

void Table::StartTurn(std::uint8_t seat, bool drew, bool afterKong, bool drawnStandsLast) {
  phase_ = Phase::Turn;
  turnSeat_ = seat;
  drew_ = drew;
  afterKong_ = afterKong;
  drawnLast_ = drawnStandsLast;
  OfferTurn(seat);
}

void Table::OfferTurn(std::uint8_t seat) {
  // The seat gets only this marker instead of a mask of its moves; Act still checks its answer
  // against TurnOptions.
  if (setup_.workOutOwnTurn)
    return ToSeat(seat, OfferFrame(seat, kWorkOutTheTurn, setup_.answerSeconds));
  Offer(seat, TurnOptions());
}

void Table::Offer(std::uint8_t seat, const std::vector<Action>& options) {
  std::uint8_t mask = kPass;
  for (const Action& action : options) mask |= OfferBit(action.move);
  ToSeat(seat, OfferFrame(seat, mask, setup_.answerSeconds));
}

// Repeats an offer that is still open. A seat that has answered its claim, or has none, has no
// options and is sent nothing.
void Table::OfferAgain(std::uint8_t seat) {
  if (phase_ == Phase::Turn && seat == turnSeat_) return OfferTurn(seat);
  if (!Options(seat).empty()) Offer(seat, ClaimOptions(seat));
}

void Table::ToAll(const ServerFrame& frame) {
  for (std::vector<ServerFrame>& frames : frames_) frames.push_back(frame);
}

void Table::ToSeat(std::uint8_t seat, const ServerFrame& frame) {
  frames_.at(static_cast<std::size_t>(IndexOf(seat))).push_back(frame);
}

// Takes the last concealed tile as the drawn one, so it fits only a hand that has just drawn. The
// tile is then removed from the question's copy; the hand itself stays as it is.
WinQuestion Table::QuestionOf(std::uint8_t seat) const {
  const SeatHand& hand = Hand(seat);
  WinQuestion question{.concealed = hand.concealed,
                       .drawn = hand.concealed.back(),
                       .wild = wild_,
                       .turned = wall_.Turned(),
                       .firstTurn = !hand.hadTurn,
                       .afterOwnKong = afterKong_};
  question.concealed.pop_back();
  return question;
}

std::vector<Action> Table::TurnOptions() const {
  const SeatHand& hand = Hand(turnSeat_);
  std::vector<Action> options;
  // After a chi or peng nothing was drawn, so no win is offered. A seat that has discarded a wild
  // tile gets none for the rest of the hand.
  if (drew_ && !hand.wildDiscarded && AcceptedWin(QuestionOf(turnSeat_), OracleTest()))
    options.push_back({Move::Win});
  // Each kong takes a replacement from the wall's end, so without one no kong is offered.
  if (wall_.CanDraw(true)) {
    std::vector<std::uint8_t> pengs;
    for (const Meld& meld : hand.melds) {
      if (meld.op == kPeng) pengs.push_back(meld.tile);
    }
    for (const OwnMeld& kong : TurnKongs(hand.concealed, pengs)) {
      if (kong.op == kConcealedKong && kong.tiles[2] != kRedDragon)
        options.push_back({Move::ConcealedKong, kong.tiles[2]});
      // An added kong needs a drawn tile, so it is not offered straight after a chi or peng; a
      // concealed kong is.
      if (kong.op == kAddedKong && drew_) options.push_back({Move::AddedKong, kong.tiles[2]});
    }
  }
  for (const std::uint8_t tile : hand.concealed) {
    const Action discard{Move::Discard, tile};
    if (!Contains(options, discard)) options.push_back(discard);
  }
  return options;
}

// Does not look at the phase, because Discard calls it to find out whether a claims phase is
// needed at all.
std::vector<Action> Table::ClaimOptions(std::uint8_t seat) const {
  std::vector<Action> options;
  if (seat == discarder_ || discard_ == kRedDragon) return options;
  const bool chi = seat == NextSeat(discarder_);
  for (const OwnMeld& claim : DiscardClaims(Hand(seat).concealed, discard_, chi)) {
    if (claim.op == kExposedKong && wall_.CanDraw(true))
      options.push_back({Move::ExposedKong, discard_});
    if (claim.op == kPeng) options.push_back({Move::Peng, discard_});
    // A chi is named by its run's lowest tile: 0x12 and 0x13 with the discard 0x11 give 0x11.
    if (claim.op == kChi) options.push_back({Move::Chi, std::min(claim.tiles[0], discard_)});
  }
  // Pass is offered only beside a real claim, so an empty list means the seat need not be asked.
  if (!options.empty()) options.push_back({Move::Pass});
  return options;
}

std::vector<std::uint8_t> Table::Claimants() const {
  std::vector<std::uint8_t> seats;
  if (phase_ != Phase::Claims) return seats;
  for (const std::uint8_t seat : kSeats) {
    const auto i = static_cast<std::size_t>(IndexOf(seat));
    if (claimant_[i] && !answers_[i]) seats.push_back(seat);
  }
  return seats;
}

std::vector<Action> Table::Options(std::uint8_t seat) const {
  if (phase_ == Phase::Turn && seat == turnSeat_) return TurnOptions();
  const std::vector<std::uint8_t> waiting = Claimants();
  if (std::find(waiting.begin(), waiting.end(), seat) != waiting.end()) return ClaimOptions(seat);
  return {};
}

void Table::Act(std::uint8_t seat, const Action& action) {
  if (!Contains(Options(seat), action)) throw std::invalid_argument("not a move the seat may make");
  if (phase_ == Phase::Claims) {
    // Answers are only stored until the last claimant has spoken, so a quick chi cannot beat a
    // later peng.
    answers_.at(static_cast<std::size_t>(IndexOf(seat))) = action;
    if (Claimants().empty()) ResolveClaims();
    return;
  }
  switch (action.move) {
    case Move::Discard:
      Discard(seat, action.tile);
      break;
    case Move::Win:
      End(seat);
      break;
    // On a turn the options hold only discards, a win and the seat's own kongs, so the rest is a
    // kong.
    default:
      SelfKong(seat, action);
      break;
  }
}

Action Table::Fallback(std::uint8_t seat) const {
  if (phase_ != Phase::Turn || seat != turnSeat_) return {Move::Pass};
  const std::vector<std::uint8_t>& tiles = Hand(seat).concealed;
  // After an ordinary draw the new tile is at the back of the hand and goes out again.
  if (drawnLast_) return {Move::Discard, tiles.back()};
  const auto key = [this](std::uint8_t tile) { return OrderKey(tile, wall_.Turned(), wild_); };
  // Otherwise the tile that stands last in the client's order goes, so the turned-up and wild
  // tiles are kept longest.
  return {Move::Discard, *std::max_element(tiles.begin(), tiles.end(),
                                           [&](auto a, auto b) { return key(a) < key(b); })};
}

Action Table::StandIn(std::uint8_t seat) const {
  const Action win{Move::Win};
  return Contains(Options(seat), win) ? win : Fallback(seat);
}

// A seat with no options still causes an exception, because the Pass from Fallback is not among
// its moves either.
Action Table::ActOrFallback(std::uint8_t seat, const Action& action) {
  const Action taken = Contains(Options(seat), action) ? action : Fallback(seat);
  Act(seat, taken);
  return taken;
}

// Discards the other seats' queues, so a caller that wants those must take them by seat first.
std::vector<ServerFrame> Table::TakeFrames() {
  std::vector<ServerFrame> own = TakeFrames(setup_.ownSeat);
  for (std::vector<ServerFrame>& frames : frames_) frames.clear();
  return own;
}

std::vector<ServerFrame> Table::TakeFrames(std::uint8_t seat) {
  return std::exchange(frames_.at(static_cast<std::size_t>(IndexOf(seat))), {});
}

void Table::Discard(std::uint8_t seat, std::uint8_t tile) {
  SeatHand& hand = HandOf(seat);
  Remove(hand.concealed, tile);
  hand.hadTurn = true;
  if (IsWild(tile)) hand.wildDiscarded = true;
  ToAll(DiscardFrame(seat, tile));
  discard_ = tile;
  discarder_ = seat;
  // Old answers must go before the new claims, or Claimants would count those seats as done.
  answers_ = {};
  bool claimed = false;
  for (const std::uint8_t other : kSeats) {
    const bool may = !ClaimOptions(other).empty();
    claimant_.at(static_cast<std::size_t>(IndexOf(other))) = may;
    claimed = claimed || may;
  }
  if (!claimed) {
    // The tile reaches the river only when nobody can claim it; otherwise ResolveClaims puts it
    // there after all have passed.
    hand.river.push_back(tile);
    NextTurn(seat);
    return;
  }
  phase_ = Phase::Claims;
  for (const std::uint8_t other : kSeats) {
    if (claimant_.at(static_cast<std::size_t>(IndexOf(other)))) Offer(other, ClaimOptions(other));
  }
}

void Table::ResolveClaims() {
  std::uint8_t claimer = 0;
  Action best{Move::Pass};
  for (const std::uint8_t seat : kSeats) {
    const std::optional<Action>& answer = answers_.at(static_cast<std::size_t>(IndexOf(seat)));
    // The strict comparison keeps a Pass from ever becoming the claim, and on equal priority the
    // lower seat code stays.
    if (answer && Priority(answer->move) > Priority(best.move)) {
      best = *answer;
      claimer = seat;
    }
  }
  if (claimer == 0) {
    HandOf(discarder_).river.push_back(discard_);
    NextTurn(discarder_);
    return;
  }
  Claim(claimer, best);
}

// The claimed discard goes into the meld and never into a river. Chi and peng open a turn without
// a draw, while an exposed kong goes through Kong and draws a replacement.
void Table::Claim(std::uint8_t seat, const Action& action) {
  SeatHand& hand = HandOf(seat);
  switch (action.move) {
    case Move::Chi: {
      const auto tiles = ChiHandTiles(action.tile, discard_);
      for (const std::uint8_t tile : tiles) Remove(hand.concealed, tile);
      hand.melds.push_back({kChi, action.tile});
      ToAll(ChiFrame(seat, tiles[0], tiles[1], discard_));
      StartTurn(seat, false, false);
      return;
    }
    case Move::Peng:
      Remove(hand.concealed, discard_, 2);
      hand.melds.push_back({kPeng, discard_});
      ToAll(PengFrame(seat, discard_));
      StartTurn(seat, false, false);
      return;
    default:
      Remove(hand.concealed, discard_, 3);
      hand.melds.push_back({kExposedKong, discard_});
      Kong(seat, kExposedKong, discard_);
      return;
  }
}

void Table::SelfKong(std::uint8_t seat, const Action& action) {
  SeatHand& hand = HandOf(seat);
  // Set before Kong, because the win test on the replacement tile reads it to tell whether this is
  // the first turn.
  hand.hadTurn = true;
  if (action.move == Move::ConcealedKong) {
    Remove(hand.concealed, action.tile, kCopies);
    hand.melds.push_back({kConcealedKong, action.tile});
    Kong(seat, kConcealedKong, action.tile);
    return;
  }
  Remove(hand.concealed, action.tile);
  for (Meld& meld : hand.melds) {
    // The peng is changed in place, so the number of melds stays the same.
    if (meld.op == kPeng && meld.tile == action.tile) meld.op = kAddedKong;
  }
  Kong(seat, kAddedKong, action.tile);
}

// Records the kong for the settlement, then draws and opens a turn marked as following a kong,
// which the win test reads.
void Table::Kong(std::uint8_t seat, std::uint8_t op, std::uint8_t tile) {
  ToAll(KongFrame(seat, op, tile));
  kongs_.push_back({seat, op, tile});
  DrawTo(seat, true);
  StartTurn(seat, true, true);
}

void Table::NextTurn(std::uint8_t after) {
  if (!wall_.CanDraw(false)) {
    End(0);
    return;
  }
  const std::uint8_t seat = NextSeat(after);
  DrawTo(seat, false);
  StartTurn(seat, true, false, true);
}

void Table::ShowDown() {
  for (const std::uint8_t seat : kSeats) {
    const std::vector<std::uint8_t>& tiles = Hand(seat).concealed;
    // Four tiles go in a frame and the last is filled up with zeros: 14 tiles take four frames,
    // the last with two tiles and two zeros.
    for (std::size_t i = 0; i < tiles.size(); i += kRoundTiles) {
      std::array<std::uint8_t, 4> four{};
      for (std::size_t k = 0; k < four.size() && i + k < tiles.size(); ++k)
        four.at(k) = tiles[i + k];
      for (const std::uint8_t viewer : kSeats) {
        if (viewer != seat) ToSeat(viewer, ShowHandFrame(seat, four));
      }
    }
  }
}

// Winner 0 means a drawn hand. The features are worked out before Settle, which receives them in
// result_, and the settlement frames follow the shown hands.
void Table::End(std::uint8_t winner) {
  phase_ = Phase::Over;
  result_.winner = winner;
  if (winner != 0) {
    result_.features = FeaturesOf(QuestionOf(winner), OracleTest());
    result_.afterOwnKong = afterKong_;
    ToAll(WinFrame(winner, {}));
  }
  ShowDown();
  const SettlementInput input{.dealer = setup_.dealer,
                              .wild = wild_,
                              .kongs = kongs_,
                              .levels = setup_.levels,
                              .pulls = pulls_};
  Settle(input, result_);
  for (const ServerFrame& frame : SettlementFrames(input, result_)) ToAll(frame);
  ToAll(ContinueAskFrame(kRoundGoesOn));
}

}  // namespace testkit
