// The seat-wind draw and the compass on the real table window.
#include "table/seat_wind_draw.h"

#include <gtest/gtest.h>

#include <set>

#include "ground/main_form.h"
#include "ground/sound.h"
#include "platform/vb/rnd.h"
#include "platform/vbtime/clock.h"
#include "table/scale.h"
#include "table/seat_records.h"
#include "table/tile_sizes.h"
#include "testkit/session/session.h"

namespace morvast::testing {
namespace {

constexpr int kBackPicture = 208;  // GIF 201 + the standing back's TilePic 7

// Session is a member, so it is set up before the constructor body runs and still exists while the
// destructor body puts the environment and the scale back.
class SeatDraw : public ::testing::Test {
 protected:
  SeatDraw() {
    vbtime::SetTimeScaleForTests(1000);
    // A fixed seed makes the draws repeat from run to run. Twelve even draws over four places miss
    // at least one place about one time in eight (4 x 0.75^12 is about 0.13), so the case that
    // wants every place turned cannot be left to chance.
    qputenv("MORVAST_SEED", "20240607");
    vb::ResetRandomForTests();
  }
  ~SeatDraw() override {
    qunsetenv("MORVAST_SEED");
    // The scale is a pair of globals that one case sets to kSmallScale; left so, it would carry
    // over into the next test.
    scaleX = scaleY = kFullScale;
  }
  // The place 0..3 whose tile shows `picture`; -1 unless exactly one does and the rest show backs.
  static int TurnedPlace(int picture) {
    int turned = -1;
    for (int i = 0; i < 4; ++i) {
      const int id = PictureId(MainForm->MJ_Image(i));
      // A second match fails this test because turned is already set, and as it is no back either
      // it ends in -1. With 346 wanted, 208, 346, 208, 208 gives 1, while four backs or two 346
      // give -1.
      if (id == picture && turned == -1) {
        turned = i;
      } else if (id != kBackPicture) {
        return -1;
      }
    }
    return turned;
  }
  int DrawSounds() const {
    int count = 0;
    for (const auto& call : session.sound.Calls())
      if (call.kind == testkit::SoundCall::Kind::Load && call.path == SoundFile(3)) ++count;
    return count;
  }
  Session session;
};

TEST_F(SeatDraw, TurnsOneOfFourBacksToTheOwnWindAndHidesThem) {
  // The wind's standing tile by seat index: 南 346, 西 347, 北 348, 东 345 (GIF 201 + TilePic).
  const int windPictures[] = {346, 347, 348, 345};
  PutTileSizes(kStandardTileSizes);
  for (std::int16_t seat = 0; seat <= 3; ++seat) {
    SCOPED_TRACE(seat);
    std::set<int> turned;
    for (int run = 0; run < 12; ++run) {
      ShowSeatDraw(seat);
      // The draw has already hidden the tiles, but they keep their last pictures, which
      // TurnedPlace reads without asking whether a tile is visible.
      turned.insert(TurnedPlace(windPictures[seat]));
      for (int i = 0; i < 4; ++i) EXPECT_FALSE(MainForm->MJ_Image(i).Visible());
    }
    EXPECT_EQ(turned, (std::set<int>{0, 1, 2, 3})) << "every place can be the turned one";
  }
}

TEST_F(SeatDraw, StandsCentredOnTheTableAreaAtBothScales) {
  // The tiles touch, and the row's middle is fixed: 440 + 4 x 36 = 584 puts it at 512, 344 + 4 x
  // 28 = 456 puts it at 400.
  const struct {
    const char* name;
    float scale;
    double lefts[4], top, width, height;
  } cases[] = {
      {"full size", kFullScale, {440, 476, 512, 548}, 334, 36, 50},
      {"small screen", kSmallScale, {344, 372, 400, 428}, 261, 28, 39},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The scale is set before PutTileSizes, so each case puts the sizes anew under its own scale.
    scaleX = scaleY = c.scale;
    PutTileSizes(kStandardTileSizes);
    ShowSeatDraw(2);
    for (int i = 0; i < 4; ++i) {
      const ui::Image& tile = MainForm->MJ_Image(i);
      EXPECT_EQ(tile.Left(), c.lefts[i]);
      EXPECT_EQ(tile.Top(), c.top);
      EXPECT_EQ(tile.Width(), c.width);
      EXPECT_EQ(tile.Height(), c.height);
    }
  }
}

TEST_F(SeatDraw, PlaysTheDrawSoundOnlyWhileSoundIsOn) {
  PutTileSizes(kStandardTileSizes);
  ShowSeatDraw(0);
  EXPECT_EQ(DrawSounds(), 1);
  SoundOn = 0;
  ShowSeatDraw(0);
  EXPECT_EQ(DrawSounds(), 1);
  EXPECT_NE(TurnedPlace(346), -1) << "the draw runs silently all the same";
  SoundOn = -1;
}

TEST_F(SeatDraw, ASeatIndexOutsideTheWindsChangesNothing) {
  MainForm->MJ_Image(0).Visible = true;
  // No place of the row starts at 7, so a tile moved before the throw would show.
  MainForm->MJ_Image(0).Left = 7;
  EXPECT_THROW(ShowSeatDraw(4), vb::RuntimeError);
  EXPECT_EQ(MainForm->MJ_Image(0).Left(), 7);
  EXPECT_EQ(DrawSounds(), 0);
}

TEST(Compass, ShowsTheDialOfTheOwnSeat) {
  Session session;
  // A seat of 0 becomes 1 and is written back to the record; 1, 2, 4 and 8 stay as they are and
  // take pictures 126 to 129 in turn.
  const struct {
    std::uint8_t seat, seatAfter;
    int picture;
  } cases[] = {{0, 1, 126}, {1, 1, 126}, {2, 2, 127}, {4, 4, 128}, {8, 8, 129}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seat);
    MainForm->ZhiNan.Visible = false;
    custom(0).Seat = c.seat;
    ShowCompass();
    EXPECT_EQ(custom(0).Seat, c.seatAfter);
    EXPECT_EQ(PictureId(MainForm->ZhiNan), c.picture);
    EXPECT_TRUE(MainForm->ZhiNan.Visible());
  }
}

}  // namespace
}  // namespace morvast::testing
