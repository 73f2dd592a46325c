// Synthetic input takes the road of real input: hit testing, the focus, key preview, typing, and
// finding the controls it is aimed at by name.
#include "platform/ui/input_injection.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QStringList>

#include "platform/ui/control_lookup.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/surface.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {

// A form with key preview whose key handlers and picture box log what they see.
class PreviewForm : public uitest::TableForm {
 public:
  PreviewForm() { KeyPreview = true; }
  // Logs the code and the shift bits. Like the two handlers below it uses `log` unchecked, so the
  // pointer must be set before any key arrives.
  void Form_KeyDown(int code, int shift) override {
    log->append(QString("Form.KeyDown %1 %2").arg(code).arg(shift));
  }
  void Form_KeyPress(int& ascii) override { log->append(QString("Form.KeyPress %1").arg(ascii)); }
  void Form_KeyUp(int code, int) override { log->append(QString("Form.KeyUp %1").arg(code)); }
  QStringList* log = nullptr;
};

// A shown form with a windowless image and a text box in its picture box. Every event is appended
// to one list, so a test checks both who got an event and in what order.
struct Injection : ::testing::Test {
  PreviewForm form;
  ui::Image tile{&form.Pic1, "Tile"};
  ui::TextBox chat{&form.Pic1, "Chat"};
  QStringList log;

  void SetUp() override {
    form.log = &log;
    // The tile covers (20, 20) to (60, 50), so its centre is (40, 35); the chat box lies clear of
    // it.
    tile.Move(20, 20, 40, 30);
    chat.Move(100, 100, 80, 20);
    // Only the tile and the picture box are recorded; mouse events on the chat box leave no trace
    // in the log.
    Record(tile, "Tile");
    Record(form.Pic1, "Pic1");
    form.Show();
  }
  // Sets the mouse handlers of a control to log under `name`, replacing any set before. The name
  // is copied into each handler, while the log is reached through the fixture.
  template <typename Control>
  void Record(Control& control, const QString& name) {
    control.MouseDown = [=, this](int b, int, double, double) {
      log.append(name + ".MouseDown " + QString::number(b));
    };
    control.MouseUp = [=, this](int b, int, double, double) {
      log.append(name + ".MouseUp " + QString::number(b));
    };
    control.MouseMove = [=, this](int b, int, double x, double y) {
      log.append(QString("%1.MouseMove %2 %3,%4").arg(name).arg(b).arg(x).arg(y));
    };
    control.Click = [=, this] { log.append(name + ".Click"); };
    control.DblClick = [=, this] { log.append(name + ".DblClick"); };
  }
};

