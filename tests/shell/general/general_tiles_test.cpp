// SetTilePicture on the table's tile pictures, and the own hand's slot look-ups with sound and
// broken counters.
#include "shell/ground/general_tiles.h"

#include <gtest/gtest.h>

#include "platform/vb/runtime_error.h"
#include "shell/ground/main_form.h"
#include "shell/ground/pictures.h"
#include "table/seat_records.h"
#include "tools/screenshots/table_startup.h"

namespace morvast {
namespace {

// Sets tile pictures on a laid-out table window and looks images up in the own hand, with valid
// and with out-of-range numbers. The first fixture needs the window. The second needs just the own
// seat record, where slot k holds image 50 + k, so a found image names its slot without doubt.
// FindHandSlot and IsHandImage are checked together, since they must agree: a slot goes with -1
// and no slot (-1) with 0.
class SetTilePictureTest : public ::testing::Test {
 protected:
  void SetUp() override { form_ = &StartTableLayout({1024, 768}); }
  MainFormWindow& f() { return *form_; }

 private:
  MainFormWindow* form_ = nullptr;
};

TEST_F(SetTilePictureTest, ShowsTheTilePictureAndKeepsTheTilesSize) {
  ui::Image& tile = f().MJ_Image(135);
  tile.Move(100, 200, 36, 50);
  SetTilePicture(135, 179);  // 筒9 of the own standing hand
  EXPECT_TRUE(tile.Visible);
  // The resource number is 201 plus the picture index: 0 gives 201, 10 gives 211 and 179 gives
  // 380.
  EXPECT_EQ(tile.Picture().Id(), 380);
  EXPECT_EQ(tile.Width(), 36);
  EXPECT_EQ(tile.Height(), 50);
  SetTilePicture(0, 0);
  EXPECT_EQ(f().MJ_Image(0).Picture().Id(), 201);
}

TEST_F(SetTilePictureTest, ABadIndexRaisesError9AndLeavesTheTileAsItWas) {
  SetTilePicture(7, 10);
  // Valid are pictures 0 to 179 and images 0 to 135. The cases lie one step outside each end and
  // at extremes of the 16-bit type.
  const struct {
    const char* name;
    int16_t image, picture;
  } cases[] = {
      {"picture 180", 7, 180}, {"picture -1", 7, -1}, {"picture 32767", 7, 32767},
      {"image 136", 136, 10},  {"image -1", -1, 10},  {"image -32768", -32768, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      SetTilePicture(c.image, c.picture);
      // Reached when the call returns normally, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no run-time error";
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), vb::ErrorNumber::SubscriptOutOfRange);
    }
    // Image 7 is the target of the picture cases, so a call that changed it before raising the
    // error would show here.
    EXPECT_TRUE(f().MJ_Image(7).Visible);
    EXPECT_EQ(f().MJ_Image(7).Picture().Id(), 211);
  }
}

class HandSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    for (long k = kSlotFirst; k <= kSlotLast; ++k)
      own().Slot(k) = {SlotConcealed, 0, int16_t(50 + k)};
  }
  static SeatInfo& own() { return custom(0); }
};

TEST_F(HandSlots, FindOnlyTheConcealedSlots) {
  // The concealed slots run from HandStart to HandStart + HandNum - 1, here 4 + 5 - 1 = 8.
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
    EXPECT_EQ(IsHandImage(c.image), c.slot >= 0 ? -1 : 0);
  }
}

TEST_F(HandSlots, BrokenCountersNeverLeaveTheEighteenSlots) {
  // The range is cut to slots 0 to 17. Start 10 with count 14 would end at 23, so slot 17 is still
  // found; start -5 with count 6 ends at slot 0, so image 50 is found and 51 is not. 16 + 32767
  // does not fit 16 bits, so the sum must be formed in a wider type.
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
}  // namespace morvast
