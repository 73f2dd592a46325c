/*
 * Keeps the own hand in step with the server: saveInfo picks a handler by command and drops most
 * commands of other seats. Deal, Draw, Discard, Peng and the kongs edit the entries, while flags
 * such as JustDraw, JustGang and FirstTurn carry what has just happened to the next Offer, where
 * CalcOperateCode reads them. A command that does not fit goes to Refuse, and from then on Offer
 * answers OpPass without consulting the model until a hand start makes it reliable again.
 */
#include "play/model/save_info.h"

#include "platform/ui/app.h"
#include "play/model/illegal_tip.h"
#include "play/model/operate_code.h"
#include "wire/commands.h"
#include "wire/msg_frame.h"
#include "wire/operate_codes.h"

namespace morvast {

std::int16_t localOpMode = 0;

namespace {

// Command 1: tile i's rank at byte 16 + 2i, its suit bit at 17 + 2i.
constexpr long kDealTiles = 12;
constexpr long kDealRank = frame::kPayload;
constexpr long kDealSuit = frame::kPayload + 1;

bool IsOwnSeat(const CmdInfo& info, const SeatInfo& seat0) {
  return (info.Seat & frame::kSeatMask) == (seat0.Seat & frame::kSeatMask);
}

// A command the model cannot take: nothing of it is applied.
void Refuse() { myHandReliable = false; }

bool HasRoom(const HandInfo& hand, long entries) { return hand.TileNum + entries <= kHandEntries; }

// The caller checks HasRoom first; nothing here stops a write past the last entry.
void Append(HandInfo& hand, std::int32_t word) {
  hand.Tile(hand.TileNum) = word;
  ++hand.TileNum;
}

// Turns up to `limit` concealed copies of `code`, first ones first, into laid-out ones; returns how
// many it turned.
int LayOut(HandInfo& hand, std::int32_t code, int limit) {
  int turned = 0;
  for (long i = 0; i < hand.TileNum && turned < limit; ++i) {
    if (hand.Tile(i) == kConcealedTag + code) {
      hand.Tile(i) = kLaidOutTag + code;
      ++turned;
    }
  }
  return turned;
}

void Deal(HandInfo& hand) {
  if (!HasRoom(hand, kDealTiles)) return Refuse();
  for (long i = 0; i < kDealTiles; ++i) {
    // The suit bit goes to the high half of the code: suit 2 and rank 5 give 2 * 16 + 5 = 0x25,
    // the 5条.
    Append(hand, kConcealedTag + Msg(kDealSuit + 2 * i) * 16 + Msg(kDealRank + 2 * i));
  }
}

void Discard(HandInfo& hand, std::int32_t code) {
  // Noted before the search, so it holds even if the tile is not found among the entries; from
  // then on CalcOperateCode no longer tests for a win.
  if (code == hand.Hun1 || code == hand.Hun2) hand.HunOut = -1;
  for (long i = 0; i < hand.TileNum; ++i) {
    if (hand.Tile(i) != kConcealedTag + code) continue;
    --hand.TileNum;
    // The last entry fills the hole, so the order of the entries is not kept. If the discard is
    // itself the last one, it is copied onto itself and then cleared.
    hand.Tile(i) = hand.Tile(hand.TileNum);
    hand.Tile(hand.TileNum) = 0;
    break;
  }
  hand.JustPeng = 0;
  hand.LastPeng = 0;
}

void Draw(HandInfo& hand, std::int32_t code) {
  if (!HasRoom(hand, 1)) return Refuse();
  hand.CurTile = kConcealedTag + code;
  Append(hand, hand.CurTile);
  hand.JustDraw = -1;
}

void Offer(HandInfo& hand, CmdInfo& info, bool own) {
  if (info.value(0) == OfferCalc && own) {
    info.value(0) = myHandReliable ? CalcOperateCode(hand) : OpPass;
    // Cleared only after the calculation, which passes it to CheckHu; thus just the first own
    // OfferCalc can count as the first turn.
    hand.FirstTurn = 0;
  } else if (info.value(0) == OfferIllegal) {
    info.value(0) = OpPass;
    ShowIllegalTip();
  }
}

void Peng(HandInfo& hand, std::int32_t code) {
  // Room is tested before LayOut turns anything, so a refused peng leaves the entries as they
  // were. With fewer than two copies the message box below applies instead.
  if (CountTile(hand, code) >= 2 && (!HasRoom(hand, 1) || hand.PengNum >= kHandPengs)) {
    return Refuse();
  }
  if (LayOut(hand, code, 2) < 2) {
    ui::MsgBox(QStringLiteral("Err in pengPai of saveInfo"), ui::vbOKOnly);
    return;
  }
  Append(hand, kLaidOutTag + code);
  hand.Peng(hand.PengNum) = code;
  ++hand.PengNum;
  hand.JustPeng = -1;
  hand.LastPeng = code;
}

// A concealed kong lays out every concealed copy; an exposed one adds the claimed discard.
void Kong(HandInfo& hand, std::int32_t code, bool claimed) {
  // Stands before the first change, so a refusal leaves JustGang and the entries alone. A
  // concealed kong only retags entries and needs no room.
  if (claimed && !HasRoom(hand, 1)) return Refuse();
  hand.JustGang = -1;
  LayOut(hand, code, kHandEntries);
  if (claimed) Append(hand, kLaidOutTag + code);
}

// The added kong's tile stays in Peng.
void AddedKong(HandInfo& hand, std::int32_t code) {
  hand.JustGang = -1;
  LayOut(hand, code, 1);
}

void Operate(HandInfo& hand, const CmdInfo& info) {
  const std::int32_t tile = info.value(1) & 0xFF;
  switch (info.value(0)) {
    case OpPeng:
      return Peng(hand, tile);
    case OpMingGang:
      return Kong(hand, tile, true);
    case OpAnGang:
      return Kong(hand, tile, false);
    case OpBuGang:
      // The added kong's tile comes in value 3, while the other operations take theirs from value
      // 1.
      return AddedKong(hand, info.value(3) & 0xFF);
    default:
      return;  // a chi is not recorded
  }
}

}  // namespace

void saveInfo(HandInfo& hand, CmdInfo& info, const SeatInfo& seat0) {
  const bool own = IsOwnSeat(info, seat0);
  switch (info.Cmd) {
    case CmdDeal:
      if (own) Deal(hand);
      return;
    case CmdDiscard:
      if (own) Discard(hand, info.value(3) & 0xFF);
      return;
    case CmdHandStart:
      ClearInfo(hand);
      myHandReliable = true;
      return;
    case CmdDraw:
      if (own) Draw(hand, info.value(3) & 0xFF);
      return;
    case CmdOffer:
      return Offer(hand, info, own);
    case CmdOperate:
      if (own) Operate(hand, info);
      return;
    case CmdWildTile:
      hand.Hun1 = info.value(2);
      hand.Hun2 = info.value(3);
      return;
    case CmdContinue:
      if (own && info.value(3) == ContinueDealer) hand.FirstTurn = -1;
      return;
    default:
      return;
  }
}

}  // namespace morvast
