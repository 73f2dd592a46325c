/*
 * Checks that the fixed-bound VB arrays reach both their end elements and raise error 9 beyond
 * them.
 */
#include "platform/vb/vb_array.h"

#include <gtest/gtest.h>

namespace {

TEST(VbArray, ReadsAndWritesWithinItsBounds) {
  vb::VbArray<int, 1, 272> frame;
  frame(1) = 7;
  frame(272) = 9;
  EXPECT_EQ(frame(1), 7);
  EXPECT_EQ(frame(272), 9);
  EXPECT_EQ(frame.LBound(), 1);
  EXPECT_EQ(frame.UBound(), 272);
}

TEST(VbArray, IndexOutsideBoundsRaisesError9) {
  vb::VbArray<short, 0, 3> seats;
  // One below, one above and one far outside the bounds 0 to 3.
  for (long index : {-1L, 4L, 100000L}) {
    try {
      seats(index) = 1;
      FAIL() << "no error for index " << index;
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), vb::ErrorNumber::SubscriptOutOfRange) << index;
    }
  }
}

TEST(VbArray2, BothIndexesAreChecked) {
  vb::VbArray2<int, 0, 3, 0, 4> gangRec;
  gangRec(3, 4) = 5;
  EXPECT_EQ(gangRec(3, 4), 5);
  EXPECT_THROW(gangRec(4, 0), vb::RuntimeError);
  // With five columns stored row by row, (0, 5) would land on (1, 0), so checking only the
  // combined position would miss it.
  EXPECT_THROW(gangRec(0, 5), vb::RuntimeError);
  EXPECT_THROW(gangRec(0, -1), vb::RuntimeError);
}

}  // namespace
