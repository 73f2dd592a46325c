// The hand script's melds: tiles set aside for them, the claims of a discard, the kongs of a
// seat's own turn, the win on a discard, and the two hands built of them.
#include <algorithm>
#include <array>
#include <stdexcept>

#include "testkit/server/hand_script.h"
#include "testkit/server/operation_frames.h"

namespace testkit {

namespace {

constexpr std::uint8_t kRedDragon = 0x15;  // 红中
constexpr int kCopies = 4;
constexpr std::uint8_t kHighestRunStart = 7;

// A suited tile has a suit bit (0x20, 0x40 or 0x80) over its rank, an honour has bit 0x10 instead:
// 0x27 is suited, 0x15 is not.
bool IsSuited(std::uint8_t tile) { return (tile & 0x10) == 0; }

// The own tiles of a chi that can be made in two ways and its discard, by rank.
struct ChiChoice {
  std::array<std::uint8_t, 3> hand;
  std::uint8_t discard;
};
// The discard is an 8 or a 2 because no suit runs past 9 or below 1, so each can stand in two runs
// only: 8 in 6-7-8 and 7-8-9, 2 in 1-2-3 and 2-3-4.
constexpr std::array<ChiChoice, 2> kChiChoices{{{{6, 7, 9}, 8}, {{1, 3, 4}, 2}}};
constexpr std::array<std::uint8_t, 3> kSuits{0x20, 0x40, 0x80};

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
    // The added kong ends here: it takes the fourth copy for its peng, or the single 红中 laid
    // aside.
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
  // The search starts behind the two tiles that become wild, so erasing a copy never shifts them.
  // That holds only while next_ still points at the first of them, hence before Open.
  const auto at =
      std::find(wall_.begin() + static_cast<std::ptrdiff_t>(next_ + 2), wall_.end(), kind);
  if (at == wall_.end()) throw std::out_of_range("no such tile left to set aside");
  wall_.erase(at);
  setAside_.push_back(kind);
  return *this;
}

std::uint8_t HandBuilder::SetAsideKind(bool honour) {
  // Takes the first kind in wall order that qualifies, so the same seed and the same earlier calls
  // give the same kind. A kind with a copy already set aside no longer counts four and is passed
  // over.
  for (std::size_t i = next_ + 2; i < wall_.size(); ++i) {
    // A copy, not a reference: SetAside erases from the wall while the kind is still in use. The
    // loop also returns right after erasing, so the index is never used on the changed wall.
    const std::uint8_t kind = wall_[i];
    if (honour && (IsSuited(kind) || kind == kRedDragon)) continue;
    if (!Settable(kind, kCopies)) continue;
    for (int copy = 0; copy < kCopies; ++copy) SetAside(kind);
    return kind;
  }
  throw std::out_of_range("no kind left to set aside");
}

std::uint8_t HandBuilder::SetAsideRun() {
  for (std::size_t i = next_ + 2; i < wall_.size(); ++i) {
    const std::uint8_t first = wall_[i];
    // A run may start at rank 7 at most: 0x27 gives 0x27, 0x28, 0x29, while 0x28 would need a rank
    // 10.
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

std::uint8_t HandBuilder::DealChiChoice() {
  for (const std::uint8_t suit : kSuits)
    for (const ChiChoice& choice : kChiChoices) {
      const auto tile = [suit](std::uint8_t rank) {
        return static_cast<std::uint8_t>(suit | rank);
      };
      // All four tiles are checked before the first is set aside, so a choice that fails leaves
      // the wall as it was. For suit 0x20 the first choice is the discard 0x28 with 0x26, 0x27 and
      // 0x29 in hand.
      const bool settable = Settable(tile(choice.discard), 1) &&
                            std::all_of(choice.hand.begin(), choice.hand.end(),
                                        [&](std::uint8_t rank) { return Settable(tile(rank), 1); });
      if (!settable) continue;
      SetAside(tile(choice.discard));
      // Only the hand tiles go on to the own deal; the discard stays set aside until a play such
      // as OfferClaim takes it.
      for (const std::uint8_t rank : choice.hand) SetAside(tile(rank)).DealToOwn(tile(rank), 1);
      return tile(choice.discard);
    }
  throw std::out_of_range("no chi of two ways left to set aside");
}

HandBuilder& HandBuilder::DealToOwn(std::uint8_t kind, int copies) {
  for (int i = 0; i < copies; ++i) {
    // Moves the copy from the set-aside tiles to the own deal, so it must have been set aside
    // first (std::out_of_range otherwise) and cannot be played a second time.
    ownDeal_.push_back(TakeSetAside(kind));
    ownKept_.push_back(kind);
  }
  return *this;
}

HandBuilder& HandBuilder::TurnsUntil(std::uint8_t seat) {
  return Then([seat](HandBuilder& h) { h.PlayTurnsUntil(seat); });
}

void HandBuilder::PlayTurnsUntil(std::uint8_t seat) {
  if (nextTurn_ == seat) return;
  // Queued one turn at a time rather than looped, because an own turn may wait for the client and
  // the next seat is known only after its answer. The chain ends only when nextTurn_ equals
  // `seat`, so that must be one of the four seat codes.
  Next([](HandBuilder& h) { h.PlayTurn(h.nextTurn_); });
  Next([seat](HandBuilder& h) { h.PlayTurnsUntil(seat); });
}

HandBuilder& HandBuilder::Claim(std::uint8_t discarder, std::uint8_t claimer, std::uint8_t op,
                                std::uint8_t kind) {
  return Then([=](HandBuilder& h) { h.PlayClaim(discarder, claimer, op, kind); });
}

HandBuilder& HandBuilder::OfferClaim(std::uint8_t discarder, std::uint8_t kind) {
  return Then([=](HandBuilder& h) { h.PlayOfferClaim(discarder, kind); });
}

HandBuilder& HandBuilder::OwnKongTurn(std::uint8_t kind) {
  return Then([kind](HandBuilder& h) { h.PlayOwnKongTurn(kind); });
}

HandBuilder& HandBuilder::SelfKong(std::uint8_t seat, std::uint8_t kong, std::uint8_t kind) {
  return Then([=](HandBuilder& h) { h.PlaySelfKong(seat, kong, kind); });
}

HandBuilder& HandBuilder::WinOnDiscard(std::uint8_t discarder, std::uint8_t winner) {
  // The turn is queued as a play of its own, so the win comes after the discard even when that
  // turn has to wait for the client.
  Turn(discarder);
  return Then([winner](HandBuilder& h) {
    h.Announce(OperateFrame(winner, kWin));
    h.ShowDown();
  });
}

void HandBuilder::PlayClaim(std::uint8_t discarder, std::uint8_t claimer, std::uint8_t op,
                            std::uint8_t kind) {
  nextTurn_ = NextSeat(claimer);
  // A seat due to draw holds 13, 10, 7, 4 or 1 concealed tiles, remainder 1 by three, as each meld
  // takes three for good. The dealer's first turn starts with 14, remainder 2, and draws nothing.
  if (Held(discarder) % 3 == 1) Draw(discarder);
  --Held(discarder);
  // The discard comes from the set-aside tiles, not from the seat's hand, so one copy more is
  // needed than the claimer gives: three for a peng, four for an exposed kong.
  const std::uint8_t discard = TakeSetAside(kind);
  Out().Send(DiscardFrame(discarder, discard)).Pause(plan_.stepMs);
  if (op == kChi) {
    // `kind` is the run's last tile: for 0x26 the claimer gives 0x24 and 0x25.
    const auto first = static_cast<std::uint8_t>(kind - 2);
    TakeFromHand(claimer, first, 1);
    TakeFromHand(claimer, static_cast<std::uint8_t>(first + 1), 1);
    Announce(ChiFrame(claimer, first, static_cast<std::uint8_t>(first + 1), discard));
  } else {
    TakeFromHand(claimer, kind, HandTiles(op));
    Announce(op == kPeng ? PengFrame(claimer, kind) : KongFrame(claimer, op, kind));
  }
  // The replacement keeps the count in step: from 13 a kong leaves 10, the draw makes 11 and the
  // discard 10, the same as after a peng (13, 11, 10).
  if (op == kExposedKong) Draw(claimer);
  Discard(claimer);
}

void HandBuilder::PlayOfferClaim(std::uint8_t discarder, std::uint8_t kind) {
  const std::uint8_t own = plan_.ownSeat;
  // Set before the wait, so that a pass or no reply leaves the turn with the discarder's next
  // seat; a granted claim overwrites it in the answer.
  nextTurn_ = NextSeat(discarder);
  if (Held(discarder) % 3 == 1) Draw(discarder);
  --Held(discarder);
  const std::uint8_t discard = TakeSetAside(kind);
  Out().Send(DiscardFrame(discarder, discard));
  // A chi is open only to the seat right after the discarder, which the last argument tells.
  const std::vector<OwnMeld> claims = DiscardClaims(own_, discard, NextSeat(discarder) == own);
  if (claims.empty()) {
    Out().Pause(plan_.stepMs);
    return;
  }
  Out().Send(OfferFrame(own, OfferMask(claims), kOfferSeconds));
  // Nothing may be added to the script once the wait is set, so all that depends on the reply
  // happens in the answer. It holds its own copy of the claims, as this call has returned by then.
  WaitFor(kOperateCommand, [claims](HandBuilder& h, const std::optional<ClientFrame>& reply) {
    const std::optional<OwnMeld> claim = reply ? ClaimOf(claims, *reply) : std::nullopt;
    if (!claim) {
      h.Out().Pause(h.plan_.stepMs);
      return;
    }
    h.GrantOwnClaim(*claim);
    h.nextTurn_ = NextSeat(h.plan_.ownSeat);
    // Next puts this ahead of the plays already queued, so the own seat discards before any later
    // turn is played.
    h.Next([op = claim->op](HandBuilder& next) {
      if (op == kExposedKong) next.Draw(next.plan_.ownSeat);
      next.OwnDiscard(true);
    });
  });
}

// After a pass, or a reply that is no kong offered, the offer stands for the discard.
void HandBuilder::PlayOwnKongTurn(std::uint8_t kind) {
  const std::uint8_t own = plan_.ownSeat;
  nextTurn_ = NextSeat(own);
  if (Held(own) % 3 == 1) {
    // A `kind` of 0 asks for no particular tile. When no copy is left set aside, as with a
    // concealed kong whose four tiles were all dealt, the draw comes from the wall.
    const bool keptDraw = kind != 0 && HasSetAside(kind);
    // Marked as kept before it is drawn, so that after a pass the fallback discard does not throw
    // the tile away while there are others to spare.
    if (keptDraw) ownKept_.push_back(kind);
    DrawTile(own, keptDraw ? TakeSetAside(kind) : Take());
  }
  const std::vector<OwnMeld> kongs = TurnKongs(own_, ownPengs_);
  if (kongs.empty()) {
    OwnDiscard(true);
    return;
  }
  // In such a room the offer does not name the kongs, yet the reply is still matched against those
  // worked out here.
  const bool ownModel = plan_.ownOffer == kWorkOutTheTurn;
  Out().Send(OfferFrame(own, ownModel ? plan_.ownOffer : OfferMask(kongs), kOfferSeconds));
  WaitFor(kOperateCommand, [kongs](HandBuilder& h, const std::optional<ClientFrame>& reply) {
    const std::optional<OwnMeld> kong = reply ? ClaimOf(kongs, *reply) : std::nullopt;
    if (!kong) {
      h.OwnDiscard(false);
      return;
    }
    h.GrantOwnClaim(*kong);
    h.Next([](HandBuilder& next) {
      next.Draw(next.plan_.ownSeat);
      next.OwnDiscard(true);
    });
  });
}

// The own seat lays aside only a 红中 it holds: one it discarded is not replaced.
void HandBuilder::PlaySelfKong(std::uint8_t seat, std::uint8_t kong, std::uint8_t kind) {
  const bool own = seat == plan_.ownSeat;
  nextTurn_ = NextSeat(seat);
  if (Held(seat) % 3 == 1) {
    // Not marked as kept, unlike the draw in PlayOwnKongTurn: the tile is laid out in this same
    // play.
    const bool keptDraw = own && !OwnHolds(kind) && HasSetAside(kind);
    DrawTile(seat, keptDraw ? TakeSetAside(kind) : Take());
  }
  // Checked again after the draw, since the seat may have drawn another tile or none; the turn
  // then goes on as a plain discard.
  if (own && !OwnHolds(kind)) {
    OwnDiscard(true);
    return;
  }
  // For another seat the copies must be set aside beforehand: four for a concealed kong, one for
  // an added kong or a 红中.
  TakeFromHand(seat, kind, HandTiles(kong));
  Announce(KongFrame(seat, kong, kind));
  Draw(seat);
  Discard(seat);
}

void HandBuilder::GrantOwnClaim(const OwnMeld& claim) {
  // Hand, kept tiles and count shrink together, since the draw test relies on the count and
  // OwnSpares on the kept tiles being part of the hand. A kong's replacement draw is left to the
  // caller.
  for (const std::uint8_t tile : claim.taken) {
    RemoveOne(own_, tile);
    RemoveOne(ownKept_, tile);
    --Held(plan_.ownSeat);
  }
  // Remembered so that TurnKongs can offer the added kong once the fourth copy is in hand; that
  // kong then takes the peng off the list.
  if (claim.op == kPeng) ownPengs_.push_back(claim.tiles[2]);
  if (claim.op == kAddedKong) RemoveOne(ownPengs_, claim.tiles[2]);
  Announce(MeldFrame(plan_.ownSeat, claim.op, claim.tiles));
}

std::uint8_t HandBuilder::DealTile() {
  if (ownDeal_.empty()) return Take();
  const std::uint8_t tile = ownDeal_.back();
  ownDeal_.pop_back();
  return tile;
}

bool HandBuilder::HasSetAside(std::uint8_t kind) const {
  return std::find(setAside_.begin(), setAside_.end(), kind) != setAside_.end();
}

bool HandBuilder::OwnHolds(std::uint8_t kind) const {
  return std::find(own_.begin(), own_.end(), kind) != own_.end();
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
  // Each kept entry shields one copy only: with three of a kind in hand and two kept, the third is
  // to spare.
  for (const std::uint8_t kept : ownKept_) RemoveOne(spares, kept);
  return spares;
}

// With no tile to spare, a kept one: the meld it was kept for is no longer offered.
std::uint8_t HandBuilder::OwnFallback(const std::vector<std::uint8_t>& spares) const {
  const std::vector<std::uint8_t>& from = spares.empty() ? own_ : spares;
  if (from.empty()) throw std::out_of_range("the own hand holds no tile");
  // With 0x26, 0x27 and 0x31 in hand, the first two kept and 0x27 just drawn, the drawn tile is
  // not among the spares and 0x31 goes.
  if (std::find(from.begin(), from.end(), drawn_) != from.end()) return drawn_;
  return from.back();
}

void HandBuilder::Announce(const ServerFrame& frame) { Out().Send(frame).Pause(plan_.stepMs); }

namespace {

struct Seats {
  std::uint8_t own, right, opposite, left;
};

// For the own seat 4: right 8, opposite 1, left 2.
Seats SeatsOf(const HandPlan& plan) {
  const std::uint8_t right = NextSeat(plan.ownSeat);
  const std::uint8_t opposite = NextSeat(right);
  return {plan.ownSeat, right, opposite, NextSeat(opposite)};
}

}  // namespace

HandBuilder& OwnMelds(HandBuilder& hand) {
  const Seats s = SeatsOf(hand.Plan());
  // The 红中 goes first: with one copy gone, SetAsideKind cannot choose its kind for a peng or kong
  // later on.
  hand.SetAside(kRedDragon);
  const std::uint8_t concealed = hand.SetAsideKind(true);
  const std::uint8_t peng = hand.SetAsideKind(true);
  const std::uint8_t exposed = hand.SetAsideKind(true);
  const std::uint8_t leftPeng = hand.SetAsideKind();
  const std::uint8_t oppositeKong = hand.SetAsideKind();
  const std::uint8_t chi = hand.DealChiChoice();
  // With the three chi tiles, twelve of the own tiles are fixed in advance. Two of the peng's
  // copies stay set aside, one for the right seat's discard and one for the own draw that makes
  // the added kong.
  return hand.DealToOwn(concealed, 4)
      .DealToOwn(peng, 2)
      .DealToOwn(exposed, 3)
      .Open()
      .TurnsUntil(s.own)
      .OwnKongTurn(concealed)
      .TurnsUntil(s.left)
      .OfferClaim(s.left, chi)
      .TurnsUntil(s.right)
      .OfferClaim(s.right, peng)
      .Claim(s.right, s.left, kPeng, leftPeng)
      .TurnsUntil(s.own)
      .SelfKong(s.own, kAddedKong, kRedDragon)
      .TurnsUntil(s.right)
      .OfferClaim(s.right, exposed)
      .TurnsUntil(s.own)
      .OwnKongTurn(peng)
      .TurnsUntil(s.right)
      .Claim(s.right, s.opposite, kExposedKong, oppositeKong);
}

HandScript OwnMeldsHand(const HandPlan& plan) {
  HandBuilder hand(plan);
  const Seats s = SeatsOf(plan);
  // The opposite seat's discard after its kong passes the turn to the left seat, so this win
  // follows in turn order.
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
  // From here each play leaves the turn to the seat the next one names, so only the first needs
  // TurnsUntil; moving or dropping one breaks that order. The right seat's peng uses three copies
  // of its kind and its added kong the fourth.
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
