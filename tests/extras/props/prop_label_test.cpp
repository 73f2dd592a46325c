// The plug-in's label and lines, its stop and the prop store button, on the offscreen table window
// with the recording plug-in.
#include "extras/props/prop_label.h"

#include <gtest/gtest.h>

#include "extras/chat/chat_log_form.h"
#include "extras/props/prop_boxes.h"
#include "extras/props/prop_lines.h"
#include "extras/props/prop_store.h"
#include "extras/props/prop_timer.h"
#include "extras/props/props.h"
#include "ground/main_form.h"
#include "play/sheets/hand_end.h"
#include "testkit/session/session.h"

namespace morvast::testing {
namespace {

// Shows plug-in labels and system lines on the table window and checks how long they last and
// where they go. ShowPropLabel takes a text, a layout and the five numbers packed by this helper;
// TimerProp_Timer is then called by hand to count the label down. Other tests stop the plug-in
// with ExitProp and press the store button. The label, the timer and the Prop_ variables are
// shared by all tests, so SetUp puts them back, and the boxes made there are removed in TearDown.
plugin::LabelStyle Style(std::int32_t interval, std::int32_t ticks, std::int32_t font,
                         std::int32_t colour, std::int32_t alignment) {
  plugin::LabelStyle style;
  style(0) = interval;
  style(1) = ticks;
  style(2) = font;
  style(3) = colour;
  style(4) = alignment;
  return style;
}

class PropLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session.RunPlugin(2);
    ui::Label& label = MainForm->LbProp;
    label.Visible = false;
    label.Alignment = ui::vbLeftJustify;
    // The size a label keeps when a style brings a font size of 0 or less.
    label.FontSize = 15;
    Prop_LabelTimed = 0;
    // Stopped, so that a timer found running later was started by the test itself.
    MainForm->TimerProp.Enabled = false;
    CreateBoxes();
  }
  void TearDown() override { RemoveBoxes(); }

  // TimerProp's ticks, as its clock would run them while it is on.
  int TicksUntilHidden(int most) {
    for (int tick = 1; tick <= most; ++tick) {
      if (!MainForm->TimerProp.Enabled()) return -1;
      TimerProp_Timer();
      if (!MainForm->LbProp.Visible) return tick;
    }
    return 0;
  }

  Session session;
};

