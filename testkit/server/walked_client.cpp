/*
 * Keeps a running model of the own seat's tiles, pengs and latest offer from the frames a script
 * sends, and works out claims and discards from it. Walk shows each frame to Saw before passing it
 * on, so the model is up to date by the time the script asks Reply for an answer. Saw alone
 * changes the model; Reply, Claim and Discard just read it. A claim therefore rests on the last
 * offer, the last discard and the hand as the frames left them.
 */
#include "testkit/server/walked_client.h"

#include <algorithm>
#include <array>

#include "testkit/server/operation_frames.h"
#include "testkit/server/own_claims.h"
#include "testkit/server/play_frames.h"

namespace testkit {

namespace {

constexpr std::uint16_t kDiscardTag = 0x4000;
constexpr int kDealt = 12;
constexpr qsizetype kFirstDealByte = 16;
// The claims in the order of preference.
constexpr std::array<std::uint8_t, 5> kPreferred{kConcealedKong, kAddedKong, kExposedKong, kPeng,
                                                 kChi};

// Keeping the low byte drops flags in the high one: a discard word of 0x4000 | 0x25 gives tile
// 0x25.
std::uint8_t Low(const ClientFrame& frame, int word) {
  return static_cast<std::uint8_t>(frame.words.at(static_cast<std::size_t>(word)) & 0xFF);
}

// A tile that is not in the list is passed over, so asking for more copies than there are removes
// those present and goes on.
void RemoveCopies(std::vector<std::uint8_t>& tiles, std::uint8_t tile, int copies) {
  for (int i = 0; i < copies; ++i) {
    const auto at = std::find(tiles.begin(), tiles.end(), tile);
    if (at != tiles.end()) tiles.erase(at);
  }
}

// The hand tiles an announced own meld took, but the chi's.
int MeldCopies(std::uint8_t op) {
  switch (op) {
    case kPeng:
      return 2;
    case kExposedKong:
      return 3;
    case kConcealedKong:
      return 4;
    case kAddedKong:
      // The other three copies left the hand when the peng was announced.
      return 1;
    default:
      return 0;
  }
}

}  // namespace

WalkedClient::WalkedClient(std::uint8_t ownSeat, bool claims, bool discardsLowest)
    : ownSeat_(ownSeat), claims_(claims), discardsLowest_(discardsLowest) {}

void WalkedClient::Walk(const HandScript& script,
                        const std::function<void(const ServerFrame&)>& send) {
  WalkScript(
      script,
      [&](const ServerFrame& frame) {
        Saw(frame);
        send(frame);
      },
      [this](std::uint16_t command) { return Reply(command); });
}

void WalkedClient::Saw(const ServerFrame& sent) {
  // The frame goes through its encoded bytes to get the client's view of its words; one that does
  // not decode leaves the model as it was.
  const std::optional<ClientFrame> frame = DecodeClientFrame(sent.Encode());
  if (!frame) return;
  const bool own = frame->seat == ownSeat_;
  switch (frame->command) {
    case kDealCommand:
      hand_.clear();
      pengs_.clear();
      for (int i = 0; i < kDealt; ++i) {
        // Each tile takes two bytes, low half first: tile 11 lies at bytes 38 and 39, and the
        // values 5 and 2 there make 0x25.
        const qsizetype at = kFirstDealByte + 2 * i;
        hand_.push_back(static_cast<std::uint8_t>(frame->At(at + 1) << 4 | frame->At(at)));
      }
      break;
    case kDrawCommand:
      if (own) hand_.push_back(Low(*frame, 3));
      break;
    case kDiscardCommand:
      if (own) RemoveCopies(hand_, Low(*frame, 3), 1);
      // Any seat's discard is remembered, since the next offer may be for it.
      discard_ = Low(*frame, 3);
      discarder_ = frame->seat;
      break;
    case kOfferCommand:
      if (!own) break;
      offer_ = Low(*frame, 0);
      // A hand waiting for a discard holds 14, 11, 8, 5 or 2 tiles, each leaving 2 when divided by
      // 3; between turns it holds 13, 10 and so on, leaving 1. This tells an offer after an own
      // draw from one on another seat's discard.
      ownTurn_ = hand_.size() % 3 == 2;
      break;
    case kOperateCommand:
      if (!own) break;
      RemoveCopies(hand_, Low(*frame, 3), MeldCopies(Low(*frame, 0)));
      // MeldCopies gives 0 for a chi, so its two hand tiles are taken out here, from words 1 and
      // 2.
      if (Low(*frame, 0) == kChi) {
        RemoveCopies(hand_, Low(*frame, 1), 1);
        RemoveCopies(hand_, Low(*frame, 2), 1);
      }
      if (Low(*frame, 0) == kPeng) pengs_.push_back(Low(*frame, 3));
      // The peng has become a kong and must not be offered to TurnKongs again.
      if (Low(*frame, 0) == kAddedKong) RemoveCopies(pengs_, Low(*frame, 3), 1);
      break;
    default:
      break;
  }
}

std::optional<ClientFrame> WalkedClient::Reply(std::uint16_t command) const {
  if (command == kOperateCommand) return Claim();
  if (command == kDiscardCommand) return Discard();
  return std::nullopt;
}

std::optional<ClientFrame> WalkedClient::Claim() const {
  if (!claims_) return std::nullopt;
  const std::vector<OwnMeld> claims =
      ownTurn_ ? TurnKongs(hand_, pengs_)
               : DiscardClaims(hand_, discard_, NextSeat(discarder_) == ownSeat_);
  // A claim needs both its bit in the offer and a meld the hand can form; failing either, the next
  // kind is tried. The search runs from the back so that the later of two chis wins.
  for (const std::uint8_t op : kPreferred) {
    if ((offer_ & op) == 0) continue;
    const auto last = std::find_if(claims.rbegin(), claims.rend(),
                                   [op](const OwnMeld& claim) { return claim.op == op; });
    if (last != claims.rend())
      return DecodeClientFrame(MeldFrame(ownSeat_, op, last->tiles).Encode());
  }
  return std::nullopt;
}

std::optional<ClientFrame> WalkedClient::Discard() const {
  if (!discardsLowest_ || hand_.empty()) return std::nullopt;
  const std::uint8_t lowest = *std::min_element(hand_.begin(), hand_.end());
  // The tile stays in hand_ here; it leaves when an own discard frame passes through Saw.
  return DecodeClientFrame(
      ServerFrame(kDiscardCommand).Seat(ownSeat_).Word(3, kDiscardTag | lowest).Encode());
}

}  // namespace testkit
