// The title buttons' pictures, their normal pictures back from the table surface, their flag in the
// state dump and the drag strip of the framed table window.
#include "shell/window_chrome.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "extras/chat/chat_log_form.h"
#include "extras/dialogs/exit_dialog.h"
#include "extras/dialogs/hover_pictures.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/state_dump.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "shell/dump_contents.h"
#include "shell/table_window_events.h"
#include "testkit/session/session.h"

namespace morvast::testing {
namespace {

// Raises mouse events on controls of the main form and reads back pictures, window position and
// flags. Find looks a control up by name and index, and one of another type ends the test with an
// exception. The two title buttons share titleButtonsNormal: it is -1 while both show their normal
// pictures and 0 once one has changed, and the surfaces around them use it to put the pictures
// back.
template <typename Control>
Control& Find(const char* name, int index = 0) {
  const ui::FoundControl found = ui::FindControl(MainForm.Get(), QString::fromLatin1(name), index);
  return dynamic_cast<Control&>(*std::get<ui::WindowlessControl*>(found));
}

class WindowChromeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainFormWindow& form = MainForm.Get();
    // With the window at 0, 0 the drag test can read the distance moved straight from Left and
    // Top.
    form.Move(0, 0, 15600, 11940);
    DrawSkin(form);
    ShowTitleButtonsNormal(form);
  }
  // The picture element `close` or `min` shows, 1 normal, 2 under the mouse, 3 pressed; 0 other.
  static int Shown(const char* button) {
    // Element 0 is the button on view; elements 1 to 3 hold the pictures it is given. The state is
    // found by seeing which of them it shares its picture with.
    const ui::Image& visible = Find<ui::Image>(button, 0);
    for (int element = 1; element <= 3; ++element)
      if (visible.Picture() == Find<ui::Image>(button, element).Picture()) return element;
    return 0;
  }
  Session session;
};

TEST_F(WindowChromeTest, TheTitleButtonsChangeTheirPicturesUnderTheMouse) {
  ui::Image& close = Find<ui::Image>("ImgClose");
  close.MouseMove(0, 0, 1, 1);
  EXPECT_EQ(Shown("ImgClose"), 2);
  EXPECT_EQ(titleButtonsNormal, 0);
  Find<ui::Image>("ImgMin").MouseMove(0, 0, 1, 1);
  EXPECT_EQ(Shown("ImgMin"), 1) << "one flag for both: the second keeps its picture";
  close.MouseDown(1, 0, 1, 1);
  EXPECT_EQ(Shown("ImgClose"), 3);
  // A release goes back to the hover picture, not the normal one, because the pointer is still on
  // the button.
  close.MouseUp(1, 0, 1, 1);
  EXPECT_EQ(Shown("ImgClose"), 2);
  Find<ui::Label>("LbMove").MouseMove(0, 0, 5, 5);
  EXPECT_EQ(Shown("ImgClose"), 1);
  EXPECT_EQ(titleButtonsNormal, -1);
  // Hovers again, so that the window's own handler has something to restore.
  close.MouseMove(0, 0, 1, 1);
  MainForm->Form_MouseMove(0, 0, 1, 1);
  EXPECT_EQ(Shown("ImgClose"), 1) << "the window itself restores them too";
}

TEST_F(WindowChromeTest, TheTableSurfaceRestoresThemAfterItsOwnHoverPictures) {
  MainFormWindow& form = MainForm.Get();
  // SetUp does not install these handlers, and the move on Pic1 below depends on them.
  InstallTableWindowEvents(form);
  // Puts a toolbar button in its hover state first, so that one move over the table has to end
  // both kinds of hover.
  AnNiu_MouseMove(5);
  Find<ui::Image>("ImgClose").MouseMove(0, 0, 1, 1);
  form.Pic1.MouseMove(0, 0, 1, 1);
  EXPECT_EQ(Shown("ImgClose"), 1);
  EXPECT_EQ(titleButtonsNormal, -1);
  EXPECT_FALSE(anNiuHover(5)) << "the toolbar's hover pictures end on the same move";
}

TEST_F(WindowChromeTest, TheDumpShowsTheFlagAmongTheHoverFlags) {
  AddStateDumpContents();
  Find<ui::Image>("ImgClose").MouseMove(0, 0, 1, 1);
  const QJsonObject hover = CollectState()["hover"].toObject();
  // The flag is dumped as the number 0; a JSON false would not compare equal.
  EXPECT_EQ(hover["titleButtonsNormal"], QJsonValue(0));
  EXPECT_EQ(hover["anNiuHover"].toArray().size(), 9);
}

TEST_F(WindowChromeTest, CloseOpensAndClosesTheExitDialog) {
  ui::Image& close = Find<ui::Image>("ImgClose");
  // The same button toggles the dialog: the first click shows it and the second hides it.
  close.Click();
  EXPECT_TRUE(frmExit->Visible());
  close.Click();
  EXPECT_FALSE(frmExit->Visible());
}

TEST_F(WindowChromeTest, MinimiseMinimisesTheTable) {
  Find<ui::Image>("ImgMin").Click();
  // 1 is the minimised value of WindowState in Visual Basic.
  EXPECT_EQ(MainForm->WindowState(), 1);
}

TEST_F(WindowChromeTest, OnlyALeftPressOnTheStripDragsTheWindow) {
  ui::Label& strip = Find<ui::Label>("LbMove");
  // The chat log serves as a witness: a left press on the strip hides it, so it tells whether a
  // press was taken. Button 1 is left and 2 is right.
  Talk->Show();
  strip.MouseDown(2, 0, 100, 100);
  strip.MouseMove(2, 0, 400, 250);
  EXPECT_TRUE(Talk->Visible()) << "a right press does nothing";
  EXPECT_DOUBLE_EQ(MainForm->Left(), 0);
  strip.MouseDown(1, 0, 100, 100);
  EXPECT_FALSE(Talk->Visible());
  // The window moves by the pointer's distance from the press: 400 - 100 = 300 across and 250 -
  // 100 = 150 down.
  strip.MouseMove(1, 0, 400, 250);
  EXPECT_DOUBLE_EQ(MainForm->Left(), 300) << "moved with the pointer where the system cannot";
  EXPECT_DOUBLE_EQ(MainForm->Top(), 150);
  strip.MouseUp(1, 0, 400, 250);
  strip.MouseMove(0, 0, 500, 500);
  EXPECT_DOUBLE_EQ(MainForm->Left(), 300) << "the release ends the drag";
}

}  // namespace
}  // namespace morvast::testing
