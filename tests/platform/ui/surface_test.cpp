// Windowless controls on a surface: z-order, hit testing, drawing, pictures and geometry.
#include "platform/ui/surface.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <vector>

#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/png_bytes.h"

namespace {

using uitest::PixelOf;
using uitest::Press;
using uitest::Solid;

// Both images cover the same 60 by 40 pixels from (20, 20), so the tests' usual point (40, 30)
// lies in each of them. A press is recorded under the name of the image that took it, while
// presses that reach the picture box itself are counted apart. `form` is declared first because
// the images and `pic` refer into it, and members are destroyed in reverse order.
struct Overlap : ::testing::Test {
  uitest::TableForm form;
  ui::PictureBox& pic = form.Pic1;
  ui::Image back{&pic, "Back"};
  ui::Image front{&pic, "Front"};  // created later: in front
  std::vector<QString> presses;
  int containerPresses = 0;

  void SetUp() override {
    for (ui::Image* image : {&back, &front}) {
      // Stretch has to be on before the pictures are set: without it an image takes its picture's
      // size, and a 4 by 4 picture at (20, 20) would no longer reach (40, 30).
      image->Stretch = true;
      image->Move(20, 20, 60, 40);
      // `image` is captured by value, since the loop variable is gone by the time a press arrives.
      image->MouseDown = [this, image](int, int, double, double) {
        presses.push_back(image->Name());
      };
    }
    back.Picture = Solid(Qt::red, 4, 4, 11);
    front.Picture = Solid(Qt::blue, 4, 4, 12);
    pic.MouseDown = [this](int, int, double, double) { ++containerPresses; };
    form.Show();
  }
  QWidget& surface() { return pic.ContainerSurface(); }
};

TEST_F(Overlap, FrontMostControlTakesThePressAndIsDrawnOnTop) {
  Press(surface(), {40, 30});
  EXPECT_EQ(PixelOf(surface(), {40, 30}), QColor(Qt::blue));

  // ZOrder(0) brings a control to the front and ZOrder(1) sends it behind its siblings. Both the
  // press and the pixel are checked after each change, so hit testing and drawing must follow the
  // same order.
  back.ZOrder(0);
  Press(surface(), {40, 30});
  EXPECT_EQ(PixelOf(surface(), {40, 30}), QColor(Qt::red));

  back.ZOrder(1);
  Press(surface(), {40, 30});
  EXPECT_EQ(PixelOf(surface(), {40, 30}), QColor(Qt::blue));

  EXPECT_EQ(presses, (std::vector<QString>{"Front", "Back", "Front"}));
  EXPECT_EQ(containerPresses, 0);
  // After ZOrder(1) `back` is behind again; a lower ZPosition means further behind.
  EXPECT_LT(back.ZPosition(), front.ZPosition());
}

// The first press passes the hidden front image and lands on `back`. The second finds `back`
// disabled too and falls through to the picture box, hence one entry and one container press.
TEST_F(Overlap, HiddenOrDisabledControlLetsThePressThrough) {
  front.Visible = false;
  Press(surface(), {40, 30});
  back.Enabled = false;
  Press(surface(), {40, 30});
  EXPECT_EQ(presses, (std::vector<QString>{"Back"}));
  EXPECT_EQ(containerPresses, 1);
  // A disabled image is still drawn; a hidden one is not.
  EXPECT_EQ(PixelOf(surface(), {40, 30}), QColor(Qt::red));
}

TEST_F(Overlap, ListBoxLiesAboveEveryWindowlessControl) {
  ui::ListBox list{&pic, "List"};
  list.BackColor = ui::RGB(0, 255, 0);
  list.Move(30, 25, 30, 20);
  // Raising both images reorders them only among themselves. `front` is raised last, so it is the
  // upper one, which is why the press beside the list goes to "Front".
  back.ZOrder(0);
  front.ZOrder(0);
  Press(surface(), {40, 30});  // on the list: the image below never sees it
  EXPECT_EQ(PixelOf(surface(), {40, 30}), QColor(Qt::green));
  EXPECT_TRUE(presses.empty());
  // (22, 22) is inside the images, which start at (20, 20), but left of and above the list, which
  // starts at (30, 25).
  Press(surface(), {22, 22});  // beside the list: the image takes it
  EXPECT_EQ(presses, (std::vector<QString>{"Front"}));
}

TEST_F(Overlap, MousePositionIsInTheControlsOwnCoordinatesAndClickFollowsTheRelease) {
  double x = -1, y = -1;
  int clicks = 0;
  std::vector<int> buttons;
  // This replaces the recording handler from SetUp, so `presses` stays empty in this test.
  front.MouseDown = [&](int button, int, double px, double py) {
    buttons.push_back(button);
    x = px;
    y = py;
  };
  front.Click = [&] { ++clicks; };
  // The handler gets the point relative to the image's corner: (25, 33) less (20, 20) is (5, 13).
  Press(surface(), {25, 33});
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 13);
  EXPECT_EQ(clicks, 1);
  // The right button still raises MouseDown, with button number 2 where the left one gives 1; only
  // Click is held back.
  Press(surface(), {25, 33}, Qt::RightButton);
  EXPECT_EQ(clicks, 1) << "a right-button release is no click";
  EXPECT_EQ(buttons, (std::vector<int>{1, 2}));
}

