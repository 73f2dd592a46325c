// The order of a hand: the slots' codes after an arrangement, the counts, and the faces the table
// shows (which ones are drawn again), for the own seat and another; the plain sort of codes; the
// own hand's slot look-ups with broken counters.
#include "table/hand_order.h"

#include <gtest/gtest.h>

#include <vector>

#include "ground/data.h"
#include "ground/general_tiles.h"
#include "ground/main_form.h"
#include "table/seat_records.h"
#include "testkit/session/session.h"

namespace morvast::testing {
namespace {

using Codes = std::vector<std::int16_t>;

// The high hex digit is the suit (8 筒, 4 万, 2 条, 1 honours) and the low one the rank, so 0x45 is
// 5万.
constexpr std::int16_t k1Tong = 0x81, k5Wan = 0x45, k6Wan = 0x46, k2Wan = 0x42, k9Tiao = 0x29,
                       kDong = 0x11;

// The seat's concealed slots from HandStart hold `codes`, shown by images 40, 41, ...
void Deal(long pos, const Codes& codes, long handStart = 4) {
  // Only the slots that receive a code are written; the others keep what they held. With 18 slots,
  // 0 to 17, handStart plus the number of codes must not pass 18.
  SeatInfo& seat = custom(pos);
  seat.HandStart = static_cast<std::int16_t>(handStart);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    SlotInfo& slot = seat.Slot(handStart + static_cast<long>(i));
    slot = SlotInfo{SlotConcealed, codes[i], static_cast<std::int16_t>(40 + i)};
    // An empty picture makes Faces report 0 until the image is drawn again. Every seat dealt here
    // uses the same images from 40 on, so this also wipes the faces of an earlier deal in the same
    // test.
    MainForm->MJ_Image(slot.Image).Picture = ui::Picture();
  }
}

Codes Hand(long pos, std::size_t count) {
  Codes codes;
  const SeatInfo& seat = custom(pos);
  // Reads from the seat's own HandStart, so the result lines up with what Deal wrote even when the
  // hand begins at slot 14.
  for (std::size_t i = 0; i < count; ++i) codes.push_back(seat.Slot(seat.HandStart + long(i)).Tile);
  return codes;
}

// The resource each image of the hand shows (0: not drawn).
std::vector<int> Faces(std::size_t count) {
  std::vector<int> faces;
  for (std::size_t i = 0; i < count; ++i)
    faces.push_back(PictureId(MainForm->MJ_Image(40 + long(i))));
  return faces;
}

class HandOrderTest : public ::testing::Test {
 protected:
  // At -1 SortHand draws every face of the own hand, changed or not; the case for play after the
  // deal sets 1 to get only the changed ones.
  HandOrderTest() { dealState = -1; }
  Session session;
};

TEST_F(HandOrderTest, ArrangesTheTurnedTileThenTheWildTileThenSuitAndRank) {
  // Behind the turned and the wild tiles, suits run by falling high digit and ranks by rising low
  // digit. In the first row 5万 leads, both 6万 follow, and the rest comes out as 0x81, 0x42, 0x29,
  // 0x11. When turned and wild are the same code, its two copies are placed once but counted in
  // both FanNum and HunNum. Code 0 has the lowest suit digit and ends up last.
  const struct {
    const char* name;
    std::int16_t fan, hun;
    Codes hand, arranged;
    std::int16_t fanNum, hunNum;
  } cases[] = {
      {"turned 5万, wild 6万",
       k5Wan,
       k6Wan,
       {k1Tong, k6Wan, k5Wan, k9Tiao, k2Wan, kDong, k6Wan},
       {k5Wan, k6Wan, k6Wan, k1Tong, k2Wan, k9Tiao, kDong},
       1,
       2},
      {"neither in the hand: 筒 万 条 honours, ranks up",
       0x15,
       0x16,
       {kDong, 0x23, 0x49, 0x81, 0x21, 0x47, 0x89, 0x12},
       {0x81, 0x89, 0x47, 0x49, 0x21, 0x23, kDong, 0x12},
       0,
       0},
      {"turned equals wild: every copy once in front",
       k2Wan,
       k2Wan,
       {kDong, k2Wan, k1Tong, k2Wan},
       {k2Wan, k2Wan, k1Tong, kDong},
       2,
       2},
      {"a code 0 and a code that is no tile sort by their key",
       k5Wan,
       k6Wan,
       {0x00, 0x1F, k5Wan, 0x33},
       {k5Wan, 0x33, 0x1F, 0x00},
       1,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fanPai = c.fan;
    hunPai = c.hun;
    Deal(0, c.hand);
    SortHand(0, static_cast<std::int16_t>(c.hand.size()));
    EXPECT_EQ(Hand(0, c.hand.size()), c.arranged);
    EXPECT_EQ(custom(0).FanNum, c.fanNum);
    EXPECT_EQ(custom(0).HunNum, c.hunNum);
  }
}

TEST_F(HandOrderTest, OnlyCodesMoveAndEachImageShowsItsSlotsFace) {
  fanPai = k5Wan;
  hunPai = k6Wan;
  Deal(0, {k1Tong, k6Wan, 0x1F});
  SortHand(0, 3);
  for (long i = 0; i < 3; ++i) EXPECT_EQ(custom(0).Slot(4 + i).Image, 40 + i);
  // Large standing faces: 6万 201 + 144 + 23, 1筒 201 + 144 + 27; no tile: the standing back 151.
  EXPECT_EQ(Faces(3), (std::vector<int>{368, 372, 352}));
  Deal(2, {k1Tong, k6Wan});
  SortHand(2, 2);
  // The opposite seat's faces of view 2: 6万 201 + 72 + 23, 1筒 201 + 72 + 27.
  EXPECT_EQ(Faces(2), (std::vector<int>{296, 300}));
}

TEST_F(HandOrderTest, AfterTheDealOnlyTheOwnChangedFacesAreDrawnAgain) {
  fanPai = k5Wan;
  hunPai = k6Wan;
  dealState = 1;
  // A drawn 2万 at the end belongs after 1筒: the slots from its place on change.
  Deal(0, {k1Tong, 0x43, 0x44, k9Tiao, k2Wan});
  SortHand(0, 5);
  EXPECT_EQ(Hand(0, 5), (Codes{k1Tong, k2Wan, 0x43, 0x44, k9Tiao}));
  // The leading 0 is the 1筒 in slot 4: its code did not change, so its image still has the empty
  // picture from Deal. The other four slots each got a new code and were drawn.
  EXPECT_EQ(Faces(5),
            (std::vector<int>{0, 201 + 144 + 19, 201 + 144 + 20, 201 + 144 + 21, 201 + 144 + 17}));
  // This hand is already in order, so the faces 264 and 254 can only come from drawing unchanged
  // slots too.
  Deal(1, {k1Tong, k9Tiao});
  SortHand(1, 2);
  EXPECT_EQ(Faces(2), (std::vector<int>{201 + 36 + 27, 201 + 36 + 17}))
      << "other seats: every face";
}

TEST_F(HandOrderTest, CountsOutsideTheSlotsArrangeWhatExists) {
  fanPai = k5Wan;
  hunPai = k6Wan;
  Deal(0, {k6Wan, k1Tong, k5Wan});
  // Stale counts, so that the zeros below prove that SortHand resets them even when it has nothing
  // to arrange.
  custom(0).FanNum = 3;
  custom(0).HunNum = 3;
  SortHand(0, 0);
  EXPECT_EQ(Hand(0, 3), (Codes{k6Wan, k1Tong, k5Wan})) << "count 0 arranges nothing";
  EXPECT_EQ(custom(0).FanNum, 0);
  EXPECT_EQ(custom(0).HunNum, 0);
  SortHand(0, 1);
  EXPECT_EQ(Faces(1), std::vector<int>{201 + 144 + 23}) << "count 1 keeps the tile and draws it";
  // A negative count is taken like 0: nothing is arranged and the counters are still reset.
  SortHand(0, -5);
  EXPECT_EQ(custom(0).HunNum, 0);

  // Slots 14..17 exist past HandStart 14; a count of 40 arranges those four.
  Deal(3, {kDong, k5Wan, k1Tong, k6Wan}, 14);
  SortHand(3, 40);
  EXPECT_EQ(Hand(3, 4), (Codes{k5Wan, k6Wan, k1Tong, kDong}));
}

TEST(SortTileCodes, SortsBySuitThenRankOnly) {
  // The turned and wild tiles play no part in this sort. With n 2 only 0x23 and 0x81 change
  // places, and 0x49 stays behind 0x11 although its suit comes first. An n of 200 stops at the end
  // of the three codes.
  const struct {
    const char* name;
    Codes codes;
    std::uint8_t n;
    Codes sorted;
  } cases[] = {
      {"four suits", {0x23, 0x81, 0x11, 0x49}, 4, {0x81, 0x49, 0x23, 0x11}},
      {"only the first n", {0x23, 0x81, 0x11, 0x49}, 2, {0x81, 0x23, 0x11, 0x49}},
      {"n 1 changes nothing", {0x23, 0x81}, 1, {0x23, 0x81}},
      {"n 0 changes nothing", {0x23, 0x81}, 0, {0x23, 0x81}},
      {"n beyond the array sorts the array", {0x11, 0x00, 0x81}, 200, {0x81, 0x11, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The sort works in place and the table is const, so each case sorts a copy.
    Codes codes = c.codes;
    SortTileCodes(codes, c.n);
    EXPECT_EQ(codes, c.sorted);
  }
}

class HandSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    // Slot k gets image 50 + k, so images 50 to 67 name slots 0 to 17. All slots are marked
    // concealed, the melded ones too, so only HandStart and HandNum can tell the hand from the
    // rest.
    for (long k = kSlotFirst; k <= kSlotLast; ++k)
      own().Slot(k) = {SlotConcealed, 0, int16_t(50 + k)};
  }
  static SeatInfo& own() { return custom(0); }
};

TEST_F(HandSlots, FindOnlyTheConcealedSlots) {
  own().HandStart = 4;
  own().HandNum = 5;  // slots 4..8 concealed, 1..3 a meld
  const struct {
    const char* name;
    int16_t image;
    int16_t slot;
  } cases[] = {
      {"first concealed", 54, 4}, {"last concealed", 58, 8},  {"melded tile", 52, -1},
      {"after the hand", 59, -1}, {"no such image", 999, -1}, {"the none marker", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindHandSlot(c.image), c.slot);
    // IsHandImage answers -1 for yes and 0 for no, and must agree with FindHandSlot on every
    // image.
    EXPECT_EQ(IsHandImage(c.image), c.slot >= 0 ? -1 : 0);
  }
}

TEST_F(HandSlots, BrokenCountersNeverLeaveTheEighteenSlots) {
  // The hand runs from HandStart to HandStart + HandNum - 1, cut to slots 0 to 17. 10 + 14 - 1 =
  // 23 is cut to 17, so image 67 is still found; -5 + 6 - 1 = 0 leaves only slot 0, so image 50 is
  // found and 51 is not. 16 + 32767 does not fit 16 bits, so the sum has to be taken in a wider
  // type; -32768 + 32767 - 1 = -2 leaves no slot at all.
  const struct {
    const char* name;
    int16_t handStart, handNum, image;
    int16_t slot;
  } cases[] = {
      {"sum past slot 17", 10, 14, 67, 17},      {"huge count", 16, 32767, 66, 16},
      {"negative start", -5, 6, 50, 0},          {"negative start, tile beyond", -5, 6, 51, -1},
      {"start beyond the slots", 18, 3, 67, -1}, {"negative count", 4, -10, 54, -1},
      {"extreme values", -32768, 32767, 50, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    own().HandStart = c.handStart;
    own().HandNum = c.handNum;
    EXPECT_EQ(FindHandSlot(c.image), c.slot);
    EXPECT_EQ(IsHandImage(c.image), c.slot >= 0 ? -1 : 0);
  }
}

}  // namespace
}  // namespace morvast::testing
