// The table restore of a hand in play: the header names the dealer, 红中 and the turned-up tile;
// each seat's frame its melds laid out, its discards, the front draws and 135 less the end draws;
// the viewer's concealed tiles as the table holds them, the others' as stand-ins.
#include "tools/people_table/table_restore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "testkit/server/restore_frames.h"
#include "testkit/table/robot.h"
#include "testkit/table/tiles.h"

namespace {

using testkit::Table;

struct Entries {
  std::vector<std::uint8_t> laidOut, concealed;
};

// Reads the entry pairs from byte 16 on: the first byte's high nibble is the tag, the second byte
// the tile. Pairs with another tag are skipped, and both lists keep the frame's order, so the
// later vector comparisons check order too.
Entries EntriesOf(const QByteArray& bytes) {
  Entries entries;
  for (int i = 0; i < testkit::kRestoreEntries; ++i) {
    // The cast comes before the shift because a signed char of 0x80 or more would shift to a
    // negative number and match no tag.
    const int tag = static_cast<std::uint8_t>(bytes.at(16 + 2 * i)) >> 4;
    const auto tile = static_cast<std::uint8_t>(bytes.at(17 + 2 * i));
    if (tag == testkit::kLaidOutTag) entries.laidOut.push_back(tile);
    if (tag == testkit::kConcealedTag) entries.concealed.push_back(tile);
  }
  return entries;
}

TEST(TableRestore, GivesTheViewerItsHandAndEverySeatItsMeldsDiscardsAndTheWallCounts) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    Table table({.ownSeat = 1, .dealer = 2, .seed = seed});
    std::array<testkit::Robot, 4> robots{testkit::Robot(seed), testkit::Robot(seed + 1),
                                         testkit::Robot(seed + 2), testkit::Robot(seed + 3)};
    // At most 60 actions, so that the hand usually stops with discards on the table; each step
    // lets one robot act.
    for (int step = 0; step < 60 && table.CurrentPhase() != Table::Phase::Over; ++step) {
      // Outside a turn the first claimant acts.
      const std::uint8_t seat =
          table.CurrentPhase() == Table::Phase::Turn ? table.TurnSeat() : table.Claimants().front();
      // Seats are one-bit codes, so the count of trailing zeros gives the robot's index: 1, 2, 4,
      // 8 become 0, 1, 2, 3.
      table.Act(seat,
                robots.at(static_cast<std::size_t>(std::countr_zero(seat))).Choose(table, seat));
    }
    // A hand that ended within the steps is no hand in play, so this seed checks nothing further.
    if (table.CurrentPhase() == Table::Phase::Over) continue;
    // Not the table's own seat 1, so the concealed tiles must follow the viewer passed in.
    const std::uint8_t viewer = 4;
    const std::vector<testkit::ServerFrame> frames = testkit::RestoreFrames(table, viewer);
    // The header and one frame for each of the four seats.
    ASSERT_EQ(frames.size(), 5u);
    const QByteArray head = frames[0].Encode();
    EXPECT_EQ(head.at(3), testkit::kRestoreHeadCommand);
    EXPECT_EQ(head.at(6), 2);
    EXPECT_EQ(static_cast<std::uint8_t>(head.at(13)), testkit::kRedDragon)
        << "no laid-out tile is laid aside in the second column";
    EXPECT_EQ(static_cast<std::uint8_t>(head.at(15)), table.TurnedTile());
    for (std::size_t k = 1; k < frames.size(); ++k) {
      const QByteArray bytes = frames[k].Encode();
      // The seat is read from the frame itself, so the checks don't depend on the order of the
      // seat frames.
      const auto seat = static_cast<std::uint8_t>(bytes.at(6));
      SCOPED_TRACE(int{seat});
      const testkit::SeatHand& hand = table.Hand(seat);
      EXPECT_EQ(static_cast<std::uint8_t>(bytes.at(7)), hand.river.size());
      EXPECT_EQ(static_cast<std::uint8_t>(bytes.at(11)), table.TableWall().FrontDraws());
      // With no end draws this is 135; after three it is 132.
      EXPECT_EQ(static_cast<std::uint8_t>(bytes.at(15)), 135 - table.TableWall().EndDraws());
      const Entries entries = EntriesOf(bytes);
      std::vector<std::uint8_t> melds;
      for (const testkit::Meld& meld : hand.melds)
        for (const std::uint8_t tile : testkit::MeldTiles(meld)) melds.push_back(tile);
      EXPECT_EQ(entries.laidOut, melds);
      ASSERT_EQ(entries.concealed.size(), hand.concealed.size());
      if (seat == viewer) {
        EXPECT_EQ(entries.concealed, hand.concealed);
      } else {
        // When the first tile's count equals the list's size, all entries are the same tile.
        EXPECT_EQ(std::count(entries.concealed.begin(), entries.concealed.end(),
                             entries.concealed.front()),
                  static_cast<long>(entries.concealed.size()))
            << "one stand-in tile for every hidden one";
      }
    }
  }
}

}  // namespace
