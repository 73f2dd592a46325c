// Seat records: bounds of the records and companion arrays, and the bounded concealed range.
#include "table/seat_records.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/vb/runtime_error.h"

namespace morvast {
namespace {

// Pins the limits of the seat records and the arrays beside them: zero at load, error 9 one step
// outside a bound, no error on the last element. The helper runs an access handed over as a
// function, so the error is raised inside its try block. The last test checks that a concealed
// range worked out from arbitrary counters never leads a loop outside the slots.
void ExpectSubscriptError(const std::function<void()>& access) {
  try {
    access();
    FAIL() << "no run-time error";
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.number(), vb::ErrorNumber::SubscriptOutOfRange);
  }
}

TEST(SeatRecords, AreZeroAtLoad) {
  for (long pos = 0; pos <= 3; ++pos) {
    const SeatInfo& seat = custom(pos);
    EXPECT_TRUE(seat.Name.isEmpty());
    EXPECT_EQ(seat.Seat, 0);
    for (long k = kSlotFirst; k <= kSlotLast; ++k) EXPECT_EQ(seat.Slot(k), SlotInfo{});
  }
}

TEST(SeatRecords, IndexesOutsideTheBoundsRaiseError9) {
  // The lower bounds differ: seats and slots start at 0, while the second index of revealedTiles
  // starts at 1, so 0 is already outside.
  const struct {
    const char* name;
    std::function<void()> access;
  } cases[] = {
      {"custom(-1)", [] { (void)custom(-1); }},
      {"custom(4)", [] { (void)custom(4); }},
      {"Slot(18)", [] { (void)custom(0).Slot(18); }},
      {"Slot(-1)", [] { (void)custom(3).Slot(-1); }},
      {"revealedTiles(0, 0)", [] { (void)revealedTiles(0, 0); }},
      {"revealedTiles(3, 18)", [] { (void)revealedTiles(3, 18); }},
      {"extraRow(0, 8)", [] { (void)extraRow(0, 8); }},
      {"rightOut(136)", [] { (void)rightOut(136); }},
      {"scoreInfo(0, 17)", [] { (void)scoreInfo(0, 17); }},
      {"handScore(4)", [] { (void)handScore(4); }},
      {"seatNames(4)", [] { (void)seatNames(4); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSubscriptError(c.access);
  }
  // The last elements exist.
  EXPECT_NO_THROW((void)revealedTiles(3, 17));
  EXPECT_NO_THROW((void)extraRow(3, 7));
  EXPECT_NO_THROW((void)rightOut(135));
  EXPECT_NO_THROW((void)scoreInfo(3, 16));
}

TEST(SeatRecords, ConcealedSlotsStayInsideTheSlots) {
  // The first slot is HandStart, but at least 0; the last is HandStart + HandNum - 1, but at most
  // 17. So 10 and 14 give 23, cut to 17. The extreme sums do not fit in 16 bits and must be formed
  // in a wider type.
  const struct {
    const char* name;
    int16_t handStart, handNum;
    long first, last;
  } cases[] = {
      {"fresh hand", 4, 0, 4, 3},
      {"thirteen tiles", 4, 13, 4, 16},
      {"fourteen tiles", 4, 14, 4, 17},
      {"sum past slot 17", 10, 14, 10, 17},
      {"negative start", -5, 8, 0, 2},
      {"negative count", 4, -3, 4, 0},
      {"extreme counters", 32767, 32767, 32767, 17},
      {"extreme negatives", -32768, -32768, 0, -65537},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SeatInfo seat;
    seat.HandStart = c.handStart;
    seat.HandNum = c.handNum;
    const SlotRange range = ConcealedSlots(seat);
    EXPECT_EQ(range.first, c.first);
    EXPECT_EQ(range.last, c.last);
    // An empty range has its last slot below its first, as 4 to 3 for a fresh hand, and the loop
    // does not run.
    for (long k = range.first; k <= range.last; ++k) EXPECT_TRUE(SlotArray::InRange(k));
  }
}

}  // namespace
}  // namespace morvast
