/*
 * Works out the own turn's mask by taking the newest entry out of the hand, testing it against the
 * rest and putting it back. CalcOperateCode adds to OpPass what CheckGang, CheckBuGang and, after
 * a draw, CheckHu return.
 */
#include "play/model/operate_code.h"

#include "play/model/win_patterns.h"
#include "wire/operate_codes.h"

namespace morvast {
namespace {

constexpr std::int16_t kKongCopies = 4;

// Peng sets both fields and the next Discard clears them, so no kong is offered in between.
bool JustPenged(const HandInfo& hand) { return hand.JustPeng != 0 && hand.LastPeng != 0; }

bool IsPengTile(const HandInfo& hand, std::int32_t word) {
  if (TileTag(word) != kConcealedTag) return false;
  for (std::int32_t peng : hand.Peng) {
    if (peng != 0 && TileCodeOf(word) == peng) return true;
  }
  return false;
}

}  // namespace

std::int16_t CheckGang(const HandInfo& hand, std::int32_t tile) {
  if (JustPenged(hand)) return 0;
  for (long i = 0; i < hand.TileNum; ++i) {
    if (CountTile(hand, hand.Tile(i)) >= kKongCopies) return OpAnGang;
  }
  // The tile under test is no longer among the entries, so three copies there make four with it.
  return CountTile(hand, tile) >= kKongCopies - 1 ? OpAnGang : 0;
}

std::int16_t CheckBuGang(const HandInfo& hand, std::int32_t tile) {
  if (JustPenged(hand)) return 0;
  for (long i = 0; i < hand.TileNum; ++i) {
    if (IsPengTile(hand, hand.Tile(i))) return OpBuGang;
  }
  return IsPengTile(hand, tile) ? OpBuGang : 0;
}

std::int16_t CalcOperateCode(HandInfo& hand) {
  if (hand.TileNum < 1 || hand.TileNum > kHandEntries) return OpPass;
  --hand.TileNum;
  hand.CurTile = hand.Tile(hand.TileNum);
  // CheckHu goes through all entries without regard to TileNum, so a tile left here would be
  // counted twice.
  hand.Tile(hand.TileNum) = 0;
  std::int16_t code = OpPass + CheckGang(hand, hand.CurTile) + CheckBuGang(hand, hand.CurTile);
  if (hand.JustDraw != 0 && hand.HunOut == 0) {
    code += CheckHu(hand, hand.Hun1, hand.Hun2, hand.CurTile, hand.JustGang, hand.FirstTurn);
  }
  hand.Tile(hand.TileNum) = hand.CurTile;
  ++hand.TileNum;
  hand.CurTile = 0;
  hand.JustDraw = 0;
  hand.JustGang = 0;
  return code;
}

}  // namespace morvast
