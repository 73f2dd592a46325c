// The replies to the offer and the own discard.
#include "play/claims/replies.h"

#include <algorithm>
#include <array>

#include "ground/data.h"
#include "table/own_claim.h"
#include "table/seat_records.h"
#include "wire/commands.h"
#include "wire/frame_writer.h"
#include "wire/operate_codes.h"

namespace morvast {

namespace {

constexpr std::int16_t kLaidOutTag = 0x2000;
constexpr std::int16_t kDiscardTag = 0x4000;
constexpr std::int16_t kCodeBits = 0x0FFF;

std::int16_t Tagged(std::int16_t tile, std::int16_t tag) {
  return static_cast<std::int16_t>((tile & kCodeBits) | tag);
}

void SendOwn(std::int16_t command, const std::array<std::int16_t, 4>& values) {
  CmdInfo info;
  info.Cmd = command;
  info.Seat = custom(0).Seat;
  for (long i = 0; i <= 3; ++i) info.value(i) = values.at(static_cast<std::size_t>(i));
  SendCmd(info);
}

// Sends the claim and records it as the own claim. Its tiles (TileCodes) travel as tile words from
// element `firstNamed` on; the elements before it are 0.
void SendClaim(std::int16_t operation, const std::array<std::int16_t, 3>& tiles,
               std::size_t firstNamed = 0) {
  std::array<std::int16_t, 4> values{operation, 0, 0, 0};
  for (std::size_t i = firstNamed; i < tiles.size(); ++i)
    values.at(i + 1) = Tagged(tiles.at(i), kLaidOutTag);
  SendOwn(CmdOperate, values);
  replySent = -1;
  claimSent = -1;
  ownClaim.operation = operation;
  for (long i = 0; i <= 2; ++i) ownClaim.tiles(i) = tiles.at(static_cast<std::size_t>(i));
}

// Copies the hand slots `from` into the next meld slots with the claim's state; every slot is
// looked up before the first one is written.
template <std::size_t N>
void Stage(const std::array<long, N>& from, SlotState state) {
  SeatInfo& seat = custom(0);
  std::array<SlotInfo, N> copies{};
  std::array<SlotInfo*, N> targets{};
  for (std::size_t i = 0; i < N; ++i) {
    copies.at(i) = seat.Slot(from.at(i));
    targets.at(i) = &seat.Slot(seat.MeldEnd - 2 + static_cast<long>(i));
  }
  for (std::size_t i = 0; i < N; ++i) {
    *targets.at(i) = copies.at(i);
    targets.at(i)->State = state;
  }
}

// The discard in the centre as the third staged tile.
void StageDiscard(std::int16_t tile, SlotState state) {
  SlotInfo& third = custom(0).Slot(custom(0).MeldEnd);
  third.Tile = tile;
  third.Image = outImage;
  third.State = state;
}

// Three equal hand tiles from slot a, for either kong that takes them from the hand.
void SendHandKong(std::int16_t a, SlotState state, std::int16_t operation) {
  const std::int16_t tile = custom(0).Slot(a).Tile;
  Stage<3>({a, a + 1L, a + 2L}, state);
  gangChoice(0) = a;
  SendClaim(operation, {tile, tile, tile});
}

// The first concealed slot p with Slot(p) and Slot(p + 1) holding `tile`, -1 when there is none.
long FirstPair(std::int16_t tile) {
  const SeatInfo& seat = custom(0);
  const SlotRange range = ConcealedSlots(seat);
  for (long p = range.first; p < range.last; ++p)
    if (seat.Slot(p).Tile == tile && seat.Slot(p + 1).Tile == tile) return p;
  return -1;
}

}  // namespace

void SendChi(std::int16_t a, std::int16_t b) {
  const SeatInfo& seat = custom(0);
  const bool aFirst = (seat.Slot(a).Tile & 0x0F) <= (seat.Slot(b).Tile & 0x0F);
  const long low = aFirst ? a : b;
  const long high = aFirst ? b : a;
  const std::array<std::int16_t, 3> tiles{seat.Slot(low).Tile, seat.Slot(high).Tile, outTile};
  Stage<2>({low, high}, SlotChi);
  StageDiscard(outTile, SlotChi);
  chiChoice(0) = std::min(a, b);
  chiChoice(1) = std::max(a, b);
  SendClaim(OpChi, tiles);
}

void SendPeng(std::int16_t tile) {
  const auto claimed = static_cast<std::int16_t>(tile & 0xFF);
  const long p = FirstPair(claimed);
  if (p < 0) return PassIfUnanswered();
  Stage<2>({p, p + 1}, SlotPeng);
  StageDiscard(claimed, SlotPeng);
  const std::int16_t staged = custom(0).Slot(custom(0).MeldEnd - 2).Tile;
  SendClaim(OpPeng, {staged, staged, staged});
}

void SendMingGang(std::int16_t a) { SendHandKong(a, SlotMingGang, OpMingGang); }

void SendAnGang(std::int16_t a) { SendHandKong(a, SlotAnGang, OpAnGang); }

void SendBuGang(std::int16_t a) {
  const std::int16_t tile = custom(0).Slot(a).Tile;
  Stage<1>({a}, SlotBuGang);
  gangChoice(0) = a;
  SendClaim(OpBuGang, {0, 0, tile}, 2);
}

void SendHu() { SendClaim(OpHu, {0, 0, 0}, 3); }

void PassIfUnanswered() {
  if (replySent != 0) return;
  SendOwn(CmdOperate, {OpPass, 0, 0, 0});
  replySent = -1;
}

void SendDiscard(std::int16_t tile) { SendOwn(CmdDiscard, {0, 0, 0, Tagged(tile, kDiscardTag)}); }

}  // namespace morvast
