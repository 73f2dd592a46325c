// A played table at both screen sizes as the whole program lays it out: the dealt own hand, a
// discard in the centre, the answer clock and the first two rows of the own and the left seat.
#include <QJsonArray>
#include <span>

#include "testkit/server/play_frames.h"
#include "tests/e2e/session/play_run.h"

namespace e2e {
namespace {

using testkit::DiscardFrame;
using testkit::DrawFrame;

// Expected geometry at one screen size. Boxes are left, top, width, height; the two Top fields
// give only the coordinate that changes from the first tile of the row.
struct ScaleCase {
  const char* name;
  const char* screen;
  double scale;
  Box ownSlot4;
  Box leftDiscard;
  Box ownRowFirst;
  double ownRowNinthTop;
  Box leftRowFirst;
  double leftRowSecondTop;
};

// GoogleTest finds this overload by argument type, so a failure shows the case name instead of the
// bytes of the struct.
void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

// The expected numbers are literals because scaling alone does not give them all. A width of 48
// times 0.78125 is 37.5 and becomes 38, and 564 becomes 441, but a left of 211 would give about
// 165 where 167 is expected.
const ScaleCase kScales[] = {
    {"Full1024x768",
     "1024x768",
     1.0,
     {211, 564, 48, 78},
     {494.5, 351, 48, 35},
     {358, 438, 36, 50},
     406,
     {287, 238, 48, 35},
     256},
    {"Small800x600",
     "800x600",
     0.78125,
     {167, 441, 38, 61},
     {386.5, 274, 38, 27},
     {280, 342, 28, 39},
     317,
     {224, 186, 38, 27},
     200},
};

class PlayScaleRun : public PlayRun, public ::testing::WithParamInterface<ScaleCase> {};
INSTANTIATE_TEST_SUITE_P(Screens, PlayScaleRun, ::testing::ValuesIn(kScales),
                         [](const auto& test) { return std::string(test.param.name); });

double Value(const QJsonObject& control, const char* name) {
  return control.value(QLatin1String(name)).toDouble();
}

TEST_P(PlayScaleRun, TheHandTheCentreTheClockAndTheRowsFollowTheScale) {
  const ScaleCase& c = GetParam();
  // Chosen before the table is dealt, so the first dump already has the layout under test.
  screen_ = QLatin1String(c.screen);
  QJsonObject dump = DealtTable();
  if (HasFatalFailure()) return;
  EXPECT_EQ(TileBox(dump, SlotImage(dump, 0, 4)), c.ownSlot4);

  dump = Send(DiscardFrame(kLeft, 0x41));
  EXPECT_EQ(TileBox(dump, HandValue(dump, "outImage")), c.leftDiscard);

  dump = Send(testkit::OfferFrame(kOwn, 1, 15));
  const QJsonObject host = MainControl(dump, "Host");
  const QJsonObject clock = MainControl(dump, "Time_Img");
  const QJsonObject number = MainControl(dump, "Number");
  // The clock hangs on a different control at each size: 10 left of Host at full size, level with
  // ZhiNan at the small one. The number then sits 48 to the right of the clock, or 37.5 + 2 = 39.5
  // when small. The scale is 25/32, which a double holds exactly, so equality is a fair comparison
  // here.
  const bool small = c.scale < 1;
  EXPECT_EQ(Value(clock, "left"),
            small ? Value(MainControl(dump, "ZhiNan"), "left") : Value(host, "left") - 10);
  EXPECT_EQ(Value(clock, "top"), Value(host, "top") + Value(host, "height") + 10 * c.scale);
  EXPECT_EQ(Value(number, "left"), Value(clock, "left") + 48 * c.scale + (small ? 2 : 0));
  EXPECT_EQ(Value(number, "top"), Value(clock, "top") + 5 * c.scale);
  if (small) {
    EXPECT_EQ(Value(number, "FontSize"), 12);
  }

  // Nine own and nine left discards, each filed by the next seat's draw.
  std::vector<testkit::ServerFrame> frames{DrawFrame(kOwn, 0x11)};
  // The own draw ahead of the loop already files the left seat's earlier 0x41, which is why the
  // left row ends with ten tiles and the own row with nine.
  for (std::uint8_t tile : std::span(kOwnTiles).first(9))
    frames.insert(frames.end(),
                  {DiscardFrame(kOwn, tile), DrawFrame(kRight), DiscardFrame(kRight, 0x29),
                   DrawFrame(kLeft), DiscardFrame(kLeft, 0x49), DrawFrame(kOwn, 0x11)});
  dump = SendAll(frames);
  const std::vector<int> own = FiledImages(dump, 0);
  const std::vector<int> left = FiledImages(dump, 1);
  ASSERT_EQ(own.size(), 9u);
  ASSERT_EQ(left.size(), 10u);
  EXPECT_EQ(TileBox(dump, own[0]), c.ownRowFirst);
  // The ninth own tile opens a second row above the first: same left, top 406 against 438 at full
  // size.
  EXPECT_EQ(TileBox(dump, own[8]).left, c.ownRowFirst.left);
  EXPECT_EQ(TileBox(dump, own[8]).top, c.ownRowNinthTop);
  EXPECT_EQ(TileBox(dump, left[0]), c.leftRowFirst);
  EXPECT_EQ(TileBox(dump, left[1]).top, c.leftRowSecondTop);
  // The second left tile lies lower and 5 further left, and that 5 is the same at both sizes.
  EXPECT_EQ(TileBox(dump, left[1]).left, c.leftRowFirst.left - 5);
}

}  // namespace
}  // namespace e2e
