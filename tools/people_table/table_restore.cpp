/*
 * Turns the table's state into the frames of a restore: the header first, then seats 1, 2, 4 and 8
 * in that order. The viewer matters only for the concealed tiles; the rest is the same for every
 * viewer.
 */
#include "tools/people_table/table_restore.h"

#include "testkit/server/operation_frames.h"
#include "testkit/server/restore_frames.h"
#include "testkit/table/tiles.h"

namespace testkit {
namespace {

constexpr std::array<std::uint8_t, 4> kSeats{1, 2, 4, 8};
constexpr int kLastTailValue = 135;

// A tile that stands for a concealed tile the viewer may not see: no wild tile, none the restore
// lays aside.
std::uint8_t StandIn(const Table& table) {
  // The loop has no bound of its own: at most three codes are ruled out, so it returns by kind 3
  // as long as the first four kinds have different codes.
  for (int kind = 0;; ++kind) {
    const std::uint8_t tile = CodeOf(kind);
    if (tile != table.Wild() && tile != table.TurnedTile() && tile != kRedDragon) return tile;
  }
}

}  // namespace

std::vector<std::uint8_t> MeldTiles(const Meld& meld) {
  switch (meld.op) {
    case kChi:
      // The meld's tile is the lowest of the run: 21 gives 21, 22, 23.
      return {meld.tile, static_cast<std::uint8_t>(meld.tile + 1),
              static_cast<std::uint8_t>(meld.tile + 2)};
    case kPeng:
      return std::vector<std::uint8_t>(3, meld.tile);
    default:
      return std::vector<std::uint8_t>(kCopies, meld.tile);
  }
}

std::vector<ServerFrame> RestoreFrames(const Table& table, std::uint8_t viewer) {
  std::vector<ServerFrame> frames{RestoreHeadFrame(table.Dealer(), kRedDragon, table.TurnedTile())};
  const Wall& wall = table.TableWall();
  for (const std::uint8_t seat : kSeats) {
    const SeatHand& hand = table.Hand(seat);
    // Both wall counts are the whole table's, so each seat's frame repeats them; two draws from
    // the end give a tail value of 133.
    RestoreSeat restored{.seat = seat,
                         .discards = static_cast<std::uint8_t>(hand.river.size()),
                         .headCount = static_cast<std::uint8_t>(wall.FrontDraws()),
                         .tailValue = static_cast<std::uint8_t>(kLastTailValue - wall.EndDraws())};
    for (const Meld& meld : hand.melds) {
      for (const std::uint8_t tile : MeldTiles(meld)) restored.laidOut.push_back(tile);
    }
    restored.concealed = seat == viewer
                             ? hand.concealed
                             : std::vector<std::uint8_t>(hand.concealed.size(), StandIn(table));
    frames.push_back(RestoreSeatFrame(restored));
  }
  return frames;
}

}  // namespace testkit
