// SetTilePicture on the table's tile pictures.
#include "ground/general_tiles.h"

#include <gtest/gtest.h>

#include "ground/main_form.h"
#include "ground/pictures.h"
#include "platform/vb/runtime_error.h"
#include "testkit/session/table_startup.h"

namespace morvast {
namespace {

class SetTilePictureTest : public ::testing::Test {
 protected:
  void SetUp() override { form_ = &testing::StartTableLayout({1024, 768}); }
  MainFormWindow& f() { return *form_; }

 private:
  MainFormWindow* form_ = nullptr;
};

// Tile resources run on from 201, so picture 179 becomes 201 + 179 = 380 and picture 0 becomes
// 201. Image 135 with picture 179 and image 0 with picture 0 are the two ends of both ranges.
TEST_F(SetTilePictureTest, ShowsTheTilePictureAndKeepsTheTilesSize) {
  ui::Image& tile = f().MJ_Image(135);
  tile.Move(100, 200, 36, 50);
  SetTilePicture(135, 179);  // 筒9 of the own standing hand
  EXPECT_TRUE(tile.Visible);
  EXPECT_EQ(tile.Picture().Id(), 380);
  EXPECT_EQ(tile.Width(), 36);
  EXPECT_EQ(tile.Height(), 50);
  SetTilePicture(0, 0);
  EXPECT_EQ(f().MJ_Image(0).Picture().Id(), 201);
}

TEST_F(SetTilePictureTest, ABadIndexRaisesError9AndLeavesTheTileAsItWas) {
  // A good call first gives tile 7 a known state, resource 201 + 10 = 211, which the failing calls
  // must not disturb.
  SetTilePicture(7, 10);
  // The first three cases keep a valid image and break the picture range 0 to 179; the last three
  // keep a valid picture and break the image range 0 to 135.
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
      ADD_FAILURE() << "no run-time error";
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), vb::ErrorNumber::SubscriptOutOfRange);
    }
    EXPECT_TRUE(f().MJ_Image(7).Visible);
    EXPECT_EQ(f().MJ_Image(7).Picture().Id(), 211);
  }
}

}  // namespace
}  // namespace morvast
