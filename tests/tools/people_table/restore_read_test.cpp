// The rules table's restore as the client reads it, in process: seeded hands of four robots,
// restored for the client at seat 4 every few moves. Every seat reads back the melds the table
// holds for it, slot by slot (a peng's or kong's slots marked, a chi's not, no slot for a kong's
// fourth), with nothing laid aside, and its concealed count; the own seat its concealed tiles.
// Over the hands every kind of meld is read back, melds of a wild tile among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <compare>
#include <map>
#include <ostream>
#include <vector>

#include "table/seat_records.h"
#include "testkit/server/operation_frames.h"
#include "testkit/session/deliver.h"
#include "testkit/session/play_table.h"
#include "testkit/table/robot.h"
#include "testkit/table/table.h"
#include "tools/people_table/table_restore.h"

namespace morvast::testing {
namespace {

using testkit::Table;

constexpr std::uint8_t kViewer = 4;  // the own seat code of the client's table
constexpr int kSeeds = 150;
constexpr int kMovesBetween = 7;  // moves between two restores

struct MeldSlot {
  int tile = 0;
  bool triplet = false;  // a peng's or a kong's (State 3), not a chi's
  auto operator<=>(const MeldSlot&) const = default;
};
using Slots = std::vector<MeldSlot>;

void PrintTo(const MeldSlot& slot, std::ostream* out) {
  *out << std::hex << slot.tile << std::dec << (slot.triplet ? " triplet" : " chi");
}

Slots Sorted(Slots meldSlots) {
  std::sort(meldSlots.begin(), meldSlots.end());
  return meldSlots;
}

// The slots the table's melds take: the first three tiles of each (a kong's fourth takes none).
Slots HeldSlots(const testkit::SeatHand& hand) {
  Slots meldSlots;
  for (const testkit::Meld& meld : hand.melds) {
    const std::vector<std::uint8_t> tiles = testkit::MeldTiles(meld);
    for (std::size_t i = 0; i < 3; ++i) meldSlots.push_back({tiles[i], meld.op != testkit::kChi});
  }
  return Sorted(meldSlots);
}

// The restored seat's meld slots: the own seat's from slot 1, the others' from slot 2, up to
// MeldEnd - 2.
Slots RestoredSlots(long pos) {
  const SeatInfo& seat = custom(pos);
  Slots meldSlots;
  for (long s = pos == 0 ? 1 : 2; s < seat.MeldEnd - 2; ++s)
    meldSlots.push_back({seat.Slot(s).Tile, seat.Slot(s).State == SlotPeng});
  return Sorted(meldSlots);
}

std::vector<int> OwnConcealed() {
  const SeatInfo& own = custom(0);
  std::vector<int> tiles;
  for (long s = own.HandStart; s < own.HandStart + own.HandNum; ++s)
    tiles.push_back(own.Slot(s).Tile);
  std::sort(tiles.begin(), tiles.end());
  return tiles;
}

// The melds read back, by operation code, and those holding a wild tile.
struct Tally {
  std::map<int, int> byOp;
  int ofWild = 0;

  void Count(const Table& table, const testkit::Meld& meld) {
    ++byOp[meld.op];
    const std::vector<std::uint8_t> tiles = testkit::MeldTiles(meld);
    if (std::any_of(tiles.begin(), tiles.end(), [&](std::uint8_t tile) {
          return tile == table.Wild() || tile == table.TurnedTile();
        }))
      ++ofWild;
  }
};

void ExpectReadBack(const Table& table, Tally& tally) {
  for (const testkit::ServerFrame& frame : testkit::RestoreFrames(table, kViewer)) Deliver(frame);
  for (long pos = 0; pos <= 3; ++pos) {
    const SeatInfo& seat = custom(pos);
    SCOPED_TRACE(::testing::Message() << "seat " << int{seat.Seat});
    const testkit::SeatHand& hand = table.Hand(seat.Seat);
    EXPECT_EQ(RestoredSlots(pos), HeldSlots(hand)) << "the melds";
    EXPECT_EQ(seat.ExtraZhongNum, 0) << "nothing laid aside";
    EXPECT_EQ(seat.ExtraHunNum, 0) << "nothing laid aside";
    EXPECT_EQ(seat.HandNum, static_cast<std::int16_t>(hand.concealed.size()));
    if (pos == 0) {
      std::vector<int> held(hand.concealed.begin(), hand.concealed.end());
      std::sort(held.begin(), held.end());
      EXPECT_EQ(OwnConcealed(), held) << "the own concealed tiles";
    }
    for (const testkit::Meld& meld : hand.melds) tally.Count(table, meld);
  }
}

TEST(RestoreRead, EveryMeldOfSeededHandsReadsBackAsTheTableHoldsIt) {
  PlayTable client;
  Tally tally;
  for (std::uint64_t seed = 1; seed <= kSeeds && !HasFailure(); ++seed) {
    Table table({.ownSeat = kViewer, .dealer = 2, .seed = seed});
    std::array<testkit::Robot, 4> robots{testkit::Robot(seed), testkit::Robot(seed + 1),
                                         testkit::Robot(seed + 2), testkit::Robot(seed + 3)};
    for (int move = 0; table.CurrentPhase() != Table::Phase::Over && !HasFailure(); ++move) {
      if (move % kMovesBetween == 0) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", move " << move);
        ExpectReadBack(table, tally);
      }
      const std::uint8_t seat =
          table.CurrentPhase() == Table::Phase::Turn ? table.TurnSeat() : table.Claimants().front();
      table.Act(seat,
                robots.at(static_cast<std::size_t>(std::countr_zero(seat))).Choose(table, seat));
    }
  }
  if (HasFailure()) return;
  for (const int op : {testkit::kChi, testkit::kPeng, testkit::kExposedKong,
                       testkit::kConcealedKong, testkit::kAddedKong})
    EXPECT_GT(tally.byOp[op], 0) << "melds of operation " << op;
  EXPECT_GT(tally.ofWild, 0) << "melds of a wild tile";
}

}  // namespace
}  // namespace morvast::testing