TEST(ImagePicture, NonStretchedTakesThePictureSizeStretchedKeepsItsOwn) {
  uitest::TableForm form;
  ui::Image plainOnForm{&form, "Plain"};  // on the form: twips
  ui::Image stretched{&form.Pic1, "Stretched"};
  stretched.Stretch = true;
  stretched.Move(0, 0, 41, 57);
  plainOnForm.Picture = Solid(Qt::red, 16, 12, 7);
  stretched.Picture = Solid(Qt::red, 16, 12, 7);
  // A pixel is 15 twips here, so the 16 by 12 picture makes the control 16 * 15 = 240 wide and 12
  // * 15 = 180 high. Controls inside the picture box measure in pixels instead, as the 41 by 57
  // one does.
  EXPECT_EQ(plainOnForm.Width, 240.0);
  EXPECT_EQ(plainOnForm.Height, 180.0);
  EXPECT_EQ(stretched.Width, 41.0);
  EXPECT_EQ(stretched.Height, 57.0);
  EXPECT_EQ(stretched.Picture->Id(), 7);

  plainOnForm.Picture = ui::Picture();  // an empty picture keeps the size and draws nothing
  EXPECT_EQ(plainOnForm.Width, 240.0);
}

TEST(ImagePicture, EmptyPictureDrawsNothing) {
  uitest::TableForm form;
  ui::Image image{&form.Pic1, "Empty"};
  image.Move(10, 10, 50, 50);
  form.Show();
  // Black is the background TableForm gives Pic1, so it shows that the image left the pixel alone.
  EXPECT_EQ(PixelOf(form.Pic1.ContainerSurface(), {30, 30}), QColor(Qt::black));
}

// Encoded pictures size a control at once; their pixels appear when drawn, shared by every copy.
TEST(ImagePicture, EncodedPictureSizesAtOnceAndDecodesOnceForEveryCopy) {
  uitest::TableForm form;
  ui::Image image{&form.Pic1, "Encoded"};
  // The size passed along with the bytes is what the control takes; the test with undecodable
  // bytes gets its width of 16 the same way.
  const ui::Picture encoded(morvast::testing::PngBytes(16, 12, Qt::green, QImage::Format_RGB32),
                            "PNG", QSize(16, 12), 9);
  const ui::Picture copy = encoded;
  image.Picture = encoded;
  EXPECT_EQ(image.Width, 16.0);
  EXPECT_EQ(image.Height, 12.0);
  EXPECT_TRUE(image.Picture() == copy);
  form.Show();
  EXPECT_EQ(PixelOf(form.Pic1.ContainerSurface(), {8, 6}), QColor(Qt::green));
  // Equal cache keys mean both pictures hold the same pixmap data, so decoding one served the
  // other as well.
  EXPECT_EQ(copy.Pixmap().cacheKey(), encoded.Pixmap().cacheKey());
  // Equality goes by shared origin, not by content: the same bytes, size and id built a second
  // time make a different picture.
  EXPECT_FALSE(ui::Picture(morvast::testing::PngBytes(16, 12, Qt::green, QImage::Format_RGB32),
                           "PNG", QSize(16, 12), 9) == encoded);
}

TEST(ImagePicture, EncodedBytesThatDoNotDecodeDrawNothing) {
  uitest::TableForm form;
  ui::Image image{&form.Pic1, "Broken"};
  // The declared size still sets the control to 16 by 12, so (8, 6) would be covered if anything
  // were drawn.
  image.Picture = ui::Picture(QByteArray("not a picture"), "PNG", QSize(16, 12), 9);
  EXPECT_EQ(image.Width, 16.0);
  form.Show();
  EXPECT_EQ(PixelOf(form.Pic1.ContainerSurface(), {8, 6}), QColor(Qt::black));
  EXPECT_TRUE(image.Picture->Pixmap().isNull());
}

