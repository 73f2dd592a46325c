// Forms: load on first touch, window state, unload, enumeration, key preview and key codes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/ui/key_codes.h"
#include "platform/ui/surface.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {

// What the dialog's handlers saw. It lives outside the form because a form is destroyed on unload
// and built anew on the next touch, while the counts must span both.
struct Counts {
  int loads = 0, resizes = 0, unloads = 0;
  // -1 means that no resize has happened yet.
  int stateSeenInResize = -1;
  // Set by a test: the value Form_Unload hands back, where anything but 0 keeps the form loaded.
  int cancel = 0;
  std::vector<int> keys;
};
Counts counts;

class ExitDialog : public ui::Form {
 public:
  ExitDialog() : ui::Form("frmExit") { Caption = "退出"; }
  ui::Label Label2{this, "Label2"};
  ui::TextBox Text1{this, "Text1"};

  void Form_KeyDown(int keyCode, int) override { counts.keys.push_back(keyCode); }

 protected:
  void Form_Load() override {
    ++counts.loads;
    Label2.Caption = "游戏正在进行，逃跑会扣分！";
  }
  void Form_Resize() override {
    ++counts.resizes;
    // Read inside the handler, to show that the new state is already in place when Form_Resize
    // runs.
    counts.stateSeenInResize = WindowState;
  }
  void Form_Unload(int& cancel) override {
    ++counts.unloads;
    cancel = counts.cancel;
  }
};

// Holds no form at first; using `->` creates and loads one, and after an unload the next use makes
// another.
ui::FormRef<ExitDialog> frmExit;

// An unloaded form is deleted through a deferred-delete event. No event loop runs in these tests,
// so the events are delivered by hand.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

struct Forms : ::testing::Test {
  void SetUp() override { counts = Counts{}; }
  void TearDown() override {
    // Must come before Unload: a cancel left over from a test would keep the form loaded into the
    // next one.
    counts.cancel = 0;
    frmExit.Unload();
    FlushDeletes();
  }
};

TEST_F(Forms, TouchingAControlLoadsTheFormOnce) {
  EXPECT_FALSE(frmExit.IsLoaded());
  EXPECT_EQ(frmExit->Label2.Caption, QString("游戏正在进行，逃跑会扣分！"));
  frmExit->Label2.Caption = "您未打完一圈，逃跑会扣分！";
  // Loading a form does not show it.
  EXPECT_TRUE(frmExit->Visible == false);
  EXPECT_EQ(counts.loads, 1);
  EXPECT_TRUE(frmExit.IsLoaded());
}

TEST_F(Forms, WindowStateChangeRaisesResizeAtOnce) {
  frmExit->Show();
  const int afterShow = counts.resizes;
  EXPECT_EQ(afterShow, 1) << "a form's first showing raises Form_Resize";
  frmExit->WindowState = 1;
  // No events are processed between the assignment and this check, so the handler has to run
  // within the assignment itself.
  EXPECT_EQ(counts.resizes, afterShow + 1);
  EXPECT_EQ(counts.stateSeenInResize, 1);
  EXPECT_EQ(frmExit->WindowState, 1);
  frmExit->WindowState = 0;
  EXPECT_EQ(counts.resizes, afterShow + 2);
  EXPECT_EQ(counts.stateSeenInResize, 0);
}

TEST_F(Forms, UnloadRunsTheHandlerHonoursCancelAndReloadsFresh) {
  ui::FormRef<ExitDialog> neverTouched;
  // Unload does not go through `->`, so it does not load a form merely to unload it.
  neverTouched.Unload();  // not loaded: nothing happens
  EXPECT_EQ(counts.unloads, 0);
  EXPECT_FALSE(neverTouched.IsLoaded());

  frmExit->Label2.Caption = "changed";
  counts.cancel = 1;
  frmExit.Unload();
  EXPECT_TRUE(frmExit.IsLoaded());
  counts.cancel = 0;
  frmExit.Unload();
  EXPECT_FALSE(frmExit.IsLoaded());
  // The refused attempt ran the handler as well as the one that succeeded.
  EXPECT_EQ(counts.unloads, 2);
  FlushDeletes();
  // This touch builds a new form, whose Form_Load sets the caption again; "changed" went with the
  // old one.
  EXPECT_EQ(frmExit->Label2.Caption, QString("游戏正在进行，逃跑会扣分！"));
  EXPECT_EQ(counts.loads, 2);
}

