// The table after the start-up layout at both scales: places and sizes, pictures, what is shown,
// the drawing order, and the same places in the state dump.
#include "table/table_layout.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <initializer_list>
#include <optional>
#include <vector>

#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "ground/state_dump.h"
#include "platform/ui/surface.h"
#include "table/scale.h"
#include "table/table_dump.h"
#include "testkit/session/table_startup.h"

namespace morvast {
namespace {

// Starts the table at 1024 x 768 and at 800 x 600 and compares it with one list of expected
// places. The fixture lays the table out anew for each test and picks the column for its screen;
// the geometry is then read once from the live controls and once from the JSON state dump, so both
// are held to the same numbers. Other tests cover fonts, pictures, flags, visibility, drawing
// order and the mouse pointer. The small screen's factor is 800 / 1024 = 600 / 768 = 0.78125.
constexpr double kS = 0.78125;
double S(double designPixels) { return designPixels * kS; }

struct Box {
  double left, top, width, height;
};
// For controls whose place and size both shrink; rows that mix scaled and unscaled numbers spell
// out their box instead.
Box Scaled(double l, double t, double w, double h) { return {S(l), S(t), S(w), S(h)}; }

// One row holds the expected box for both screens, so a control that is added or moved needs both
// columns.
struct Place {
  const char* name;
  int index;
  Box full;   // at 1024 x 768
  Box small;  // at 800 x 600
  // A non-stretched image takes its picture's size when the layout sets the picture after the size.
  bool pictureSized = false;
};

// Sizes in parentheses in the design stay unscaled; offsets that the design leaves unscaled are
// written out.
const std::vector<Place>& Places() {
  // Rows with offsets follow the layout's own sums. On the small screen the two ticker lines share
  // a height of S(26) + 4 = 24.3125, so each is 12.15625 high; the first starts at S(696) - 2 =
  // 541.75 and the second one line lower, at 553.90625. At full size they share 26, which gives 13
  // each, at 696 and 709.
  static const std::vector<Place> places = {
      {"Vantro", 0, {892, 92, 125, 137}, Scaled(892, 92, 125, 137)},
      {"VNP_Image", 0, {916, 156, 41, 53}, Scaled(916, 156, 41, 53)},
      {"VN_Image", 0, {957, 156, 41, 53}, {747.65625, 121.875, S(41), S(53)}},
      {"Tou", 0, {10, 668, 85, 90}, Scaled(10, 668, 85, 90)},
      {"Tou", 1, {7, 15, 70, 62}, Scaled(7, 15, 70, 62)},
      {"Tou", 2, {350, 15, 70, 62}, Scaled(350, 15, 70, 62)},
      {"Tou", 3, {693, 15, 70, 62}, Scaled(693, 15, 70, 62)},
      {"AnNiu", 0, {573, 730, 50, 30}, Scaled(573, 730, 50, 30), true},
      {"AnNiu", 1, {648, 699, 60, 30}, Scaled(648, 699, 60, 30), true},
      {"AnNiu", 2, {718, 699, 60, 30}, Scaled(718, 699, 60, 30), true},
      {"AnNiu", 3, {788, 699, 60, 30}, Scaled(788, 699, 60, 30), true},
      {"AnNiu", 4, {858, 699, 60, 30}, Scaled(858, 699, 60, 30), true},
      {"AnNiu", 5, {648, 731, 60, 30}, Scaled(648, 731, 60, 30), true},
      {"AnNiu", 6, {718, 731, 60, 30}, Scaled(718, 731, 60, 30), true},
      {"AnNiu", 7, {788, 731, 60, 30}, Scaled(788, 731, 60, 30), true},
      {"AnNiu", 8, {858, 731, 60, 30}, Scaled(858, 731, 60, 30), true},
      {"OK", 0, {460, 630, 41, 49}, {S(460), S(630), 41, 49}},
      {"OK", 1, {60, 280, 41, 49}, {S(60), S(280), 41, 49}},
      {"OK", 2, {460, 88, 41, 49}, {S(460), S(88), 41, 49}},
      {"OK", 3, {900, 280, 41, 49}, {S(900), S(280), 41, 49}},
      {"Speak", 3, {8, 280, 81, 81}, Scaled(8, 280, 81, 81)},
      {"Speak", 4, {346, 129.6, 81, 81}, {270.3125, 101.25, S(81), S(81)}},
      {"Speak", 5, {936, 280, 81, 81}, Scaled(936, 280, 81, 81)},
      {"operZ", 0, {430, 461, 66, 38}, Scaled(430, 461, 66, 38)},
      {"operZ", 1, {430, 461, 66, 38}, Scaled(430, 461, 66, 38)},
      {"operZ", 2, {501, 461, 66, 38}, Scaled(501, 461, 66, 38)},
      {"Bank", 0, {699, 658, 54, 29}, {546.09375, 514.0625, 42.1875, 22.65625}},
      {"Nid", 0, {181, 700, 161, 25}, {S(181), S(700), 161, 25}},
      {"Cash", 0, {181, 724, 161, 17}, {S(181), S(724), 161, 17}},
      {"Level", 0, {181, 744, 161, 17}, {S(181), S(744), 161, 17}},
      {"Nid", 1, {165, 15, 161, 25}, {S(165), S(15), 161, 25}},
      {"Cash", 1, {165, 40, 161, 17}, {S(165), S(40), 161, 17}},
      {"Level", 1, {165, 64, 161, 17}, {S(165), S(64), 161, 17}},
      {"Nid", 2, {509, 15, 161, 25}, {S(509), S(15), 161, 25}},
      {"Cash", 2, {509, 40, 161, 17}, {S(509), S(40), 161, 17}},
      {"Level", 2, {509, 64, 161, 17}, {S(509), S(64), 161, 17}},
      {"Nid", 3, {852, 15, 161, 25}, {S(852), S(15), 161, 25}},
      {"Cash", 3, {852, 40, 161, 17}, {S(852), S(40), 161, 17}},
      {"Level", 3, {852, 64, 161, 17}, {S(852), S(64), 161, 17}},
      {"Location", 0, {760, 668, 161, 25}, {S(760), S(668), 161, 25}},
      {"imgword1", 0, {640, 659, 57, 13}, Scaled(640, 659, 57, 13)},
      {"imgword2", 0, {640, 675, 57, 13}, Scaled(640, 675, 57, 13)},
      {"imgLocation", 0, {632, 654, 394, 39}, Scaled(632, 654, 394, 39)},
      // The clock by Host (16, 192 at full size, 6, 192 on a small screen), on a small screen at
      // ZhiNan's Left 8; Number 48 scaled and 2 unscaled pixels right of it.
      {"Time_Img", 0, {6, 227, 81, 38}, {8, 224.8125, S(81), S(38)}},
      {"Number", 0, {54, 232, 24, 24}, {47.5, 224.8125 + S(5), S(24), S(24)}},
      {"Operation", 0, {358, 461, 50, 71}, Scaled(358, 461, 50, 71)},
      {"Operation", 1, {408, 461, 50, 71}, Scaled(408, 461, 50, 71), true},
      {"Operation", 2, {458, 461, 50, 71}, Scaled(458, 461, 50, 71), true},
      {"Operation", 3, {508, 461, 50, 71}, Scaled(508, 461, 50, 71), true},
      {"Operation", 4, {558, 461, 50, 71}, Scaled(558, 461, 50, 71), true},
      {"Lbchat", 0, {594, 694, 25, 33}, Scaled(594, 694, 25, 33)},
      {"Bird", 0, {936, 680, 82, 80}, Scaled(936, 680, 82, 80)},
      {"imgBeishu", 0, {4, 585, 80, 29}, {S(4), S(585), 80, 29}},
      {"lblDifen", 0, {56, 586, 60, 28}, {S(56) + 8, S(586), 60, 28}},
      {"Imgwealth", 0, {4, 617, 80, 29}, {S(4), S(617), 80, 29}},
      {"lbwealth", 0, {56, 617, 60, 28}, {S(56) + 8, S(617), 60, 28}},
      {"imgsezi", 0, {18, 559, 24, 24}, {S(18), S(553), 24, 24}},
      {"imgsezi", 1, {48, 559, 24, 24}, {S(48) + 3, S(553), 24, 24}},
      {"lbfont", 0, {424, 280, 179, 27}, {S(424) - 10, S(280), 179, 27}},
      {"lbfont", 1, {424, 312, 179, 27}, {S(424) - 10, S(312), 179, 27}},
      {"lbfont", 2, {424, 344, 179, 27}, {S(424) - 10, S(344), 179, 27}},
      // Controls no start-up step moves keep their design places at both scales.
      {"ZhiNan", 0, {8, 104, 80, 79}, {8, 104, 80, 79}},
      {"Chi", 5, {528, 304, 25, 25}, {528, 304, 25, 25}},
      {"Gang", 4, {600, 232, 33, 25}, {600, 232, 33, 25}},
      // The windowed controls: the ticker lines, the chat box, the page over Bird (2 unscaled).
      {"Sysmsg", 0, {312, 696, 281, 13}, {S(312), S(696) - 2, S(281), (S(26) + 4) / 2}},
      {"Sysmsg",
       1,
       {312, 709, 281, 13},
       {S(312), S(696) - 2 + (S(26) + 4) / 2, S(281), (S(26) + 4) / 2}},
      {"Chat", 0, {312, 732, 250, 33}, Scaled(312, 732, 250, 33)},
      {"WebBrowser1", 0, {938, 682, 82, 80}, {S(936) + 2, S(680) + 2, S(82), S(80)}},
  };
  return places;
}

// The test parameter: the size goes to the start-up, and the flag selects the expected column and
// the values that depend on the scale.
struct Screen {
  const char* name;
  QSize size;
  bool small;
};
// GoogleTest finds this by its name and the argument's namespace and uses it to show the
// parameter; without it a failure would print the struct's raw bytes.
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }
const Screen kScreens[] = {{"Full", {1024, 768}, false}, {"Small", {800, 600}, true}};

// A control's geometry as the table holds it, found by name and index; with pictureSized, the
// size it must have is its picture's.
std::optional<Box> GeometryOf(MainFormWindow& f, const QString& name, int index) {
  // The windowed controls are not in the surface's z-list, so these three names are answered from
  // the form's members before the search.
  if (name == "Sysmsg") {
    const ui::ListBox& c = f.Sysmsg(index);
    return Box{c.Left, c.Top, c.Width, c.Height};
  }
  if (name == "Chat") return Box{f.Chat.Left, f.Chat.Top, f.Chat.Width, f.Chat.Height};
  if (name == "WebBrowser1") {
    const web::WebPanel& p = *f.WebBrowser1;
    return Box{p.Left(), p.Top(), p.Width(), p.Height()};
  }
  for (const ui::WindowlessControl* c : f.Pic1.ContainerSurface().ZList()) {
    // The cast gives null for a control that has no place and size of its own, and such a control
    // is passed over.
    const auto* placed = dynamic_cast<const ui::PlacedControl*>(c);
    // The members of a control array share one name, so the index is needed to tell them apart.
    if (placed && c->Name() == name && c->Index() == index)
      return Box{placed->Left, placed->Top, placed->Width, placed->Height};
  }
  // An unknown name or index comes back empty, which the caller must test before reading the box.
  return std::nullopt;
}

// The picture's size of the image called so, or nothing without an image or a picture.
std::optional<QSize> PictureSizeOf(MainFormWindow& f, const QString& name, int index) {
  for (const ui::WindowlessControl* c : f.Pic1.ContainerSurface().ZList()) {
    const auto* image = dynamic_cast<const ui::Image*>(c);
    // An image without a picture is treated like a missing one, so the caller never takes a size
    // from a null picture.
    if (image && c->Name() == name && c->Index() == index && !image->Picture().IsNull())
      return QSize(image->Picture().WidthPixels(), image->Picture().HeightPixels());
  }
  return std::nullopt;
}

using Controls = std::initializer_list<const ui::WindowlessControl*>;

// Four separate checks, so one wrong edge does not hide the others. The comparison allows a few
// units in the last place, because the layout may reach the same number by another order of
// operations.
void ExpectBox(const Box& actual, const Box& expected) {
  EXPECT_DOUBLE_EQ(actual.left, expected.left) << "Left";
  EXPECT_DOUBLE_EQ(actual.top, expected.top) << "Top";
  EXPECT_DOUBLE_EQ(actual.width, expected.width) << "Width";
  EXPECT_DOUBLE_EQ(actual.height, expected.height) << "Height";
}

// Each TEST_P below runs once per entry of kScreens, with the table laid out again before the body
// starts.
class TableLayout : public ::testing::TestWithParam<Screen> {
 protected:
  // Keeps only the address of the form that the start-up returns; the fixture neither owns nor
  // deletes it.
  void SetUp() override { form_ = &testing::StartTableLayout(GetParam().size); }
  Box Expected(const Place& place) {
    Box box = GetParam().small ? place.small : place.full;
    // The row's width and height give way to those of the picture now loaded; left and top still
    // come from the row.
    if (place.pictureSized) {
      const std::optional<QSize> size = PictureSizeOf(f(), place.name, place.index);
      // A fatal assertion needs a function returning void, so this one only records the failure,
      // and the next line guards the empty size.
      EXPECT_TRUE(size.has_value()) << "no picture";
      if (size) box.width = size->width(), box.height = size->height();
    }
    return box;
  }
  MainFormWindow& f() { return *form_; }

