// The loaded forms in the state dump: every form with its own fields and every control under its
// name and index, windowless and windowed, inside picture boxes too.
#include "ground/form_dump.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include "ground/state_dump.h"
#include "tests/platform/ui/ui_fixture.h"

// A value as JSON text in failure messages.
void PrintTo(const QJsonValue& value, std::ostream* out) {
  *out << QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

namespace morvast {
namespace {

using ui::RGB;

// A chat log window in twips with one control of each kind, a list box array and a picture box
// holding controls of its own.
class ChatLog : public ui::Form {
 public:
  // The name given to the base class, not the class name, is the key under which the dump lists
  // the form. The controls are members with initialisers, so they exist before this body sets
  // them.
  ChatLog() : ui::Form("Talk") {
    Caption = "聊天记录";
    Move(1500, 900, 6000, 4500);
    Alpha = 200;
    TopMost = true;
    Tag = "log";
    Title.Move(120, 60, 2000, 300);
    Title.Caption = "记录";
    // Colours keep red in the lowest byte: RGB(255, 0, 0) is dumped as 0x0000FF, and RGB(255, 192,
    // 128) further down as 0x80C0FF.
    Title.ForeColor = RGB(255, 0, 0);
    Title.BackColor = RGB(0, 0, 255);
    Title.FontSize = 14.25;
    Title.FontBold = true;
    Title.Alignment = ui::vbCenter;
    Title.Enabled = false;
    // The 20 pixel picture sizes the control to 300 twips at 15 twips per pixel, and 301 is the
    // number the dump gives for the picture.
    Avatar.Picture = uitest::Solid(Qt::red, 20, 20, 301);
    // Adds element 2 without an element 1, so the dump must go by index and not by count. A loaded
    // element starts hidden, unlike element 0.
    Marks.Load(2).Caption = "二";
    State(0).Move(120, 600, 4575, 600);
    State(0).AddItem("一");
    State(1).Move(120, 1300, 4575, 600);
    State(1).BackColor = RGB(255, 192, 128);
    // Thirty rows are far more than the list's height of 600 twips can show. This brings up the
    // scroll bar and lets TopIndex stay at 4.
    for (int row = 0; row < 30; ++row) State(1).AddItem(QString::number(row));
    State(1).TopIndex = 4;
    Input.Text = "你好";
    Input.FontSize = 12;
    Pic.Move(120, 2000, 3000, 1500);
    Pic.BackColor = RGB(0, 128, 0);
    Inner.Move(5, 6, 7, 8);
    Inner.Visible = false;
    InnerText.Text = "里面";
  }
  // The members are created in the order of their declaration, which also sets their starting
  // order in depth. The z test depends on it, so moving a line here changes its expected numbers.
  ui::Label Title{this, "Title"};
  ui::Image Avatar{this, "Avatar"};
  ui::ControlArray<ui::Label> Marks{this, "Marks"};
  // The 2 creates elements 0 and 1 at once, while Marks above starts with element 0 alone.
  ui::ControlArray<ui::ListBox> State{this, "State", 2};
  ui::TextBox Input{this, "Input"};
  ui::PictureBox Pic{this, "Pic"};
  // Takes the picture box as its parent, so Pic has to be declared before it.
  ui::Image Inner{&Pic, "Inner"};
  ui::TextBox InnerText{&Pic, "InnerText"};
};

// A form without controls and with hardly a property set, used for the default values such as
// alpha 255 and for several instances of one name.
class Phrases : public ui::Form {
 public:
  Phrases() : ui::Form("huifu") { Caption = "快捷短语"; }
};

ui::FormRef<ChatLog> Talk;
// neverTouched is never dereferenced, because the first access would load the form. It shows that
// collecting the state does not do so either.
ui::FormRef<Phrases> huifu, neverTouched;

// The value at a path such as "Talk/controls/State/1/rows".
QJsonValue At(const QJsonObject& state, const QString& path) {
  QJsonValue value = state;
  // A missing name gives an undefined value, and toObject() on anything but an object gives an
  // empty one. A wrong path therefore ends in a failed comparison and not in a crash.
  for (const QString& name : path.split('/')) value = value.toObject().value(name);
  return value;
}

struct FormDump : ::testing::Test {
  void TearDown() override {
    Talk.Unload();
    huifu.Unload();
    // Deletions posted for later run only when events are delivered. Sending them here keeps
    // remains of these forms out of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(FormDump, EveryLoadedFormAndEachOfItsControlsAppearWithTheirFields) {
  Talk->Show();
  // Setting a property is enough to load the form but does not show it, so the dump must list
  // huifu with visible false.
  huifu->WindowState = 1;
  const QJsonObject state = CollectState();
  // Numbers are compared as JSON values, in which integers and fractions are both doubles, so 1500
  // and 14.25 can stand in the same column.
  const struct {
    const char* path;
    QJsonValue expected;
  } cases[] = {
      {"Talk/name", "Talk"},
      {"Talk/caption", "聊天记录"},
      {"Talk/left", 1500},
      {"Talk/top", 900},
      {"Talk/width", 6000},
      {"Talk/height", 4500},
      {"Talk/visible", true},
      {"Talk/windowState", 0},
      {"Talk/alpha", 200},
      {"Talk/topMost", true},
      {"Talk/tag", "log"},
      {"huifu/caption", "快捷短语"},
      {"huifu/visible", false},
      {"huifu/windowState", 1},
      {"huifu/alpha", 255},
      {"huifu/topMost", false},
      {"Talk/controls/Title/0/left", 120},
      {"Talk/controls/Title/0/top", 60},
      {"Talk/controls/Title/0/width", 2000},
      {"Talk/controls/Title/0/height", 300},
      {"Talk/controls/Title/0/visible", true},
      {"Talk/controls/Title/0/enabled", false},
      {"Talk/controls/Title/0/caption", "记录"},
      {"Talk/controls/Title/0/ForeColor", 0x0000FF},
      {"Talk/controls/Title/0/BackColor", 0xFF0000},
      {"Talk/controls/Title/0/FontSize", 14.25},
      {"Talk/controls/Title/0/FontBold", true},
      {"Talk/controls/Title/0/Alignment", 2},
      {"Talk/controls/Avatar/0/picture", 301},
      {"Talk/controls/Avatar/0/width", 300},  // the picture's size in twips
      {"Talk/controls/Marks/0/visible", true},
      {"Talk/controls/Marks/2/caption", "二"},
      {"Talk/controls/Marks/2/visible", false},
      {"Talk/controls/State/0/lines", QJsonArray{"一"}},
      {"Talk/controls/State/0/rows", 1},
      {"Talk/controls/State/0/scrollBar", false},
      {"Talk/controls/State/1/rows", 30},
      {"Talk/controls/State/1/topIndex", 4},
      {"Talk/controls/State/1/scrollBar", true},
      {"Talk/controls/State/1/BackColor", 0x80C0FF},
      {"Talk/controls/State/1/top", 1300},
      {"Talk/controls/Input/0/text", "你好"},
      {"Talk/controls/Input/0/FontSize", 12},
      {"Talk/controls/Input/0/FontBold", false},
      {"Talk/controls/Input/0/enabled", true},
      {"Talk/controls/Pic/0/BackColor", 0x008000},
      {"Talk/controls/Pic/0/picture", 0},
      {"Talk/controls/Inner/0/left", 5},  // in the picture box's pixels
      {"Talk/controls/Inner/0/height", 8},
      {"Talk/controls/Inner/0/visible", false},
      {"Talk/controls/InnerText/0/text", "里面"},
  };
  for (const auto& c : cases) EXPECT_EQ(At(state, c.path), c.expected) << c.path;
}

TEST_F(FormDump, OnlyLoadedFormsAppearAndFurtherInstancesAreNumbered) {
  huifu->Tag = "first";
  // LoadNew creates another form with the same name. The first loaded one keeps the plain key and
  // the others get #2 and #3 in loading order, while their name field stays huifu.
  ui::LoadNew<Phrases>().Tag = "second";
  ui::LoadNew<Phrases>().Tag = "third";
  QJsonObject state = CollectState();
  EXPECT_EQ(At(state, "huifu/tag"), "first");
  EXPECT_EQ(At(state, "huifu#2/tag"), "second");
  EXPECT_EQ(At(state, "huifu#3/name"), "huifu");
  EXPECT_EQ(At(state, "huifu#3/tag"), "third");
  EXPECT_FALSE(state.contains("Talk"));
  EXPECT_FALSE(neverTouched.IsLoaded());

  // Goes through all loaded forms because the two from LoadNew belong to no FormRef, so TearDown
  // would not unload them.
  for (ui::Form* form : ui::LoadedForms()) form->Unload();
  state = CollectState();
  for (const char* name : {"huifu", "huifu#2", "huifu#3"})
    EXPECT_FALSE(state.contains(name)) << name;
}

TEST_F(FormDump, ZIsThePlaceAmongTheWindowlessOrAmongTheWindowedControls) {
  ChatLog& f = Talk.Get();
  // ZOrder(0) brings to the front and ZOrder(1) sends to the back. The dump counts from the back,
  // so Title ends with the highest number of the four windowless controls.
  f.Title.ZOrder(0);
  f.State(1).ZOrder(1);
  const QJsonObject state = CollectState();
  EXPECT_EQ(At(state, "Talk/controls/Avatar/0/z"), 0);
  EXPECT_EQ(At(state, "Talk/controls/Marks/0/z"), 1);
  EXPECT_EQ(At(state, "Talk/controls/Marks/2/z"), 2);
  EXPECT_EQ(At(state, "Talk/controls/Title/0/z"), 3);
  // The windowed controls are counted separately from 0: the second list was sent to the back, and
  // the others follow in the order of their creation.
  EXPECT_EQ(At(state, "Talk/controls/State/1/z"), 0);
  EXPECT_EQ(At(state, "Talk/controls/State/0/z"), 1);
  EXPECT_EQ(At(state, "Talk/controls/Input/0/z"), 2);
  EXPECT_EQ(At(state, "Talk/controls/Pic/0/z"), 3);
  EXPECT_EQ(At(state, "Talk/controls/InnerText/0/z"), 0);  // among the picture box's own
}

}  // namespace
}  // namespace morvast
