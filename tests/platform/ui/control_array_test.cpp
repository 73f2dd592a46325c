// Control arrays and list boxes.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <cmath>

#include "platform/ui/surface.h"
#include "platform/vb/runtime_error.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {

// Returns the code of the runtime error that `f` raises, or 0 if it raises none. Exceptions of
// other types pass through and fail the test.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const vb::RuntimeError& e) {
    return e.code();
  }
  return 0;
}

TEST(ControlArray, LoadCopiesElementZeroHiddenAndMissingElementsRaise) {
  uitest::TableForm form;
  ui::ControlArray<ui::Image> Tou{&form.Pic1, "Tou"};
  Tou(0).Stretch = true;
  Tou(0).Move(8, 16, 70, 62);
  Tou(0).Picture = uitest::Solid(Qt::red, 5, 5, 301);
  std::vector<int> clicked;
  // The handler belongs to the array and gets the element's index first, so it also serves
  // elements loaded after it was set.
  Tou.MouseDown = [&](int index, int, int, double, double) { clicked.push_back(index); };

  // Error 9 is Visual Basic's "subscript out of range": using an element that is not loaded does
  // not create it. Loading an index twice, below, is error 5, an invalid call.
  EXPECT_EQ(ErrorOf([&] { Tou(1).Left = 1; }), 9);
  ui::Image& loaded = Tou.Load(3);
  EXPECT_FALSE(loaded.Visible);
  EXPECT_EQ(loaded.Index(), 3);
  EXPECT_EQ(loaded.Width, 70.0);
  EXPECT_EQ(loaded.Picture->Id(), 301);
  EXPECT_EQ(ErrorOf([&] { Tou.Load(3); }), 5);
  // Indexes may have gaps: elements 0 and 3 make a count of 2 with an upper bound of 3.
  EXPECT_EQ(Tou.Count(), 2);
  EXPECT_EQ(Tou.LBound(), 0);
  EXPECT_EQ(Tou.UBound(), 3);
  EXPECT_GT(loaded.ZPosition(), Tou(0).ZPosition());

  loaded.Visible = true;
  // Without a size, Move keeps the copied 70 by 62, so element 3 covers (110, 110) and element 0,
  // at (8, 16), covers (10, 20).
  loaded.Move(100, 100);
  form.Show();
  uitest::Press(form.Pic1.ContainerSurface(), {110, 110});
  uitest::Press(form.Pic1.ContainerSurface(), {10, 20});
  EXPECT_EQ(clicked, (std::vector<int>{3, 0}));

  Tou.Unload(3);
  EXPECT_EQ(ErrorOf([&] { Tou(3).Visible = true; }), 9);
}

TEST(ListBox, RowsAreCheckedAndMissingRowsReadEmpty) {
  uitest::TableForm form;
  ui::ListBox list{&form.Pic1, "Talk"};
  list.AddItem("<i>one</i>");
  list.AddItem("two");
  // Inserting at 0 pushes the earlier rows down, so "<i>one</i>" is now row 1. Its tags stay plain
  // text.
  list.AddItem("zero", 0);
  EXPECT_EQ(list.ListCount(), 3);
  EXPECT_EQ(list.List(0), QString("zero"));
  EXPECT_EQ(list.List(1), QString("<i>one</i>"));
  EXPECT_EQ(list.List(3), QString());
  EXPECT_EQ(list.List(-1), QString());
  // Reading a missing row gives an empty string, but changing or selecting one raises error 5 and
  // leaves the list and its selection as they were.
  EXPECT_EQ(ErrorOf([&] { list.RemoveItem(3); }), 5);
  EXPECT_EQ(ErrorOf([&] { list.AddItem("x", 9); }), 5);
  EXPECT_EQ(ErrorOf([&] { list.ListIndex = 7; }), 5);
  EXPECT_EQ(list.ListIndex, -1);
  list.ListIndex = 2;
  EXPECT_EQ(list.ListIndex, 2);
  list.TopIndex = list.ListCount() - 1;
  EXPECT_EQ(list.TopIndex, 2);
  list.RemoveItem(0);
  EXPECT_EQ(list.List(0), QString("<i>one</i>"));
  list.Clear();
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.ListIndex, -1);
}

// The cast is unchecked: it relies on a ListBox being backed by a QListWidget.
QListWidget& WidgetOf(ui::ListBox& list) { return static_cast<QListWidget&>(list.Widget()); }

