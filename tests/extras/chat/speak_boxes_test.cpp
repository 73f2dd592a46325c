// The speech bubbles: the window region cut from tiny pictures, the fade schedule driven tick by
// tick, the places by seat, one bubble per seat, SetAlpha's range.
#include "extras/chat/speak_boxes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <cstring>
#include <vector>

#include "ground/main_form.h"
#include "platform/ui/surface.h"
#include "table/scale.h"

namespace morvast {
namespace {

// Tests the speech bubbles without waiting for a clock. Small drawn pictures go into a form's
// imgSpeakBox, and MakeSpeakRegion turns them into a window mask. The later tests call
// ShowSpeakBox to get a seat's bubble, showMe to start a phrase, and tmrFadeIn_Timer once per
// tick, reading alpha and place after it. The bubbles, the scale and the table window's position
// are global, so the fixture sets or clears them around each test.
constexpr QRgb kBackground = 0xFF00FF00;  // green: the top-left pixel in most cases
constexpr QRgb kBubble = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;

// A picture drawn from rows of characters: '.' green, '#' white, 'r' red.
ui::Picture Drawn(const std::vector<const char*>& rows) {
  // The width comes from the first row, so there must be at least one row and the others must be
  // as long as the first.
  QImage image(static_cast<int>(std::strlen(rows[0])), static_cast<int>(rows.size()),
               QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const char c = rows[static_cast<std::size_t>(y)][x];
      // Characters other than '.' and 'r' come out white.
      image.setPixel(x, y, c == '.' ? kBackground : c == 'r' ? kRed : kBubble);
    }
  }
  return ui::Picture(QPixmap::fromImage(image), 0);
}

// QRegion compares by the area covered, so the order of the rectangles in a case does not matter.
QRegion Rects(const std::vector<QRect>& rects) {
  QRegion region;
  for (const QRect& rect : rects) region += rect;
  return region;
}

class SpeechBubbleTest : public ::testing::Test {
 protected:
  // One test switches to the small scale and another moves the table window, so both are put back
  // here. With the window at (0, 0), a bubble's place equals its offset on the table.
  void SetUp() override {
    scaleX = kFullScale;
    scaleY = kFullScale;
    MainForm->Move(0, 0);
  }
  void TearDown() override {
    // A bubble left loaded would keep its seat taken: MakeSpeakRegion would refuse that seat and
    // ShowSpeakBox would reuse the old form in the next test.
    for (frmSpeakBoxForm* box : SpeakBoxForms()) box->Unload();
  }
};

struct RegionCase {
  const char* name;
  std::vector<const char*> rows;
  // 0 asks for the colour of the top-left pixel; another value is used as it is.
  ui::Color passed;      // the background colour passed in
  ui::Color background;  // the colour cut away
  std::vector<QRect> kept;
};

void PrintTo(const RegionCase& c, std::ostream* out) { *out << c.name; }

const ui::Color kGreen = ui::RGB(0, 255, 0), kRedColour = ui::RGB(255, 0, 0);

// Rectangles are x, y, width, height. In the first picture the row ".#.#." leaves two single
// pixels, at x 1 and x 3, so the hole is cut out. In the second, the run in "..##" ends at the
// picture's edge with no background pixel to close it, and must still be 2 wide. In the third, red
// is passed in, so the green corner stays in the region.
const RegionCase kRegionCases[] = {
    {"AHoleInsideIsCut",
     {".....", ".###.", ".#.#.", ".###."},
     0,
     kGreen,
     {{1, 1, 3, 1}, {1, 2, 1, 1}, {3, 2, 1, 1}, {1, 3, 3, 1}}},
    {"ARunToTheRightEdgeKeepsTheLastColumn",
     {"....", "..##", "####"},
     0,
     kGreen,
     {{2, 1, 2, 1}, {0, 2, 4, 1}}},
    {"TheBackgroundPassedInIsCutInstead",
     {"..r", "rr.", "#.."},
     kRedColour,
     kRedColour,
     {{0, 0, 2, 1}, {2, 1, 1, 1}, {0, 2, 3, 1}}},
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second Test base
// beside the fixture's.
class SpeakRegionTest : public SpeechBubbleTest,
                        public ::testing::WithParamInterface<RegionCase> {};

TEST_P(SpeakRegionTest, KeepsThePixelsThatDifferFromTheBackground) {
  const RegionCase& c = GetParam();
  frmSpeakBoxForm& box = ui::LoadNew<frmSpeakBoxForm>();
  const ui::Picture picture = Drawn(c.rows);
  // Must be set before the call, which reads the picture of the seat's own image control.
  box.imgSpeakBox(2).Picture = picture;
  // A copy, because MakeSpeakRegion writes the colour it used back into this argument.
  ui::Color background = c.passed;
  ASSERT_TRUE(MakeSpeakRegion(box, 2, background));
  EXPECT_EQ(background, c.background);
  EXPECT_EQ(box.Window().mask(), Rects(c.kept));
  EXPECT_EQ(box.Tag(), QStringLiteral("2speak"));
  EXPECT_EQ(box.Width(), picture.WidthPixels() * ui::kTwipsPerPixel);
  EXPECT_EQ(box.Height(), picture.HeightPixels() * ui::kTwipsPerPixel);
  EXPECT_TRUE(box.Picture() == picture);
  EXPECT_TRUE(box.picSplash.Picture->IsNull()) << "picSplash's picture released";
  EXPECT_FALSE(box.Visible());

  // The first form is still loaded with seat 2's tag, so a second form for that seat is refused
  // and gets no tag.
  frmSpeakBoxForm& second = ui::LoadNew<frmSpeakBoxForm>();
  ui::Color again = 0;
  EXPECT_FALSE(MakeSpeakRegion(second, 2, again)) << "seat 2 has its bubble";
  EXPECT_TRUE(second.Tag().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Pictures, SpeakRegionTest, ::testing::ValuesIn(kRegionCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Places in twips with the table window at (1500, 600), full scale; bubbles of the seat pictures:
// 2610 x 1380 (seat 0), 2970 x 1380 (1), 3120 x 1560 (2 and 3).
struct PlaceCase {
  int seat;
  // Seats 0 and 1 slide in from the left, so waiting lies one bubble width left of the table;
  // seats 2 and 3 drop in from above, one height over it. Parked is minus twice the bubble's size
  // and does not depend on the table window. For seat 0, x goes from -1110 to 3000 and ends at
  // -5220. The label's place is relative to the bubble.
  QPointF waiting, shown, parked, label;
};

const PlaceCase kPlaceCases[] = {
    {0, {1500 - 2610, 600 + 8550}, {1500 + 1500, 600 + 8550}, {-2 * 2610, 600 + 8550}, {260, 180}},
    {1, {1500 - 2970, 600 + 3000}, {1500 + 1050, 600 + 3000}, {-2 * 2970, 600 + 3000}, {570, 350}},
    {2, {1500 + 6150, 600 - 1560}, {1500 + 6150, 600 + 1050}, {1500 + 6150, -2 * 1560}, {450, 620}},
    {3,
     {1500 + 11400, 600 - 1560},
     {1500 + 11400, 600 + 3000},
     {1500 + 11400, -2 * 1560},
     {270, 470}},
};

QPointF Place(const ui::Form& form) { return {form.Left, form.Top}; }

TEST_F(SpeechBubbleTest, FadesInHoldsFadesOutAndParksBySeat) {
  MainForm->Move(1500, 600);
  for (const PlaceCase& c : kPlaceCases) {
    SCOPED_TRACE(c.seat);
    ShowSpeakBox(c.seat);
    frmSpeakBoxForm* box = SpeakBoxOf(c.seat);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Place(*box), c.waiting);
    EXPECT_EQ(QPointF(box->labPhrase.Left, box->labPhrase.Top), c.label);
    EXPECT_EQ(box->labPhrase.Caption(), QStringLiteral("  "));
    EXPECT_TRUE(box->TopMost());
    EXPECT_FALSE(box->Visible()) << "a new bubble waits hidden";

    // Made visible by hand so that the hidden state checked after the fade is the work of the last
    // tick.
    box->Visible = true;
    // Here 210 is the ceiling, 8 the step up and 4 the step down. Alpha rises to 208 in 26 ticks,
    // as another 8 would pass 210, and stands there for 250 ticks. The fall is counted from 210
    // rather than 208, so it starts at 206 and reaches 2 after 52 ticks, at tick 328.
    box->showMe(c.seat, QStringLiteral("你好"), 210, 8, 4, 2000);
    EXPECT_EQ(Place(*box), c.shown);
    EXPECT_TRUE(box->tmrFadeIn.Enabled());
    std::vector<int> alphas;
    for (int tick = 1; tick <= 328; ++tick) {
      box->tmrFadeIn_Timer();
      alphas.push_back(box->Alpha());
    }
    for (int tick = 1; tick <= 26; ++tick) EXPECT_EQ(alphas[tick - 1], 8 * tick) << tick;
    // An assertion here, so a wrong hold stops at its first tick instead of reporting up to 250
    // failures.
    for (int tick = 27; tick <= 276; ++tick) ASSERT_EQ(alphas[tick - 1], 208) << tick;
    for (int tick = 277; tick <= 328; ++tick) EXPECT_EQ(alphas[tick - 1], 210 - 4 * (tick - 276));
    EXPECT_EQ(Place(*box), c.shown);
    EXPECT_EQ(box->labPhrase.Caption(), QStringLiteral("你好"));
    EXPECT_TRUE(box->tmrFadeIn.Enabled());

    box->tmrFadeIn_Timer();  // tick 329: the alpha -2 is refused
    // A refused alpha leaves the old value in place, so the bubble ends at 2 and not at 0.
    EXPECT_EQ(box->Alpha(), 2);
    EXPECT_FALSE(box->tmrFadeIn.Enabled());
    EXPECT_TRUE(box->labPhrase.Caption().isEmpty());
    EXPECT_EQ(Place(*box), c.parked);
    EXPECT_FALSE(box->Visible());
  }
  // Parked bubbles stay loaded, one for each of the four seats.
  EXPECT_EQ(SpeakBoxForms().size(), 4u);
}

TEST_F(SpeechBubbleTest, ASecondPhraseReusesTheBubbleAndRestartsItsFade) {
  ShowSpeakBox(1);
  frmSpeakBoxForm* box = SpeakBoxOf(1);
  ASSERT_NE(box, nullptr);
  box->showMe(1, QStringLiteral("一"), 210, 8, 4, 2000);
  for (int tick = 1; tick <= 300; ++tick) box->tmrFadeIn_Timer();
  // Tick 300 is 24 steps into the fall that begins after tick 276: 210 - 96 = 114.
  EXPECT_EQ(box->Alpha(), 210 - 4 * 24);

  // The seat's bubble is still loaded and in mid-fade, so no new form is made.
  ShowSpeakBox(1);
  EXPECT_EQ(SpeakBoxForms().size(), 1u);
  EXPECT_EQ(SpeakBoxOf(1), box);
  box->Move(-5940, 3000);  // as a bubble parked after its fade
  box->showMe(1, QStringLiteral("二"), 210, 8, 4, 2000);
  box->tmrFadeIn_Timer();
  // 8 is the first step of a new rise. Had the old tick count gone on, the alpha would be 110.
  EXPECT_EQ(box->Alpha(), 8);
  EXPECT_EQ(Place(*box), QPointF(1050, 3000));
  EXPECT_EQ(box->labPhrase.Caption(), QStringLiteral("二"));

  ShowSpeakBox(3);
  ASSERT_NE(SpeakBoxOf(3), nullptr);
  EXPECT_NE(SpeakBoxOf(3), box);
  EXPECT_EQ(SpeakBoxForms().size(), 2u);
}

// Label offsets and places on the table shrink with the scale, so both are compared with the
// full-scale numbers times kSmallScale.
TEST_F(SpeechBubbleTest, TheSmallTableScalesThePlaces) {
  scaleX = kSmallScale;
  scaleY = kSmallScale;
  ShowSpeakBox(3);
  frmSpeakBoxForm* box = SpeakBoxOf(3);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(QPointF(box->labPhrase.Left, box->labPhrase.Top),
            QPointF(270 * kSmallScale, 470 * kSmallScale));
  box->showMe(3, QStringLiteral("x"), 210, 8, 4, 2000);
  EXPECT_EQ(Place(*box), QPointF(11400 * kSmallScale, 3000 * kSmallScale));
  EXPECT_EQ(box->Width(), 3120) << "the bubble's own size is not scaled";
}

TEST_F(SpeechBubbleTest, SetAlphaRefusesValuesOutsideTheByte) {
  frmSpeakBoxForm& box = ui::LoadNew<frmSpeakBoxForm>();
  // A starting value away from both ends, so a refused call that still changed the alpha would
  // show.
  box.Alpha = 100;
  // The nearest values outside 0 to 255. The end of the fade depends on this refusal: its last
  // step asks for -2.
  for (int refused : {256, -1}) {
    EXPECT_FALSE(SetAlpha(box, refused)) << refused;
    EXPECT_EQ(box.Alpha(), 100) << refused;
  }
  for (int taken : {0, 255}) {
    EXPECT_TRUE(SetAlpha(box, taken)) << taken;
    EXPECT_EQ(box.Alpha(), taken);
  }
}

}  // namespace
}  // namespace morvast