TEST_F(Injection, PressAtAControlsCentreGoesToWhatHitTestingFinds) {
  // Hit testing passes over a hidden or disabled image, and the press lands on the picture box
  // behind it. The right button gives a press and a release but no Click.
  const struct {
    const char* name;
    bool visible, enabled;
    Qt::MouseButton button;
    QStringList events;
  } cases[] = {
      {"visible image",
       true,
       true,
       Qt::LeftButton,
       {"Tile.MouseDown 1", "Tile.MouseUp 1", "Tile.Click"}},
      {"right button, no click",
       true,
       true,
       Qt::RightButton,
       {"Tile.MouseDown 2", "Tile.MouseUp 2"}},
      {"hidden image",
       false,
       true,
       Qt::LeftButton,
       {"Pic1.MouseDown 1", "Pic1.MouseUp 1", "Pic1.Click"}},
      {"disabled image",
       true,
       false,
       Qt::LeftButton,
       {"Pic1.MouseDown 1", "Pic1.MouseUp 1", "Pic1.Click"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    // Both properties are set for each case because the cases share one tile.
    tile.Visible = c.visible;
    tile.Enabled = c.enabled;
    ui::ClickAt(ui::CentreOf(tile), c.button);
    EXPECT_EQ(log, c.events);
  }
}

TEST_F(Injection, WindowedControlAboveTheImageTakesThePressUnlessDisabled) {
  ui::ListBox list{&form.Pic1, "List"};
  // The list covers the tile completely, so the tile's centre lies on both.
  list.Move(10, 10, 60, 50);
  Record(list, "List");
  ui::ClickAt(ui::CentreOf(tile), Qt::LeftButton);
  EXPECT_EQ(log, (QStringList{"List.MouseDown 1", "List.MouseUp 1", "List.Click"}));
  log.clear();
  // A disabled list lets the press through to the tile beneath it, though the list is still on
  // top.
  list.Enabled = false;
  ui::ClickAt(ui::CentreOf(tile), Qt::LeftButton);
  EXPECT_EQ(log, (QStringList{"Tile.MouseDown 1", "Tile.MouseUp 1", "Tile.Click"}));
}

TEST_F(Injection, MoveFiresMouseMoveOfWhatLiesUnderThePointWithNoButton) {
  ui::MoveTo({&form.Pic1.ContainerSurface(), {25, 30}});
  ui::MoveTo({&form.Pic1.ContainerSurface(), {5, 6}});
  // Positions are relative to the control that gets the event: (25, 30) less the tile's corner
  // (20, 20) is (5, 10). Button 0 means none is held.
  EXPECT_EQ(log, (QStringList{"Tile.MouseMove 0 5,10", "Pic1.MouseMove 0 5,6"}));
}

TEST_F(Injection, DoubleClickOnAListRowSelectsItAndRunsDblClickOnce) {
  ui::ListBox list{&form.Pic1, "List"};
  list.Move(10, 60, 80, 30);
  for (const char* row : {"one", "two", "three", "four", "five"}) list.AddItem(row);
  int dblClicks = 0, selected = -1;
  list.DblClick = [&] {
    ++dblClicks;
    // Read inside the handler, so the row must be selected before DblClick runs.
    selected = list.ListIndex;
  };
  ui::DoubleClickAt(ui::RowCentreOf(list, 4));  // below the rows shown: scrolled to first
  EXPECT_EQ(dblClicks, 1);
  EXPECT_EQ(selected, 4);
}

TEST_F(Injection, AClickGivesTheFocusAndTheFocusedControlTakesTheFormsKeys) {
  std::vector<int> chatKeys;
  chat.KeyDown = [&](int& code, int) { chatKeys.push_back(code); };
  // With no focused control, keys go to the form's own window.
  EXPECT_EQ(&ui::KeyTarget(form), &form.Window()) << "nothing has the focus yet";
  ui::ClickAt(ui::CentreOf(chat), Qt::LeftButton);
  ASSERT_EQ(&ui::KeyTarget(form), &chat.Widget());
  log.clear();
  EXPECT_TRUE(ui::PressKey(ui::KeyTarget(form), ui::kVkF1, 0));
  EXPECT_EQ(log, (QStringList{"Form.KeyDown 112 0", "Form.KeyUp 112"})) << "F1 types no character";
  // Key preview shows the form the key, and the focused text box receives it too.
  EXPECT_EQ(chatKeys, (std::vector<int>{ui::kVkF1}));
}

TEST_F(Injection, KeysReachTheFormThroughKeyPreviewWithTheCharacterTheyType) {
  // Shift turns 'C' from 99 into 67 and '1' into 33, the exclamation mark. Ctrl with C types the
  // control character 3, and Alt types nothing, so its KeyPress is absent.
  const struct {
    int code, shift;
    QStringList events;
  } cases[] = {
      {'C', 0, {"Form.KeyDown 67 0", "Form.KeyPress 99", "Form.KeyUp 67"}},
      {'C', 1, {"Form.KeyDown 67 1", "Form.KeyPress 67", "Form.KeyUp 67"}},
      {'1', 1, {"Form.KeyDown 49 1", "Form.KeyPress 33", "Form.KeyUp 49"}},
      {ui::kVkReturn, 0, {"Form.KeyDown 13 0", "Form.KeyPress 13", "Form.KeyUp 13"}},
      {'C', 2, {"Form.KeyDown 67 2", "Form.KeyPress 3", "Form.KeyUp 67"}},
      {'C', 4, {"Form.KeyDown 67 4", "Form.KeyUp 67"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    log.clear();
    EXPECT_TRUE(ui::PressKey(form.Pic1.ContainerSurface(), c.code, c.shift));
    EXPECT_EQ(log, c.events);
  }
  log.clear();
  // Code 255 stands for no Qt key, so PressKey returns false and sends nothing at all.
  EXPECT_FALSE(ui::PressKey(form.Window(), 255, 0));
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(Injection, TypedTextLandsInTheTextBoxCharacterByCharacter) {
  int changes = 0;
  chat.Change = [&] { ++changes; };
  ui::TypeText(chat.Widget(), "aB 中😀");
  EXPECT_EQ(chat.Text, QString("aB 中😀"));
  // Five characters, five changes: the emoji is two UTF-16 units but goes in as one.
  EXPECT_EQ(changes, 5);
  // Characters with a key run through all three events, "B" with Shift held. The Chinese character
  // has no key and gives only a KeyPress with its code 20013; the emoji gives the form no key
  // event.
  EXPECT_EQ(log, (QStringList{"Form.KeyDown 65 0", "Form.KeyPress 97", "Form.KeyUp 65",
                              "Form.KeyDown 66 1", "Form.KeyPress 66", "Form.KeyUp 66",
                              "Form.KeyDown 32 0", "Form.KeyPress 32", "Form.KeyUp 32",
                              "Form.KeyPress 20013"}));
}

TEST_F(Injection, KeyPressSeesTheTextAndCaretBeforeTheKeyApplies) {
  chat.Text = QStringLiteral("abc");
  // The caret stands between "b" and "c", so Backspace removes the "b".
  chat.SelStart = 2;
  QStringList seen;
  chat.KeyPress = [&](int& ascii) {
    seen.append(QString("KeyPress %1 %2 %3").arg(ascii).arg(chat.Text).arg(chat.SelStart));
  };
  chat.Change = [&] { seen.append(QString("Change %1 %2").arg(chat.Text).arg(chat.SelStart)); };
  ui::PressKey(chat.Widget(), ui::kVkBack, 0);
  // KeyPress still sees the old text and caret; Change sees the new text with the caret already
  // moved back to 1.
  EXPECT_EQ(seen, (QStringList{"KeyPress 8 abc 2", "Change ac 1"}));
}

TEST_F(Injection, FocusMovesRunGotFocusAndLostFocusButWindowActivationDoesNot) {
  ui::TextBox other{&form.Pic1, "Other"};
  other.Move(100, 140, 80, 20);
  QStringList focus;
  chat.GotFocus = [&] { focus.append("Chat.GotFocus"); };
  chat.LostFocus = [&] { focus.append("Chat.LostFocus"); };
  form.SetFocus();
  // Activation arrives through the event loop, and focus changes are reported only in an active
  // window. The wait is bounded at 100 turns of at most 10 ms.
  for (int i = 0; i < 100 && !form.Window().isActiveWindow(); ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_TRUE(form.Window().isActiveWindow());
  chat.SetFocus();
  other.SetFocus();
  chat.SetFocus();
  EXPECT_EQ(focus, (QStringList{"Chat.GotFocus", "Chat.LostFocus", "Chat.GotFocus"}));
  focus.clear();
  // Such an event comes when the user switches to another window. The control keeps its place as
  // the form's focused control, so LostFocus must stay silent.
  QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(&chat.Widget(), &deactivated);
  EXPECT_TRUE(focus.isEmpty());
  // The chat box belongs to the fixture and outlives the local `focus` list. Losing the focus
  // while the form is torn down would otherwise write to a list already destroyed.
  chat.GotFocus = nullptr;
  chat.LostFocus = nullptr;
}

TEST(ControlLookup, FindsControlsOfTheFormAtAnyDepthByNameAndIndex) {
  uitest::TableForm form;
  ui::PictureBox inner{&form.Pic1, "Inner"};
  // Two elements, 0 and 1, so index 2 below is a known name with a missing index.
  ui::ControlArray<ui::Label> seats{&inner, "Seat", 2};
  ui::ListBox list{&inner, "List"};
  ui::Image icon{&form, "Icon"};
  form.Show();

  EXPECT_EQ(ui::FindLoadedForm("TableForm"), &form);
  EXPECT_EQ(ui::FindLoadedForm("Other"), nullptr);
  // The result holds a windowless control, a windowed control or a fault. std::get throws if it
  // holds another kind than the one named, so these lines check the kind as well as the pointer.
  EXPECT_EQ(std::get<ui::WindowlessControl*>(ui::FindControl(form, "Seat", 1)), &seats(1));
  EXPECT_EQ(std::get<ui::WindowlessControl*>(ui::FindControl(form, "Icon", 0)), &icon);
  EXPECT_EQ(std::get<ui::WindowedControl*>(ui::FindControl(form, "List", 0)), &list);
  EXPECT_EQ(std::get<ui::WindowedControl*>(ui::FindControl(form, "Pic1", 0)), &form.Pic1);
  EXPECT_EQ(std::get<ui::LookupFault>(ui::FindControl(form, "Seat", 2)),
            ui::LookupFault::NoSuchIndex);
  // Names are compared with case: "seat" does not find "Seat".
  EXPECT_EQ(std::get<ui::LookupFault>(ui::FindControl(form, "seat", 0)),
            ui::LookupFault::NoSuchName);

  // Made only now because it is of the same class as `form`; the lookup by form name above should
  // have a single candidate.
  uitest::TableForm other;
  other.Show();
  EXPECT_EQ(std::get<ui::LookupFault>(ui::FindControl(other, "List", 0)),
            ui::LookupFault::NoSuchName)
      << "another form's controls are not this form's";
}

}  // namespace