// Sets the box's height to `rows` rows of its font, inside its frame.
void HeightInRows(ui::ListBox& list, double rows) {
  const QListWidget& widget = WidgetOf(list);
  // The frame counts twice, for top and bottom: a 1-pixel frame and a 15-pixel font make 62 for
  // four rows. Rounding down matters only for fractions of a row.
  list.Height = std::floor(2 * widget.frameWidth() + rows * widget.fontMetrics().height());
}

struct RowFitCase {
  const char* name;
  double boxRows;  // the box's height in rows of its font
  int rows;
  bool scrollBar;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const RowFitCase& c, std::ostream* out) { *out << c.name; }

class ListBoxRows : public ::testing::TestWithParam<RowFitCase> {};

// Rows as high as the font, at least one shown, the vertical bar only while the rows do not fit and
// never a horizontal one, on the shown widget as in the control.
TEST_P(ListBoxRows, ShowTheVerticalScrollBarOnlyWhenTheyDoNotFit) {
  const RowFitCase& c = GetParam();
  uitest::TableForm form;
  ui::ListBox list{&form.Pic1, "Sysmsg"};
  list.Move(10, 10, 120);
  HeightInRows(list, c.boxRows);
  // Text this wide would bring up a horizontal bar if the list allowed one.
  for (int row = 0; row < c.rows; ++row)
    list.AddItem(QString(60, QChar(0x9EBB)));  // wider than the box
  // A child widget reports itself visible only once its window is shown, so the checks on the
  // scroll bars need this first.
  form.Show();
  QListWidget& widget = WidgetOf(list);
  EXPECT_EQ(list.ScrollBarVisible(), c.scrollBar);
  EXPECT_EQ(widget.verticalScrollBar()->isVisible(), c.scrollBar);
  EXPECT_FALSE(widget.horizontalScrollBar()->isVisible());
  // Without rows there is no item 0 to measure.
  if (c.rows > 0) {
    EXPECT_EQ(widget.visualItemRect(widget.item(0)).height(), widget.fontMetrics().height());
  }
}

// A box lower than one row still counts as showing one, so a single row needs no bar and a second
// does. An exact fit, four rows in four, needs none either.
const RowFitCase kRowFitCases[] = {
    {"OneRowInABoxLowerThanARow", 0.6, 1, false},
    {"TwoRowsInABoxLowerThanARow", 0.6, 2, true},
    {"NoRows", 4, 0, false},
    {"FourRowsInFour", 4, 4, false},
    {"FiveRowsInFour", 4, 5, true},
};
// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Fit, ListBoxRows, ::testing::ValuesIn(kRowFitCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ListBox, RowsHeightAndFontEachRefitTheScrollBar) {
  uitest::TableForm form;
  ui::ListBox list{&form.Pic1, "Talk"};
  list.Move(10, 10, 120);
  HeightInRows(list, 4);
  for (int row = 0; row < 4; ++row) list.AddItem("row");
  EXPECT_FALSE(list.ScrollBarVisible());
  list.AddItem("fifth");
  EXPECT_TRUE(list.ScrollBarVisible());
  HeightInRows(list, 6);
  EXPECT_FALSE(list.ScrollBarVisible());
  // Five rows at three times the font size need about fifteen of the old rows, and the box holds
  // six.
  list.FontSize = list.FontSize * 3;
  EXPECT_TRUE(list.ScrollBarVisible());
  list.Clear();
  EXPECT_FALSE(list.ScrollBarVisible());
}

TEST(TextBox, CodeAndUserChangesRaiseChangeAndMaxLengthLimitsTheUser) {
  uitest::TableForm form;
  ui::TextBox chat{&form.Pic1, "Chat"};
  int changes = 0;
  chat.Change = [&] { ++changes; };
  chat.MaxLength = 3;
  chat.Text = "abcdef";  // code may set more
  EXPECT_EQ(chat.Text, QString("abcdef"));
  chat.Text = "ab";
  auto& edit = static_cast<QLineEdit&>(chat.Widget());
  // The caret goes behind "ab", so that typing appends.
  edit.setCursorPosition(2);
  ui::TypeText(edit, "cd");
  EXPECT_EQ(chat.Text, QString("abc"));
  // Two assignments and the typed "c" make three changes. The "d" would exceed MaxLength, so it is
  // dropped and raises none.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(chat.SelStart, 3);
}

}  // namespace
