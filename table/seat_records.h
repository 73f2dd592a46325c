// The seat records of the four places at the table, indexed by RelPos (0 own, 1 left, 2 opposite,
// 3 right), and the companion arrays that the hand resets clear with them. Alive for the whole run;
// every index goes through checked arrays (run-time error 9 outside the bounds).
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/vb/vb_array.h"

namespace morvast {

// What a tile slot holds. Only Peng is ever tested; the others record how the slot was filled.
enum SlotState : int16_t {
  SlotEmpty = 0,      // also concealed tiles restored after a reconnect
  SlotConcealed = 1,  // dealt or drawn
  SlotChi = 2,        // a tile of the own seat's chi
  SlotPeng = 3,       // a peng; every tile of another seat's meld; every restored laid-out tile
  SlotMingGang = 4,   // the own seat's exposed kong
  SlotAnGang = 5,     // the own seat's concealed kong
  SlotBuGang = 6,     // the own seat's added kong
};

// One tile place. Tiles move between slots by whole-slot copies (plain assignment).
struct SlotInfo {
  int16_t State = 0;  // a SlotState
  int16_t Tile = 0;   // the TileCode
  int16_t Image = 0;  // the MJ_Image index that shows the tile; -1 = none

  bool operator==(const SlotInfo&) const = default;
};

inline constexpr long kSlotFirst = 0;
inline constexpr long kSlotLast = 17;
using SlotArray = vb::VbArray<SlotInfo, kSlotFirst, kSlotLast>;

struct SeatInfo {
  QString Name;  // the account name at this place; custom(0).Name is the own account
  int64_t HandCoin =
      0;             // coins won (+) or lost (-) in the last settlement, as the frame carries them
  uint8_t Seat = 0;  // SeatCode 1, 2, 4 or 8 of the server seat here; 0 = nobody
  int16_t Zhuang = 0;  // -1 = this place deals the hand
  int16_t OutX = 0;    // Left, Top of the next discard place (pixels of Pic1)
  int16_t OutY = 0;
  int16_t OutRowX = 0;  // start of the river rows of 8
  int16_t OutRowY = 0;
  int16_t HandX = 0;  // origin of the hand line
  int16_t HandY = 0;
  SlotArray Slot;
  int16_t MeldEnd = 0;        // last slot of the next meld (3 own, 4 others per hand; +3 per meld)
  int16_t HandStart = 0;      // first concealed slot
  int16_t HandNum = 0;        // number of concealed tiles
  int16_t HunNum = 0;         // concealed copies of the wild tile hunPai
  int16_t FanNum = 0;         // concealed copies of fanPai; not reset per hand
  int16_t ExtraZhongNum = 0;  // 红中 tiles laid aside in extraRow rows 0..3 (table restore)
  int16_t ExtraHunNum = 0;    // tiles laid aside in extraRow rows 4..7 (table restore)
};

// The slot range of a seat's concealed tiles, HandStart .. HandStart + HandNum - 1, bounded to the
// slots that exist: bad counters give a shorter or empty range, never an index outside 0..17.
struct SlotRange {
  long first;
  long last;  // last < first: empty
};
SlotRange ConcealedSlots(const SeatInfo& seat);

extern vb::VbArray<SeatInfo, 0, 3> custom;

// Companion arrays, indexed like the records.
extern vb::VbArray2<int16_t, 1, 3, 0, 17> revealedTiles;  // other seats' hands at the showdown
extern vb::VbArray2<int16_t, 0, 3, 0, 7> extraRow;  // MJ_Image indexes laid aside above a hand
extern vb::VbArray<int16_t, 0, 135> rightOut;       // the right-hand seat's river in filing order
extern int16_t rightOutCount;
// Per seat (RelPos) the images filed into its rows this hand, in filing order.
extern vb::VbArray<std::vector<int16_t>, 0, 3> filedTiles;
extern vb::VbArray2<int32_t, 0, 3, 0, 16> scoreInfo;  // settlement values per seat
// The columns of scoreInfo with a meaning of their own: the hu score, the base score and the coin
// unit (its low byte 1: 金币, else 金条).
inline constexpr long kHuColumn = 1;
inline constexpr long kBaseColumn = 11;
inline constexpr long kUnitColumn = 13;
extern vb::VbArray<double, 0, 3> handScore;
extern vb::VbArray<QString, 0, 3> seatNames;  // account names by server seat index

}  // namespace morvast
