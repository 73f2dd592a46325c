// The kong record the settlement reads and the kong shift of the wall's end: the rows of every
// block, a fifth kong of one kind, the stack moved at every second kong of the hand, and a failure
// of the shift reaching the dispatcher's error exit.
#include <gtest/gtest.h>

#include <vector>

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/rings.h"
#include "table/seat_records.h"
#include "table/wall_cursors.h"
#include "testkit/session/deliver.h"
#include "tests/operations/operation_table.h"
#include "wire/msg_frame.h"

namespace morvast::testing {
namespace {

// The other seats hold thirteen tiles each and the own seat none, so an own kong here tests the
// record without a meld being laid.
class KongRecordTest : public ::testing::Test {
 protected:
  KongRecordTest() { table.DealOthers(); }
  OperationTable table;
};

// Both ends are included: Rows(1, 0, 4) reads five rows.
std::vector<int> Rows(long pos, long first, long last) {
  std::vector<int> rows;
  for (long r = first; r <= last; ++r) rows.push_back(gangRec(pos, r));
  return rows;
}

// A block has nine rows: the count, then two for each of up to four kongs, the low digit of the
// tile before the high one. So 0x45 and 0x11 give 2, 5, 4, 1, 1. Operation 16 starts at row 0, 64
// at row 9 and 32 at row 18.
TEST_F(KongRecordTest, RecordsEachKindInItsBlock) {
  Announce(16, kLeftSeat, 0x45, 0x45, 0x45);
  Announce(16, kLeftSeat, 0x11, 0x11, 0x11);
  EXPECT_EQ(Rows(1, 0, 4), (std::vector<int>{2, 5, 4, 1, 1}));
  Announce(64, kOppositeSeat, 0, 0, 0x15);
  EXPECT_EQ(Rows(2, 9, 11), (std::vector<int>{1, 5, 1}));
  Announce(32, kOwnSeat, 0x29, 0x29, 0x29);
  EXPECT_EQ(Rows(0, 18, 20), (std::vector<int>{1, 9, 2})) << "the own seat's kongs too";
  // The fourth 0x17 ends at row 17 with its high digit 1. A fifth pair would fall on rows 18 and
  // 19, the start of the next block, so the count stays at 4 while gangCount still rises.
  for (int n = 0; n < 4; ++n) Announce(64, kRightSeat, 0, 0, 0x17);
  Announce(64, kRightSeat, 0, 0, 0x18);
  EXPECT_EQ(Rows(3, 9, 9), (std::vector<int>{4}));
  EXPECT_EQ(Rows(3, 17, 19), (std::vector<int>{1, 0, 0})) << "a fifth leaves the next block";
  EXPECT_EQ(gangCount, 9);
}

// A stack is an even image with the odd one after it, the odd one below. The place goes back by
// two after a move and wraps round the 136 tiles: 1 - 2 = -1 becomes 135.
TEST_F(KongRecordTest, EverySecondKongSlidesOneStackOfTheWallEnd) {
  const struct {
    const char* name;
    std::int16_t shiftPos;
    int moved;  // the lower image of the stack moved
    double dx, dy;
    std::int16_t after;
  } cases[] = {{"place 1 on side 0", 1, 1, -70, 0, 135},
               {"place 35 on side 1", 35, 35, 8, -30, 33},
               {"even place 94 moves its stack", 94, 95, 60, 0, 92}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from zero makes the first announcement of each case the odd kong, which moves
    // nothing, and the second the one that shifts.
    gangCount = 0;
    wallShiftPos = c.shiftPos;
    const double left = Tile(c.moved).Left(), top = Tile(c.moved).Top();
    const double upperLeft = Tile(c.moved - 1).Left();
    Announce(16, kLeftSeat, 0x41, 0x41, 0x41);
    EXPECT_EQ(Tile(c.moved).Left(), left) << "the first kong moves nothing";
    Announce(32, kOwnSeat, 0x42, 0x42, 0x42);
    EXPECT_EQ(Tile(c.moved).Left(), left + c.dx);
    EXPECT_EQ(Tile(c.moved).Top(), top + c.dy);
    EXPECT_EQ(Tile(c.moved - 1).Left(), upperLeft + c.dx) << "with its upper tile";
    EXPECT_EQ(wallShiftPos, c.after);
  }
}

// The second kong moves 94 and 95 and takes the place to 93; the fourth moves 92 and 93 and takes
// it to 91.
TEST_F(KongRecordTest, TheFourthKongMovesTheStackBefore) {
  wallShiftPos = 95;
  const double before95 = Tile(95).Left();
  const double before = Tile(93).Left();
  for (int n = 0; n < 4; ++n) Announce(16, kRightSeat, 0x41, 0x41, 0x41);
  EXPECT_EQ(Tile(95).Left(), before95 + 60) << "moved once, at the second kong";
  EXPECT_EQ(Tile(93).Left(), before + 60);
  EXPECT_EQ(Tile(92).Left(), before + 60);
  EXPECT_EQ(wallShiftPos, 91);
}

// Value 0 carries the operation and values 1 to 3 the same tile, which suits a peng or a kong but
// not a chi.
MsgFrame OperateFrame(std::uint8_t seat, std::uint8_t op, std::uint8_t tile) {
  MsgFrame frame = ServerFrame(7, seat);
  frame(ValueLow(0)) = op;
  for (long i = 1; i <= 3; ++i) frame(ValueLow(i)) = tile;
  return frame;
}

TEST_F(KongRecordTest, AFailureOfTheShiftReachesTheErrorExitWhileAMeldPastTheSlotsIsPassedOver) {
  // One tile at slot 16 is too few for the kong's three, and the slots end at 17. It is the first
  // kong of the hand, so the wall isn't touched yet.
  SeatInfo& left = custom(1);
  left.HandStart = left.MeldEnd = 16;
  left.HandNum = 1;
  table.PutInCentre(0x41);
  EXPECT_EQ(EndCodeOf([] { Deliver(OperateFrame(kLeftSeat, 16, 0x41)); }), std::nullopt);
  EXPECT_EQ(left.MeldEnd, 19) << "laid out as far as the slots go";
  // The next kong is the second, so it has to move the stack at 95, whose image is gone.
  wallShiftPos = 95;
  MainForm->MJ_Image.Unload(95);
  EXPECT_EQ(EndCodeOf([] { Deliver(OperateFrame(kRightSeat, 16, 0x41)); }),
            vb::ExitCode::DispatchError);
}

}  // namespace
}  // namespace morvast::testing