TEST_F(PropLabelTest, TheLabelTakesTheLayoutAndTheStyleWithinTheirRanges) {
  struct Case {
    const char* name;
    // Width, height, left and top, in this order.
    std::vector<std::int32_t> layout;
    plugin::LabelStyle style;
    double width, height, fontSize;
    int alignment;
    bool timed;
  };
  // Sizes below 0 become 0, but a negative left or top is kept. Intervals of 0 and 70000, or 0
  // ticks, leave the label untimed. Font sizes 0 and -3 leave the 15 from SetUp, and alignment 7
  // ends as 0. The colour goes through unchanged, even -5.
  const Case cases[] = {
      {"plain", {200, 60, 100, 120}, Style(50, 3, 20, 0xFF, 2), 200, 60, 20, 2, true},
      {"bad numbers", {200, 60, 100, 120}, Style(0, 40000, 0, -5, 7), 200, 60, 15, 0, false},
      {"negative sizes", {-4, -1, -10, -20}, Style(70000, 5, -3, 0, 1), 0, 0, 15, 1, false},
      {"no ticks", {10, 10, 0, 0}, Style(50, 0, 9, 0, 0), 10, 10, 9, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Called again for each case, or a font size or alignment from the case before could pass for
    // the one expected.
    SetUp();
    ShowPropLabel(QStringLiteral("道具到了"), c.layout, c.style);
    const ui::Label& label = MainForm->LbProp;
    EXPECT_TRUE(label.Visible);
    EXPECT_EQ(label.Caption(), QStringLiteral("道具到了"));
    EXPECT_EQ(label.Left(), c.layout[2]);
    EXPECT_EQ(label.Top(), c.layout[3]);
    EXPECT_EQ(label.Width(), c.width) << "the caption does not size the label";
    EXPECT_EQ(label.Height(), c.height);
    EXPECT_EQ(label.FontSize(), c.fontSize);
    EXPECT_EQ(label.Alignment(), c.alignment);
    EXPECT_EQ(label.ForeColor(), c.style(3));
    EXPECT_EQ(Prop_LabelTimed != 0, c.timed);
    EXPECT_EQ(MainForm->TimerProp.Enabled(), c.timed);
  }
}

TEST_F(PropLabelTest, ATimedLabelHidesAfterItsTicksAndAnUntimedOneStays) {
  ShowPropLabel("x", {10, 10, 0, 0}, Style(50, 3, 9, 0, 0));
  EXPECT_EQ(MainForm->TimerProp.Interval(), 50);
  // Three ticks asked for and three taken: the label goes on the third, not one later.
  EXPECT_EQ(TicksUntilHidden(10), 3);
  EXPECT_EQ(MainForm->LbProp.Caption(), QString());
  EXPECT_FALSE(MainForm->TimerProp.Enabled()) << "the timer stays off";
  EXPECT_EQ(Prop_LabelTimed, 0);

  ShowPropLabel("y", {10, 10, 0, 0}, Style(50, 40000, 9, 0, 0));
  // 40000 does not fit a signed 16-bit counter and stops at its largest value.
  EXPECT_EQ(Prop_LabelTick(1), 32767) << "ticks beyond 16 bits are clamped";

  // An interval of 0 shows the label without timing it.
  ShowPropLabel("z", {10, 10, 0, 0}, Style(0, 3, 9, 0, 0));
  MainForm->TimerProp.Enabled = true;  // another user of the timer
  Prop_LabelTimed = 0;
  // A tick with no timed label must neither hide the label nor switch off a timer that something
  // else started.
  TimerProp_Timer();
  EXPECT_TRUE(MainForm->LbProp.Visible) << "an untimed label stays";
  EXPECT_TRUE(MainForm->TimerProp.Enabled()) << "with nothing to do the timer runs on";
}

TEST_F(PropLabelTest, TextWidthCountsTwoForEachDoubleByteCharacter) {
  // Nine Chinese characters count 18. In the mixed text below, two of them and two digits make 4 +
  // 2 = 6.
  EXPECT_EQ(TextWidth(QStringLiteral("请选择一个宝箱打开")), 18);
  EXPECT_EQ(TextWidth(QStringLiteral("abc")), 3);
  EXPECT_EQ(TextWidth(QString()), 0);
  EXPECT_EQ(TextWidth(QStringLiteral("金币12")), 6);
}

TEST_F(PropLabelTest, ASystemLineGoesToTheChatLogAndItsStartToTheTicker) {
  Talk->Text1.Clear();
  MainForm->Sysmsg(0).Clear();
  MainForm->Sysmsg(1).Clear();
  // 50 letters are longer than both limits: the log breaks them into 44 and 6, which with "first"
  // makes three rows, each led by a space, and the ticker keeps the first 45.
  const QString line = QString(50, QLatin1Char('a'));
  AddPropSysMsg(QStringLiteral("first"));
  AddPropSysMsg(line);
  const ui::ListBox& log = Talk->Text1;
  ASSERT_EQ(log.ListCount(), 3) << "wrapped at 44 columns";
  EXPECT_EQ(log.List(0), QStringLiteral(" first"));
  EXPECT_EQ(log.List(1), " " + QString(44, QLatin1Char('a')));
  EXPECT_EQ(log.TopIndex(), 2) << "scrolled to the end";
  EXPECT_EQ(Ticker(0), QStringLiteral("first"));
  EXPECT_EQ(Ticker(1), QString(45, QLatin1Char('a')));
}

TEST_F(PropLabelTest, ExitPropStopsThePluginAndClearsItsDisplayButKeepsTheObject) {
  ShowPropLabel("x", {10, 10, 0, 0}, Style(50, 3, 9, 0, 0));
  // Turns on the rest of the plug-in's display as well, so each thing cleared below had been set
  // or started before.
  MainForm->ImgProp(3).Visible = true;
  HandOverToPlugin();
  hand_end::BoxesShown(true);
  ExitProp(0);
  EXPECT_EQ(session.prop.calls.filter("InitExit"), QStringList{"InitExit 0"});
  EXPECT_EQ(Prop_GameDllState, 0);
  EXPECT_EQ(Prop_Polling, 0);
  // The pointer is kept; it is the state value 0 that marks the plug-in as stopped.
  EXPECT_EQ(Prop_GameDll, &session.prop);
  EXPECT_FALSE(MainForm->TimerProp.Enabled());
  EXPECT_EQ(Prop_BaoCountdown, 0);
  EXPECT_EQ(Prop_CoinRunning, 0);
  EXPECT_EQ(MainForm->ImgProp.Count(), 1) << "only the design box is left";
  EXPECT_FALSE(MainForm->ImgProp(0).Visible);
  EXPECT_FALSE(MainForm->ImgProp(0).Enabled);
  EXPECT_FALSE(MainForm->LbProp.Visible);
  EXPECT_EQ(MainForm->LbProp.Caption(), QString());

  // The list still holds the one call from the first stop, so the second one returned without
  // reaching the plug-in.
  ExitProp(0);
  EXPECT_EQ(session.prop.calls.filter("InitExit").size(), 1) << "a stopped plug-in hears nothing";
}

TEST_F(PropLabelTest, TheStoreButtonOpensTheStoreOnlyWhileThePluginRuns) {
  Bank_Click();
  EXPECT_EQ(session.prop.calls.filter("setbankstate"), QStringList{"setbankstate 0"});
  // -1 counts as not running, so the second click adds no call and the count stays at 1.
  Prop_GameDllState = -1;
  Bank_Click();
  EXPECT_EQ(session.prop.calls.filter("setbankstate").size(), 1);
}

}  // namespace
}  // namespace morvast::testing