TEST_F(Forms, LoadedFormsListsNameCaptionAndTag) {
  frmExit->Tag = "dialog";
  // A second instance of the same class that `frmExit` does not refer to. It carries the same
  // name, so the list tells the two apart only by caption and tag, in order of loading.
  ExitDialog& bubble = ui::LoadNew<ExitDialog>();
  bubble.Caption = "speakbox";
  std::vector<QString> seen;
  for (ui::Form* form : ui::LoadedForms())
    seen.push_back(form->Name() + "|" + form->Caption() + "|" + form->Tag());
  EXPECT_EQ(seen, (std::vector<QString>{"frmExit|退出|dialog", "frmExit|speakbox|"}));
  bubble.Unload();
  // An unloaded form leaves the list at once, before its deferred deletion has run.
  EXPECT_EQ(ui::LoadedForms().size(), 1u);
}

TEST_F(Forms, KeyPreviewGivesTheFormTheKeysOfItsControlsFirst) {
  std::vector<int> textKeys;
  frmExit->Text1.KeyDown = [&](int& code, int) { textKeys.push_back(code); };
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(&frmExit->Text1.Widget(), &f1);
  // Without key preview, F1 (112) reaches only the text box.
  EXPECT_TRUE(counts.keys.empty());
  frmExit->KeyPreview = true;
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&frmExit->Text1.Widget(), &esc);
  EXPECT_EQ(counts.keys, (std::vector<int>{27}));
  // Preview does not take the key away: the text box still gets Escape (27).
  EXPECT_EQ(textKeys, (std::vector<int>{112, 27}));
  QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  QApplication::sendEvent(&frmExit->Window(), &alt);  // the form itself has the focus
  // A key sent to the form's own window is reported once, not a second time through preview.
  EXPECT_EQ(counts.keys, (std::vector<int>{27, 18}));
}

TEST(KeyCodes, MapBothWays) {
  // Letters and digits have the code of their ASCII character, the letters in upper case; the
  // function keys run on from 112.
  const struct {
    int qt, vk;
  } cases[] = {{Qt::Key_F1, 112}, {Qt::Key_F2, 113},    {Qt::Key_F3, 114},    {Qt::Key_F4, 115},
               {Qt::Key_F5, 116}, {Qt::Key_F6, 117},    {Qt::Key_Escape, 27}, {Qt::Key_Alt, 18},
               {Qt::Key_C, 67},   {Qt::Key_Return, 13}, {Qt::Key_Left, 37},   {Qt::Key_Down, 40},
               {Qt::Key_0, 48},   {Qt::Key_9, 57},      {Qt::Key_A, 65},      {Qt::Key_Z, 90}};
  for (const auto& c : cases) {
    EXPECT_EQ(ui::VirtualKeyFromQt(c.qt), c.vk) << c.vk;
    EXPECT_EQ(ui::QtKeyFromVirtualKey(c.vk), c.qt) << c.vk;
  }
  // A key without a counterpart gives 0 in either direction.
  EXPECT_EQ(ui::VirtualKeyFromQt(Qt::Key_unknown), 0);
  EXPECT_EQ(ui::QtKeyFromVirtualKey(255), 0);
  // Shift is 1, Ctrl 2 and Alt 4, so Shift with Alt is 5.
  EXPECT_EQ(ui::ShiftBitsFromQt(Qt::ShiftModifier | Qt::AltModifier), 5);
}

// A window its background drags; a control on it counts the mouse moves it gets.
class DraggedWindow : public ui::Form {
 public:
  DraggedWindow() : ui::Form("Score", ui::ScaleUnits::Pixels) {
    Borderless = true;
    Move(0, 0, 3000, 2250);
    // The spot covers x from 100 to 120, so (110, 10) is on it and (10, 10) is on the bare
    // background.
    spot.Move(100, 0, 20, 20);
    spot.MouseMove = [this](int, int, double, double) { ++spotMoves; };
  }
  void Form_MouseDown(int, int, double, double) override { moveStarted = StartSystemMove(); }
  void Form_MouseMove(int, int, double, double) override { ++windowMoves; }

  ui::Image spot{this, "Image1"};
  // Starts as true so that a false afterwards proves the press handler ran and stored its result.
  bool moveStarted = true;
  int spotMoves = 0, windowMoves = 0;
};

TEST(FormTest, ASystemMoveReleasesTheMouseThatThePressCaptured) {
  DraggedWindow window;
  window.Show();
  QWidget& surface = window.Window();
  // Delivers a mouse event straight to the window's surface, with the position given in the
  // surface's own coordinates.
  const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    QMouseEvent event(type, at, surface.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&surface, &event);
  };
  send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  // A press normally captures the mouse, and this move with the button held would go to the
  // window. Starting a system move gives the capture up even when the move itself fails, so the
  // spot gets the event.
  send(QEvent::MouseMove, {110, 10}, Qt::LeftButton);
  EXPECT_FALSE(window.moveStarted) << "the offscreen platform moves no window";
  EXPECT_EQ(window.spotMoves, 1) << "the press no longer holds the mouse for the window";
  EXPECT_EQ(window.windowMoves, 0);
  send(QEvent::MouseButtonRelease, {110, 10}, Qt::NoButton);
}

}  // namespace