TEST(MousePointer, ACustomPointerShowsTheMouseIconWhereTheControlIs) {
  uitest::TableForm form;
  ui::Image hand{&form.Pic1, "Hand"};
  hand.Stretch = true;
  hand.Move(10, 10, 40, 40);
  hand.MouseIcon = ui::PointerIcon{Solid(Qt::red, 16, 16, 5), QPoint(3, 4)};
  // 99 is VB's number for a custom pointer and selects MouseIcon, with its hot spot.
  hand.MousePointer = 99;
  form.Show();
  QWidget& surface = form.Pic1.ContainerSurface();
  ui::MoveTo({&surface, {20, 20}});
  EXPECT_EQ(surface.cursor().hotSpot(), QPoint(3, 4));
  EXPECT_EQ(surface.cursor().pixmap().toImage().pixelColor(8, 8), QColor(Qt::red));
  // (100, 100) is outside the image, which ends at 50, so the surface must go back to the arrow.
  ui::MoveTo({&surface, {100, 100}});
  EXPECT_EQ(surface.cursor().shape(), Qt::ArrowCursor);
}

TEST(Geometry, ReadsBackExactlyAsSet) {
  uitest::TableForm form;
  ui::Image image{&form.Pic1, "Tile"};
  // All of these are multiples of 1/32, which a double holds exactly, also after adding 1 to 3.
  // Exact comparison is therefore fair, and any rounding to pixels or twips on the way would show.
  const double values[] = {494.5, 747.65625, 42.1875, 22.65625, -3.25, 0.0};
  for (double v : values) {
    image.Move(v, v + 1, v + 2, v + 3);
    EXPECT_EQ(image.Left, v);
    EXPECT_EQ(image.Top, v + 1);
    EXPECT_EQ(image.Width, v + 2);
    EXPECT_EQ(image.Height, v + 3);
  }
  // The loop's last pass used 0, leaving the image at top 1, width 2 and height 3; those values
  // must survive a Move that gives only the left.
  image.Move(546.09375);  // Move with fewer arguments keeps the rest
  EXPECT_EQ(image.Left, 546.09375);
  EXPECT_EQ(image.Top, 1.0);
  image.Left += 0.5;
  EXPECT_EQ(image.Left, 546.59375);
  // 546.59375 is drawn at 547, while the property keeps the fraction.
  EXPECT_EQ(image.PixelRect(), QRect(547, 1, 2, 3)) << "drawn at rounded places";
}

TEST(LabelText, MarkupIsShownAsPlainText) {
  uitest::TableForm form;
  ui::Label label{&form.Pic1, "Caption"};
  label.AutoSize = true;
  label.Caption = "<b>x</b>";
  EXPECT_EQ(label.Caption, QString("<b>x</b>"));
  // Sized for all eight characters, not for a bold "x".
  const QFontMetricsF metrics(label.DrawingFont());
  // The one pixel less allows for rounding of the measured width.
  EXPECT_GT(label.Width, metrics.horizontalAdvance("<b>x</b>") - 1);
  EXPECT_GT(label.Width, metrics.horizontalAdvance("x") * 5);
}

TEST(LabelText, OpaqueBackgroundAndColoursAreVbNumbers) {
  uitest::TableForm form;
  ui::Label label{&form.Pic1, "Back"};
  label.Move(0, 0, 30, 30);
  // VB keeps red in the lowest byte, whereas Qt's 0xRRGGBB order would make the same number blue.
  label.BackColor = 0xFF;  // &HFF: red
  form.Show();
  EXPECT_EQ(PixelOf(form.Pic1.ContainerSurface(), {15, 15}), QColor(Qt::red));
  label.BackStyle = ui::vbTransparent;
  EXPECT_EQ(PixelOf(form.Pic1.ContainerSurface(), {15, 15}), QColor(Qt::black));
}

TEST(PaintPicture, DrawsIntoTheBackgroundStretched) {
  uitest::TableForm form;
  form.Show();
  // The 2 by 2 picture is stretched over 10 to 29 in both directions, so (25, 25) is yellow and
  // (35, 35) keeps the background.
  form.Pic1.PaintPicture(Solid(Qt::yellow, 2, 2, 3), 10, 10, 20, 20);
  QWidget& surface = form.Pic1.ContainerSurface();
  EXPECT_EQ(PixelOf(surface, {25, 25}), QColor(Qt::yellow));
  EXPECT_EQ(PixelOf(surface, {35, 35}), QColor(Qt::black));
  form.Pic1.Picture = Solid(Qt::white, 200, 150, 4);  // a new picture replaces what was drawn
  EXPECT_EQ(PixelOf(surface, {25, 25}), QColor(Qt::white));
}

}  // namespace
