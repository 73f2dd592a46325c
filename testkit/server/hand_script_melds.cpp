// The hand script's melds: tiles set aside for them, the claims of a discard, the kongs of a
// seat's own turn, the win on a discard, and the two hands built of them.
#include <algorithm>
#include <stdexcept>

#include "testkit/server/hand_script.h"
#include "testkit/server/operation_frames.h"

namespace testkit {

namespace {

constexpr std::uint8_t kRedDragon = 0x15;  // 红中
constexpr int kCopies = 4;
constexpr std::uint8_t kHighestRunStart = 7;

bool IsSuited(std::uint8_t tile) { return (tile & 0x10) == 0; }

// The tiles a meld takes from the claimer's hand.
int HandTiles(std::uint8_t op) {
  switch (op) {
    case kChi:
    case kPeng:
      return 2;
    case kExposedKong:
      return 3;
    case kConcealedKong:
      return kCopies;
    default:
      return 1;
  }
}

// Removes one `tile` from `tiles`; false when it holds none.
bool RemoveOne(std::vector<std::uint8_t>& tiles, std::uint8_t tile) {
  const auto at = std::find(tiles.begin(), tiles.end(), tile);
  if (at == tiles.end()) return false;
  tiles.erase(at);
  return true;
}

}  // namespace

// The first two tiles of the wall become the wild tiles: nothing is set aside of their kinds.
bool HandBuilder::Settable(std::uint8_t kind, int copies) const {
  if (kind == wall_.at(next_) || kind == wall_.at(next_ + 1)) return false;
  return std::count(wall_.begin() + static_cast<std::ptrdiff_t>(next_ + 2), wall_.end(), kind) >=
         copies;
}

HandBuilder& HandBuilder::SetAside(std::uint8_t kind) {
  const auto at =
      std::find(wall_.begin() + static_cast<std::ptrdiff_t>(next_ + 2), wall_.end(), kind);
  if (at == wall_.end()) throw std::out_of_range("no such tile left to set aside");
  wall_.erase(at);
  setAside_.push_back(kind);
  return *this;
}

std::uint8_t HandBuilder::SetAsideKind() {
  for (std::size_t i = next_ + 2; i < wall_.size(); ++i) {
    const std::uint8_t kind = wall_[i];
    if (!Settable(kind, kCopies)) continue;
    for (int copy = 0; copy < kCopies; ++copy) SetAside(kind);
    return kind;
  }
  throw std::out_of_range("no kind left to set aside");
}

std::uint8_t HandBuilder::SetAsideRun() {
  for (std::size_t i = next_ + 2; i < wall_.size(); ++i) {
    const std::uint8_t first = wall_[i];
    if (!IsSuited(first) || (first & 0x0F) > kHighestRunStart) continue;
    const std::uint8_t run[] = {first, static_cast<std::uint8_t>(first + 1),
                                static_cast<std::uint8_t>(first + 2)};
    if (!std::all_of(std::begin(run), std::end(run), [this](auto k) { return Settable(k, 1); }))
      continue;
    for (const std::uint8_t kind : run) SetAside(kind);
    return first;
  }
  throw std::out_of_range("no run left to set aside");
}

HandBuilder& HandBuilder::DealToOwn(std::uint8_t kind, int copies) {
  for (int i = 0; i < copies; ++i) {
    ownDeal_.push_back(TakeSetAside(kind));
    ownKept_.push_back(kind);
  }
  return *this;
}

HandBuilder& HandBuilder::TurnsUntil(std::uint8_t seat) {
  while (nextTurn_ != seat) Turn(nextTurn_);
  return *this;
}

HandBuilder& HandBuilder::Claim(std::uint8_t discarder, std::uint8_t claimer, std::uint8_t op,
                                std::uint8_t kind) {
  if (Held(discarder) % 3 == 1) Draw(discarder);
  --Held(discarder);
  const std::uint8_t discard = TakeSetAside(kind);
  script_.Send(DiscardFrame(discarder, discard)).Pause(plan_.stepMs);
  if (op == kChi) {
    const auto first = static_cast<std::uint8_t>(kind - 2);
    TakeFromHand(claimer, first, 1);
    TakeFromHand(claimer, static_cast<std::uint8_t>(first + 1), 1);
    Announce(ChiFrame(claimer, first, static_cast<std::uint8_t>(first + 1), discard));
  } else {
    TakeFromHand(claimer, kind, HandTiles(op));
    Announce(op == kPeng ? PengFrame(claimer, kind) : KongFrame(claimer, op, kind));
  }
  if (op == kExposedKong) Draw(claimer);
  Discard(claimer);
  nextTurn_ = NextSeat(claimer);
  return *this;
}

HandBuilder& HandBuilder::SelfKong(std::uint8_t seat, std::uint8_t kong, std::uint8_t kind) {
  const bool own = seat == plan_.ownSeat;
  if (Held(seat) % 3 == 1) {
    const bool keptDraw = own && std::find(own_.begin(), own_.end(), kind) == own_.end();
    if (keptDraw) ownKept_.push_back(kind);
    DrawTile(seat, keptDraw ? TakeSetAside(kind) : Take());
  }
  if (own) script_.Send(OfferFrame(seat, plan_.ownOffer, kOfferSeconds)).Pause(plan_.stepMs);
  TakeFromHand(seat, kind, HandTiles(kong));
  Announce(KongFrame(seat, kong, kind));
  Draw(seat);
  Discard(seat);
  nextTurn_ = NextSeat(seat);
  return *this;
}

HandBuilder& HandBuilder::WinOnDiscard(std::uint8_t discarder, std::uint8_t winner) {
  Turn(discarder);
  Announce(OperateFrame(winner, kWin));
  ShowDown();
  return *this;
}

std::uint8_t HandBuilder::DealTile() {
  if (ownDeal_.empty()) return Take();
  const std::uint8_t tile = ownDeal_.back();
  ownDeal_.pop_back();
  return tile;
}

std::uint8_t HandBuilder::TakeSetAside(std::uint8_t kind) {
  if (!RemoveOne(setAside_, kind)) throw std::out_of_range("no such tile set aside");
  return kind;
}

// Another seat's tiles are not known: they come from those set aside.
void HandBuilder::TakeFromHand(std::uint8_t seat, std::uint8_t kind, int copies) {
  for (int i = 0; i < copies; ++i) {
    --Held(seat);
    if (seat != plan_.ownSeat) {
      TakeSetAside(kind);
      continue;
    }
    if (!RemoveOne(own_, kind)) throw std::out_of_range("the own hand does not hold the tile");
    RemoveOne(ownKept_, kind);
  }
}

std::vector<std::uint8_t> HandBuilder::OwnSpares() const {
  std::vector<std::uint8_t> spares = own_;
  for (const std::uint8_t kept : ownKept_) RemoveOne(spares, kept);
  return spares;
}

std::uint8_t HandBuilder::OwnFallback(const std::vector<std::uint8_t>& spares) const {
  if (spares.empty()) throw std::out_of_range("the own hand has no tile to spare");
  if (std::find(spares.begin(), spares.end(), drawn_) != spares.end()) return drawn_;
  return spares.back();
}

void HandBuilder::Announce(const ServerFrame& frame) { script_.Send(frame).Pause(plan_.stepMs); }

namespace {

struct Seats {
  std::uint8_t own, right, opposite, left;
};

Seats SeatsOf(const HandPlan& plan) {
  const std::uint8_t right = NextSeat(plan.ownSeat);
  const std::uint8_t opposite = NextSeat(right);
  return {plan.ownSeat, right, opposite, NextSeat(opposite)};
}

}  // namespace

HandBuilder& OwnMelds(HandBuilder& hand) {
  const Seats s = SeatsOf(hand.Plan());
  hand.SetAside(kRedDragon);
  const std::uint8_t concealed = hand.SetAsideKind();
  const std::uint8_t peng = hand.SetAsideKind();
  const std::uint8_t exposed = hand.SetAsideKind();
  const std::uint8_t leftPeng = hand.SetAsideKind();
  const std::uint8_t oppositeKong = hand.SetAsideKind();
  const std::uint8_t run = hand.SetAsideRun();
  const auto second = static_cast<std::uint8_t>(run + 1);
  const auto third = static_cast<std::uint8_t>(run + 2);
  return hand.DealToOwn(concealed, 4)
      .DealToOwn(peng, 2)
      .DealToOwn(exposed, 3)
      .DealToOwn(run, 1)
      .DealToOwn(second, 1)
      .DealToOwn(kRedDragon, 1)
      .Open()
      .TurnsUntil(s.own)
      .SelfKong(s.own, kConcealedKong, concealed)
      .Claim(s.right, s.left, kPeng, leftPeng)
      .SelfKong(s.own, kAddedKong, kRedDragon)
      .Claim(s.right, s.own, kPeng, peng)
      .Claim(s.right, s.own, kExposedKong, exposed)
      .TurnsUntil(s.left)
      .Claim(s.left, s.own, kChi, third)
      .TurnsUntil(s.own)
      .SelfKong(s.own, kAddedKong, peng)
      .Claim(s.right, s.opposite, kExposedKong, oppositeKong);
}

HandScript OwnMeldsHand(const HandPlan& plan) {
  HandBuilder hand(plan);
  const Seats s = SeatsOf(plan);
  return OwnMelds(hand).WinOnDiscard(s.left, s.own).Script();
}

HandScript OtherMeldsHand(const HandPlan& plan) {
  HandBuilder hand(plan);
  const Seats s = SeatsOf(plan);
  hand.SetAside(kRedDragon);
  const std::uint8_t rightPeng = hand.SetAsideKind();
  const std::uint8_t oppositeKong = hand.SetAsideKind();
  const std::uint8_t leftKong = hand.SetAsideKind();
  const std::uint8_t run = hand.SetAsideRun();
  return hand.Open()
      .TurnsUntil(s.left)
      .Claim(s.left, s.right, kPeng, rightPeng)
      .SelfKong(s.opposite, kConcealedKong, oppositeKong)
      .Turn(s.left)
      .Turn(s.own)
      .SelfKong(s.right, kAddedKong, rightPeng)
      .Claim(s.opposite, s.left, kChi, static_cast<std::uint8_t>(run + 2))
      .Turn(s.own)
      .Claim(s.right, s.left, kExposedKong, leftKong)
      .Turn(s.own)
      .SelfKong(s.right, kAddedKong, kRedDragon)
      .WinOnDiscard(s.opposite, s.left)
      .Script();
}

}  // namespace testkit
