// Hand sorting and arrangement.
#include "table/hand_order.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ground/data.h"
#include "ground/general_tiles.h"
#include "platform/vb/numbers.h"
#include "table/seat_records.h"
#include "table/tile_codes.h"

namespace morvast {

namespace {

// The suit is the second hex digit from the right and the rank the last one: 0x23 gives suit bits
// 2 and rank 3. Higher digits do not count.
int SuitBits(std::int16_t code) { return (code / 16) & 0x0F; }
int Rank(std::int16_t code) { return code & 0x0F; }

// The exchange sort of the hand: each place in turn takes the first of the codes after it.
template <typename Code>
void ExchangeSort(Code&& code, long first, long last) {
  // An empty range, with last below first, does nothing; callers rely on this for a count of 0.
  for (long i = first; i < last; ++i)
    for (long j = i + 1; j <= last; ++j)
      if (TileBefore(code(j), code(i))) std::swap(code(i), code(j));
}

// Moves the `copies` slots of `tile` from their first place up to `front`: the codes from front to
// that place slide back over them.
void MoveCopiesTo(SeatInfo& seat, long front, long last, std::int16_t tile, int copies) {
  // Needs the copies side by side, as they are after the sort. With A B T T C, front at A and two
  // copies, B and then A move two places on and T fills the first two: T T A B C. The slide runs
  // from the back so that no code is overwritten before it has moved.
  long found = front;
  while (found <= last && seat.Slot(found).Tile != tile) ++found;
  if (found > last) return;
  for (long i = found - 1; i >= front; --i) seat.Slot(i + copies).Tile = seat.Slot(i).Tile;
  for (long i = front; i < front + copies; ++i) seat.Slot(i).Tile = tile;
}

int Copies(const SeatInfo& seat, long first, long last, std::int16_t tile) {
  int copies = 0;
  for (long i = first; i <= last; ++i) copies += seat.Slot(i).Tile == tile ? 1 : 0;
  return copies;
}

std::int16_t Face(std::uint8_t position, std::int16_t code) {
  const TileView view = position == 0 ? TileView::OwnHand : static_cast<TileView>(position);
  return StandingFace(view, code);
}

}  // namespace

bool TileBefore(std::int16_t a, std::int16_t b) {
  if (SuitBits(a) != SuitBits(b)) return SuitBits(a) > SuitBits(b);
  return Rank(a) < Rank(b);
}

void ArrangeHand(std::uint8_t position, std::int16_t count) {
  SeatInfo& seat = custom(position);
  const long first = seat.HandStart;
  // Bounds the count to 0 .. 18 - HandStart. From slot 4 a count of 20 becomes 14 and last is 17;
  // a count of 0 or less gives last 3, and the loops below do nothing.
  const long last = first + std::max<long>(0, std::min<long>(count, kSlotLast + 1 - first)) - 1;
  // The codes before the sort, kept under their slot numbers for the redraw test at the end.
  std::array<std::int16_t, kSlotLast + 1> before{};
  for (long i = first; i <= last; ++i) before.at(static_cast<std::size_t>(i)) = seat.Slot(i).Tile;

  seat.HunNum = static_cast<std::int16_t>(Copies(seat, first, last, hunPai));
  seat.FanNum = static_cast<std::int16_t>(Copies(seat, first, last, fanPai));
  ExchangeSort([&seat](long i) -> std::int16_t& { return seat.Slot(i).Tile; }, first, last);
  // Must follow the sort, which brings equal codes together. The hunPai copies then start after
  // the FanNum places, so they cannot push the fanPai copies back.
  MoveCopiesTo(seat, first, last, fanPai, seat.FanNum);
  if (hunPai != fanPai) MoveCopiesTo(seat, first + seat.FanNum, last, hunPai, seat.HunNum);

  const bool onlyChanged = position == 0 && dealState >= 1;
  for (long i = first; i <= last; ++i) {
    const SlotInfo& slot = seat.Slot(i);
    // The images do not move with the codes, so a slot that holds the same code as before already
    // shows the right face.
    if (slot.Image < 0 || (onlyChanged && slot.Tile == before.at(static_cast<std::size_t>(i))))
      continue;
    SetTilePicture(slot.Image, Face(position, slot.Tile));
  }
}

void SortTileCodes(std::span<std::int16_t> codes, std::uint8_t n) {
  // An n of 0 makes the last index -1, and nothing is sorted.
  const long count = std::min<long>(n, static_cast<long>(codes.size()));
  ExchangeSort([codes](long i) -> std::int16_t& { return codes[static_cast<std::size_t>(i)]; }, 0,
               count - 1);
}

void SortHand(std::uint8_t position, std::int16_t count) { ArrangeHand(position, count); }

std::int16_t FindHandSlot(std::int16_t imageIndex) {
  const SeatInfo& own = custom(0);
  const SlotRange concealed = ConcealedSlots(own);
  // Searches only the range that ConcealedSlots gives and returns the first match, so an image
  // found in any other slot counts as not in the hand.
  for (long i = concealed.first; i <= concealed.last; ++i)
    if (own.Slot(i).Image == imageIndex) return static_cast<std::int16_t>(i);
  return -1;
}

std::int16_t IsHandImage(std::int16_t imageIndex) {
  return vb::ToFlag(FindHandSlot(imageIndex) >= 0);
}

}  // namespace morvast
