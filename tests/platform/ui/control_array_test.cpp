// Control arrays and list boxes.
#include <gtest/gtest.h>

#include "platform/vb/runtime_error.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {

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
  Tou.MouseDown = [&](int index, int, int, double, double) { clicked.push_back(index); };

  EXPECT_EQ(ErrorOf([&] { Tou(1).Left = 1; }), 9);
  ui::Image& loaded = Tou.Load(3);
  EXPECT_FALSE(loaded.Visible);
  EXPECT_EQ(loaded.Index(), 3);
  EXPECT_EQ(loaded.Width, 70.0);
  EXPECT_EQ(loaded.Picture->Id(), 301);
  EXPECT_EQ(ErrorOf([&] { Tou.Load(3); }), 5);
  EXPECT_EQ(Tou.Count(), 2);
  EXPECT_EQ(Tou.LBound(), 0);
  EXPECT_EQ(Tou.UBound(), 3);
  EXPECT_GT(loaded.ZPosition(), Tou(0).ZPosition());

  loaded.Visible = true;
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
  list.AddItem("zero", 0);
  EXPECT_EQ(list.ListCount(), 3);
  EXPECT_EQ(list.List(0), QString("zero"));
  EXPECT_EQ(list.List(1), QString("<i>one</i>"));
  EXPECT_EQ(list.List(3), QString());
  EXPECT_EQ(list.List(-1), QString());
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
  edit.setCursorPosition(2);
  ui::TypeText(edit, "cd");
  EXPECT_EQ(chat.Text, QString("abc"));
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(chat.SelStart, 3);
}

}  // namespace