 private:
  MainFormWindow* form_ = nullptr;
};

// The lambda turns the screen's name into the test's suffix, Full or Small, so names in kScreens
// must be unique and made of characters valid in a test name.
INSTANTIATE_TEST_SUITE_P(BothScales, TableLayout, ::testing::ValuesIn(kScreens),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(TableLayout, EveryPlaceAndSizeIsTheLayoutsOwn) {
  for (const Place& place : Places()) {
    SCOPED_TRACE(std::string(place.name) + "(" + std::to_string(place.index) + ")");
    const std::optional<Box> actual = GeometryOf(f(), place.name, place.index);
    // Fatal, because the next line reads the box; the rows after a missing control are not checked
    // in that run.
    ASSERT_TRUE(actual.has_value()) << "no such control";
    ExpectBox(*actual, Expected(place));
  }
}

TEST_P(TableLayout, FontsChangedForTheSmallScreen) {
  const bool small = GetParam().small;
  EXPECT_EQ(f().Number.FontSize(), small ? 12 : 18);
  for (int pos = 0; pos <= 3; ++pos) {
    EXPECT_EQ(f().Level(pos).FontSize(), small ? 8 : 10.5) << pos;
    // Seat 0 serves as the reference here: the four names must share one size, whatever it is.
    EXPECT_EQ(f().Nid(pos).FontSize(), f().Nid(0).FontSize()) << pos;
    if (pos > 0) {
      // On the small screen the cash of seats 1 to 3 goes to 8 points; at full size it equals seat
      // 0's. Seat 0 itself is left out, as the small-screen value does not apply to it.
      EXPECT_EQ(f().Cash(pos).FontSize(), small ? 8 : f().Cash(0).FontSize()) << pos;
    }
  }
  // These two keep 18 points at both scales, in line with their unscaled boxes in the list of
  // places.
  EXPECT_EQ(f().lblDifen.FontSize(), 18);
  EXPECT_EQ(f().lbwealth.FontSize(), 18);
  EXPECT_EQ(f().FontSize(), 10);  // the window's own font
}

TEST_P(TableLayout, StartUpPicturesOfTheToolbarClaimButtonsAndDice) {
  const bool small = GetParam().small;
  auto id = [](const QString& entry) { return entry.toInt(); };
  EXPECT_EQ(f().AnNiu(2).Picture().Id(), id(ResButton(4)));
  EXPECT_EQ(f().AnNiu(3).Picture().Id(), id(ResButton(8)));
  // The lines above compare with the resource table, which could itself be wrong, so the ids are
  // also given as numbers. The small screen has its own set for these buttons: 383 in place of 105
  // and 387 in place of 109.
  EXPECT_EQ(f().AnNiu(2).Picture().Id(), small ? 383 : 105);
  EXPECT_EQ(f().AnNiu(3).Picture().Id(), small ? 387 : 109);
  EXPECT_EQ(f().AnNiu(0).Picture().Id(), 101);
  EXPECT_EQ(f().AnNiu(8).Picture().Id(), id(ResButton(18)));

  // The first claim button starts without a picture, so the loop below begins at 1.
  EXPECT_TRUE(f().Operation(0).Picture().IsNull());
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(f().Operation(i).Picture().Id(), id(ResOperation(3 * i))) << i;
  // Written as a number, and the same on both screens, to hold the resource entry itself and not
  // just the button's agreement with it.
  EXPECT_EQ(f().Operation(1).Picture().Id(), 144);

  // The sixteen pictures have consecutive ids, from 161 for image 0 to 176 for image 15.
  for (int i = 0; i <= 15; ++i) EXPECT_EQ(f().SZ_Image(i).Picture().Id(), 161 + i) << i;
  EXPECT_FALSE(f().SZ_Image(15).Visible);
}

TEST_P(TableLayout, FlagsAfterStartUp) {
  for (int i = 0; i <= 8; ++i) {
    // Button 2 alone starts pressed; none of the nine starts hovered.
    EXPECT_EQ(anNiuPressed(i), i == 2) << i;
    EXPECT_FALSE(anNiuHover(i)) << i;
  }
  EXPECT_EQ(readyArmed, -1);
  EXPECT_EQ(seatDrawPending, 0);
  EXPECT_EQ(handUnsettled, 0);
  EXPECT_EQ(Prop_ExitPending, 0);
  EXPECT_EQ(Prop_EndState, 0);
  for (int pos = 0; pos <= 3; ++pos) EXPECT_EQ(wealth(pos), 0);
}

TEST_P(TableLayout, WhatIsHiddenAndWhatIsShownAfterStartUp) {
  // Pairs of control and expected visibility, filled first and checked in one loop, so every
  // mismatch is reported with its name and index.
  std::vector<std::pair<const ui::WindowlessControl*, bool>> expected;
  auto add = [&](const ui::WindowlessControl& c, bool visible) {
    // Stores the address, so what is passed in must be a control owned by the form and not a
    // temporary.
    expected.push_back({&c, visible});
  };
  for (int i = 0; i <= 135; ++i) add(f().MJ_Image(i), false);
  for (int i = 0; i <= 4; ++i) add(f().Operation(i), false);
  for (int i = 0; i <= 5; ++i) add(f().Speak(i), false);
  for (int i = 0; i <= 2; ++i) add(f().operZ(i), false);
  for (int pos = 0; pos <= 3; ++pos) {
    add(f().OK(pos), false);
    add(f().Tou(pos), true);
    add(f().Nid(pos), true);
    add(f().Cash(pos), true);
    add(f().Level(pos), true);
  }
  for (int i = 0; i <= 8; ++i) add(f().AnNiu(i), true);
  for (const ui::WindowlessControl* c : Controls{
           &f().ZhiNan, &f().Time_Img, &f().Number, &f().VNP_Image, &f().VN_Image, &f().Words,
           &f().imgBeishu, &f().lblDifen, &f().Imgwealth, &f().lbwealth, &f().imgsezi(0),
           &f().imgsezi(1), &f().lbfont(0), &f().lbfont(1), &f().lbfont(2), &f().Host, &f().Zhuang})
    add(*c, false);
  for (const ui::WindowlessControl* c : Controls{&f().Bird, &f().Bank, &f().Vantro, &f().Location,
                                                 &f().imgLocation, &f().imgword1, &f().imgword2})
    add(*c, true);
  for (const auto& [control, visible] : expected)
    EXPECT_EQ(static_cast<bool>(control->Visible), visible)
        << control->Name().toStdString() << "(" << control->Index() << ")";

  // Enabled is a separate state from Visible: these buttons are both hidden and disabled until
  // something turns them on.
  EXPECT_FALSE(f().operZ(2).Enabled);
  for (int i = 0; i <= 4; ++i) EXPECT_FALSE(f().Operation(i).Enabled) << i;
  // The chat box, ticker and page are windowed and do not fit the list of windowless controls
  // above, so they are checked one by one.
  EXPECT_TRUE(f().Chat.Visible);
  EXPECT_TRUE(f().Sysmsg(0).Visible);
  EXPECT_TRUE(f().Sysmsg(1).Visible);
  EXPECT_FALSE(f().WebBrowser1->Visible());
}

TEST_P(TableLayout, DrawingOrderFrontToBack) {
  // The list runs from the rearmost control to the foremost, as a higher ZPosition lies nearer the
  // front.
  std::vector<const ui::WindowlessControl*> order = {&f().VNP_Image, &f().VN_Image};
  for (int i = 1; i <= 8; ++i) order.push_back(&f().AnNiu(i));
  order.push_back(&f().Bank);
  // Tile 0 is not first among the tiles: it follows 135, so it lies in front of all the others.
  for (int i = 1; i <= 135; ++i) order.push_back(&f().MJ_Image(i));
  for (const ui::WindowlessControl* c :
       Controls{&f().MJ_Image(0), &f().Bird, &f().imgBeishu, &f().lblDifen, &f().Imgwealth,
                &f().lbwealth, &f().imgsezi(0), &f().imgsezi(1)})
    order.push_back(c);
  // Starts at 1 because each control is compared with the one before it. Neighbours in rising
  // order put the whole list in order, while controls not listed may lie in between.
  for (std::size_t k = 1; k < order.size(); ++k)
    EXPECT_LT(order[k - 1]->ZPosition(), order[k]->ZPosition())
        << order[k - 1]->Name().toStdString() << "(" << order[k - 1]->Index() << ") before "
        << order[k]->Name().toStdString() << "(" << order[k]->Index() << ")";
  const auto& zList = f().Pic1.ContainerSurface().ZList();
  // The pairwise checks would let an unlisted control lie in front of the last one; this one rules
  // that out.
  EXPECT_EQ(zList.back(), &f().imgsezi(1));
  // Controls never brought to front stay behind the ones the layout raised.
  EXPECT_LT(f().AnNiu(0).ZPosition(), f().AnNiu(1).ZPosition());
  EXPECT_LT(f().Vantro.ZPosition(), f().VNP_Image.ZPosition());
}

TEST_P(TableLayout, AWindowedControlLiesAboveEveryTile) {
  ui::ListBox& ticker = f().Sysmsg(0);
  ui::Image& tile = f().MJ_Image(17);
  // The tile reaches 20 pixels past the ticker on each side, hence 40 more in width and height,
  // which leaves a rim of tile to sample.
  tile.Move(ticker.Left - 20, ticker.Top - 20, ticker.Width + 40, ticker.Height + 40);
  tile.Visible = true;
  // Brings the tile to the front of the windowless controls, the strongest case for it to cover
  // the ticker.
  tile.ZOrder(0);
  // The grab renders the surface together with its child widgets, so the picture shows which of
  // the two really ends up on top.
  const QImage shot = f().Pic1.ContainerSurface().grab().toImage();
  const QColor underTicker =
      shot.pixelColor(int(ticker.Left + ticker.Width / 2), int(ticker.Top + ticker.Height / 2));
  // Ten pixels up and left of the ticker's corner falls within the 20-pixel rim. A colour other
  // than black there shows that the tile was drawn, so the black at the ticker's centre is the
  // ticker's own.
  const QColor besideTicker = shot.pixelColor(int(ticker.Left - 10), int(ticker.Top - 10));
  EXPECT_EQ(underTicker, QColor(Qt::black));
  EXPECT_NE(besideTicker, QColor(Qt::black));
}

TEST_P(TableLayout, ClickableControlsShowTheHandCursor) {
  // The hot spot and size are checked on the shared cursor first; the loop then compares the hot
  // spot of each control's icon.
  const QCursor hand = f().HandCursor().Cursor();
  EXPECT_EQ(hand.hotSpot(), QPoint(12, 4));
  EXPECT_EQ(hand.pixmap().size(), QSize(32, 32));
  for (const ui::PlacedControl* c : std::initializer_list<const ui::PlacedControl*>{
           &f().AnNiu(0), &f().AnNiu(8), &f().Bank, &f().Operation(0), &f().Operation(4),
           &f().Lbchat, &f().imgword1, &f().ImgProp(0)}) {
    EXPECT_EQ(c->MousePointer(), kCustomPointer) << c->Name().toStdString();
    EXPECT_EQ(c->MouseIcon().Cursor().hotSpot(), QPoint(12, 4)) << c->Name().toStdString();
  }
  // A tile keeps the default pointer, so the hand is not simply set on everything.
  EXPECT_EQ(f().MJ_Image(3).MousePointer(), 0);
}

TEST_P(TableLayout, TheDumpListsEveryControlWithItsPlace) {
  // The table has to be added before the dump is written, as the sections read below come from it.
  AddTableToStateDump();
  // The directory and the dump in it are deleted when the test ends, also after a failed
  // assertion.
  QTemporaryDir dir;
  const QString path = dir.filePath("state.json");
  ASSERT_TRUE(WriteStateDump(path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject window =
      QJsonDocument::fromJson(file.readAll()).object()["MainForm"].toObject();
  const QJsonObject controls = window["controls"].toObject();
  auto find = [&](const QString& name, int index) -> std::optional<QJsonObject> {
    // Indexes are object keys in the dump, so the number is turned into text. A missing name or
    // index gives an undefined value, which is not an object and ends as an empty result.
    const QJsonValue entry = controls[name][QString::number(index)];
    if (entry.isObject()) return entry.toObject();
    return std::nullopt;
  };

  for (const Place& place : Places()) {
    SCOPED_TRACE(std::string(place.name) + "(" + std::to_string(place.index) + ")");
    const std::optional<QJsonObject> entry = find(place.name, place.index);
    ASSERT_TRUE(entry.has_value());
    // Uses the same expected boxes as the test on the live controls, so a dump that rounded or
    // rescaled its numbers would fail.
    ExpectBox({(*entry)["left"].toDouble(), (*entry)["top"].toDouble(),
               (*entry)["width"].toDouble(), (*entry)["height"].toDouble()},
              Expected(place));
  }
  const char* inventory[] = {
      "Vantro",       "VNP_Image",  "VN_Image",   "Tou",      "AnNiu",       "Nid",
      "Cash",         "Level",      "Location",   "imgword1", "imgword2",    "imgLocation",
      "OK",           "Speak",      "Words",      "operZ",    "Bank",        "Time_Img",
      "Number",       "Host",       "Zhuang",     "ZhiNan",   "Operation",   "MJ_Image",
      "Sysmsg",       "Chat",       "Lbchat",     "Bird",     "WebBrowser1", "WebBrowser2",
      "imgBeishu",    "Imgwealth",  "lblDifen",   "lbwealth", "imgsezi",     "lbfont",
      "Chi",          "Gang",       "Sai_Image",  "ImgProp",  "LbProp",      "img_Tip",
      "Label_paopai", "ImgShuffle", "LblShuffle", "Pic2"};
  // Only presence is asked here, at index 0, which also takes in controls that have no row in the
  // list of places.
  for (const char* name : inventory) EXPECT_TRUE(find(name, 0).has_value()) << name;
  EXPECT_TRUE(find("MJ_Image", 135).has_value());
  EXPECT_EQ((*find("AnNiu", 2))["picture"].toInt(), f().AnNiu(2).Picture().Id());
  EXPECT_EQ((*find("Number", 0))["caption"].toString(), "9");
  // The dumped z counts from the back, so the foremost control has the list's size minus one.
  EXPECT_EQ((*find("imgsezi", 1))["z"].toInt(),
            int(f().Pic1.ContainerSurface().ZList().size()) - 1);
  EXPECT_EQ(window["caption"].toString(), "wexolin");

  const QJsonArray seats = QJsonDocument::fromJson([&] {
                             // The first parse read the file to its end; without going back to the
                             // start, the second read would return nothing and the seats would be
                             // empty.
                             file.seek(0);
                             return file.readAll();
                           }())
                               .object()["custom"]
                               .toArray();
  // Fatal, so that the next line does not look into a seat that is not there.
  ASSERT_EQ(seats.size(), 4);
  // Slots 0 to 17 make 18 entries for a seat.
  EXPECT_EQ(seats[0]["Slot"].toArray().size(), 18);
}

}  // namespace
}  // namespace morvast
