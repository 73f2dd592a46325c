// The own announcement's meld.
#include "operations/own_announcement.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "ground/data.h"
#include "ground/general_tiles.h"
#include "ground/main_form.h"
#include "operations/kong_record.h"
#include "operations/meld_aside.h"
#include "operations/own_melds.h"
#include "table/hand_order.h"
#include "table/own_claim.h"
#include "table/seat_records.h"
#include "table/tile_codes.h"
#include "table/tile_sizes.h"
#include "wire/operate_codes.h"

namespace morvast {

namespace {

// Turns an announcement into an own meld in three stages: find the hand slots, have their copies
// staged from Slot(MeldEnd - 2) on, then move pictures and counters. LayOutOwnMeld drives this,
// and MeldSlotsFor decides between the slots the claim chose and a new search in the sorted hand.
// All of it works on custom(0), so order matters: staging precedes the layout, which overwrites
// hand slots, and the counters change once the hand has closed up, because that step reads their
// old values.
SeatInfo& Own() { return custom(0); }

// The hand slots a meld takes: a chi's pair (first < second); a peng's pair; the first of a
// kong's three or four; the added kong's tile (first only).
struct MeldSlots {
  long first;
  long second;
};

// Equal tiles a kong takes from the hand.
long KongLength(std::int16_t op) {
  if (op == OpAnGang) return 4;
  return op == OpMingGang ? 3 : 1;
}

// The range test comes first, so a stale or negative slot number is refused before Slot is read.
// The image is required because the layout moves it.
bool Holds(long k, std::int16_t tile) {
  const SlotRange concealed = ConcealedSlots(Own());
  return k >= concealed.first && k <= concealed.last && Own().Slot(k).Tile == tile &&
         Own().Slot(k).Image >= 0;
}

bool HoldsRun(long first, long length, std::int16_t tile) {
  for (long k = first; k < first + length; ++k)
    if (!Holds(k, tile)) return false;
  return true;
}

// Room for the layout: the meld slots above slot 0 and, for a chi or peng, the close-up's last
// slot inside the record.
bool HasRoom(std::int16_t op) {
  const SeatInfo& own = Own();
  // With MeldEnd 3 the staged slots are 1 to 3. MeldEnd must stay below HandStart, or staging
  // would overwrite concealed tiles.
  if (own.MeldEnd - 2 < 1 || own.MeldEnd >= own.HandStart) return false;
  // Closing up after a pair writes Slot(HandStart + HandNum), one past the last concealed tile:
  // HandStart 4 and HandNum 13 need slot 17.
  return (op != OpChi && op != OpPeng) || SlotArray::InRange(long{own.HandStart} + own.HandNum);
}

bool IsChiPair(long a, long b, const AnnouncedTiles& tiles) {
  // ShowMyChi closes the gap from b down to a + 2 and then from a + 1, so the slots must ascend;
  // the tiles may match in either order.
  if (a >= b) return false;
  const std::int16_t ta = Own().Slot(a).Tile;
  const std::int16_t tb = Own().Slot(b).Tile;
  const bool inHand = Holds(a, ta) && Holds(b, tb);
  return inHand && ((ta == tiles[0] && tb == tiles[1]) || (ta == tiles[1] && tb == tiles[0]));
}

// The first slot from `from` holding the tile, -1 none.
long FirstSlotOf(std::int16_t tile, long from) {
  const SlotRange concealed = ConcealedSlots(Own());
  for (long k = std::max(from, concealed.first); k <= concealed.last; ++k)
    if (Holds(k, tile)) return k;
  return -1;
}

long FirstRunOf(std::int16_t tile, long length) {
  const SlotRange concealed = ConcealedSlots(Own());
  for (long k = concealed.first; k <= concealed.last; ++k)
    if (HoldsRun(k, length, tile)) return k;
  return -1;
}

long LastSlotOf(std::int16_t tile) {
  const SlotRange concealed = ConcealedSlots(Own());
  for (long k = concealed.last; k >= concealed.first; --k)
    if (Holds(k, tile)) return k;
  return -1;
}

std::optional<MeldSlots> Found(long first, long second) {
  // A failed peng search arrives as -1 and 0, so it is the test of first that rejects it.
  if (first < 0 || second < 0) return std::nullopt;
  return MeldSlots{first, second};
}

// The slots the reply senders would take in the sorted hand.
std::optional<MeldSlots> SearchedSlots(std::int16_t op, const AnnouncedTiles& tiles) {
  switch (op) {
    case OpChi: {
      const long a = FirstSlotOf(tiles[0], 0);
      long b = FirstSlotOf(tiles[1], 0);
      // Equal tiles would both find the same slot: with both at 5, the second search starts at 6.
      // If neither was found, the result is still -1.
      if (b == a) b = FirstSlotOf(tiles[1], a + 1);
      return Found(std::min(a, b), std::max(a, b));
    }
    case OpPeng: {
      if (tiles[0] != tiles[2] || tiles[1] != tiles[2]) return std::nullopt;
      const long p = FirstRunOf(tiles[2], 2);
      return Found(p, p + 1);
    }
    case OpMingGang:
    case OpAnGang: {
      const long a = FirstRunOf(tiles[2], KongLength(op));
      return Found(a, a);
    }
    case OpBuGang: {
      const long a = LastSlotOf(tiles[2]);
      return Found(a, a);
    }
    default:
      return std::nullopt;
  }
}

// The slots as the claim chose them; nullopt when they no longer hold the announced tiles.
std::optional<MeldSlots> ChosenSlots(std::int16_t op, const AnnouncedTiles& tiles) {
  switch (op) {
    case OpChi: {
      const MeldSlots pair{chiChoice(0), chiChoice(1)};
      if (!IsChiPair(pair.first, pair.second, tiles)) return std::nullopt;
      return pair;
    }
    case OpPeng:
      // Stage records no choice for a peng, so its pair is looked up in the hand as it lies,
      // before any sort.
      return SearchedSlots(op, tiles);
    default: {
      const long a = gangChoice(0);
      if (!HoldsRun(a, KongLength(op), tiles[2])) return std::nullopt;
      return MeldSlots{a, a};
    }
  }
}

// The hand slots whose copies lie in the staged slots, in order.
std::vector<long> StagedFrom(std::int16_t op, const MeldSlots& meld) {
  switch (op) {
    case OpChi:
    case OpPeng:
      return {meld.first, meld.second};
    case OpBuGang:
      return {meld.first};
    default:
      // A concealed kong stages three of its four; ShowMyAnGang takes the fourth straight from
      // hand slot first + 3.
      return {meld.first, meld.first + 1, meld.first + 2};
  }
}

bool StagedFits(std::int16_t op, const MeldSlots& meld, const AnnouncedTiles& tiles) {
  const SeatInfo& own = Own();
  const long base = own.MeldEnd - 2;
  const std::vector<long> from = StagedFrom(op, meld);
  for (std::size_t j = 0; j < from.size(); ++j) {
    const SlotInfo& staged = own.Slot(base + static_cast<long>(j));
    const SlotInfo& held = own.Slot(from[j]);
    if (staged.Image != held.Image || staged.Tile != held.Tile) return false;
  }
  // The third tile of a chi or peng is the discard, which has no hand slot to compare with, so its
  // code alone is checked.
  return (op != OpChi && op != OpPeng) || own.Slot(own.MeldEnd).Tile == tiles[2];
}

std::int16_t StagedState(std::int16_t op) {
  switch (op) {
    case OpChi:
      return SlotChi;
    case OpPeng:
      return SlotPeng;
    case OpMingGang:
      return SlotMingGang;
    case OpAnGang:
      return SlotAnGang;
    default:
      return SlotBuGang;
  }
}

// The staging of the reply senders, for slots found here.
void Stage(std::int16_t op, const MeldSlots& meld, const AnnouncedTiles& tiles) {
  SeatInfo& own = Own();
  const long base = own.MeldEnd - 2;
  const std::vector<long> from = StagedFrom(op, meld);
  for (std::size_t j = 0; j < from.size(); ++j)
    own.Slot(base + static_cast<long>(j)) = own.Slot(from[j]);
  if (op == OpChi || op == OpPeng) own.Slot(own.MeldEnd) = {0, tiles[2], outImage};
  // Must follow the copying, which brings the hand slot's State along. FindOwnPeng later
  // recognises a peng by this mark.
  for (std::size_t j = 0; j < (op == OpBuGang ? 1u : 3u); ++j)
    own.Slot(base + static_cast<long>(j)).State = StagedState(op);
  if (op == OpChi) {
    chiChoice(0) = static_cast<std::int16_t>(meld.first);
    chiChoice(1) = static_cast<std::int16_t>(meld.second);
  } else if (op != OpPeng) {
    gangChoice(0) = static_cast<std::int16_t>(meld.first);
  }
}

std::optional<MeldSlots> MeldSlotsFor(std::int16_t op, const AnnouncedTiles& tiles) {
  if (!HasRoom(op)) return std::nullopt;
  if (ownClaim.operation == op) {
    const std::optional<MeldSlots> chosen = ChosenSlots(op, tiles);
    if (chosen && StagedFits(op, *chosen, tiles)) return chosen;
  }
  // Sorting can move tiles between slots, so the claim's choice no longer counts and the search
  // must come after it. FirstRunOf also needs equal tiles side by side. The hand stays sorted even
  // when the search fails.
  SortHand(0, Own().HandNum);
  const std::optional<MeldSlots> searched = SearchedSlots(op, tiles);
  if (searched) Stage(op, *searched, tiles);
  return searched;
}

// Runs after the Show functions, which read the old counters. A peng at HandStart 4, HandNum 13,
// MeldEnd 3 leaves 7, 11 and 6, so the hand then fills slots 7 to 17.
void CountMeld(std::int16_t taken) {
  SeatInfo& own = Own();
  own.HandNum -= taken;
  own.HandStart += 3;
  own.MeldEnd += 3;
}

// The staged kong tiles take the meld size before they are laid out.
void SizeStaged(long count) {
  SeatInfo& own = Own();
  for (long k = own.MeldEnd - 2; k < own.MeldEnd - 2 + count; ++k) {
    ui::Image& picture = MainForm->MJ_Image(own.Slot(k).Image);
    picture.Height = tileH(0);
    picture.Width = tileW(0);
  }
}

// The own peng of the tile among the melds (first slots 1, 4, 7, ...); -1 none.
long FindOwnPeng(std::int16_t tile) {
  const SeatInfo& own = Own();
  // With MeldEnd 6, one meld lies in slots 1 to 3 and the limit is 1; with MeldEnd 3 it is -2 and
  // no slot is read.
  for (long k = 1; k <= own.MeldEnd - 5; k += 3)
    if (own.Slot(k).Tile == tile && own.Slot(k).State == SlotPeng) return k;
  return -1;
}

void LayOutAddedKong(long a, const AnnouncedTiles& tiles) {
  SeatInfo& own = Own();
  const long staged = own.MeldEnd - 2;
  MainForm->MJ_Image(own.Slot(staged).Image).ZOrder(0);
  SizeStaged(1);
  if (tiles[2] == kRedDragon && own.ExtraZhongNum == 0) own.Slot(0) = own.Slot(staged);
  // Sets outImage, used below, from the staged slot, and closes the gap by the old HandNum, so it
  // must precede the decrement.
  TakeFromMyHand(a);
  own.HandNum -= 1;
  const long k = FindOwnPeng(tiles[2]);
  if (k < 0) return LayAside(0, outImage, tiles[2]);
  MainForm->MJ_Image(outImage).Move(MainForm->MJ_Image(own.Slot(k + 1).Image).Left,
                                    own.HandY - OwnKongLift());
  SetTilePicture(outImage, StandingFace(TileView::FaceUp, tiles[2]));
}

}  // namespace

void LayOutOwnMeld(std::int16_t op, const AnnouncedTiles& tiles) {
  // The switch below takes whatever remains for an added kong, so other operations have to leave
  // here.
  if (op != OpChi && op != OpPeng && !IsKong(op)) return;
  const std::optional<MeldSlots> meld = MeldSlotsFor(op, tiles);
  if (!meld) return;
  switch (op) {
    case OpChi:
      ShowMyChi(meld->first, meld->second, tiles);
      return CountMeld(2);
    case OpPeng:
      ShowMyPeng(tiles);
      return CountMeld(2);
    case OpMingGang:
      SizeStaged(3);
      ShowMyMingGang(meld->first, tiles);
      return CountMeld(3);
    case OpAnGang:
      SizeStaged(3);
      ShowMyAnGang(meld->first, tiles);
      return CountMeld(4);
    default:
      return LayOutAddedKong(meld->first, tiles);
  }
}

}  // namespace morvast
