// The chat log window: where it opens at both scales, the Lbchat toggle and the Alt-then-C pair in
// its list.
#include <gtest/gtest.h>

#include <vector>

#include "extras/chat/chat_log_form.h"
#include "ground/main_form.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/key_codes.h"
#include "table/scale.h"
#include "testkit/session/session.h"

namespace morvast::testing {
namespace {

struct PlaceCase {
  const char* name;
  TwipsBox window, table;
  double scale;
  QPointF place;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

const PlaceCase kPlaces[] = {
    // 1024 x 768: the surface fills the window.
    {"FullScale", {0, 0, 15360, 11520}, {0, 0, 15360, 11520}, 1.0, {4608, 7603.2}},
    // Framed on a larger screen: fractions of the surface, from its place in the window.
    {"FullScaleFramed", {300, 150, 15600, 11940}, {120, 300, 15360, 11520}, 1.0, {5028, 8053.2}},
    // 800 x 600: fractions of the window, not of the surface.
    {"Reduced", {60, 30, 12000, 9000}, {120, 300, 11000, 8000}, 0.78125, {3420, 5730}},
};

class ChatPlaceAt : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ChatPlaceAt, TheScaleChoosesTheFractions) {
  const PlaceCase& c = GetParam();
  const QPointF place = ChatPlace(c.window, c.table, c.scale);
  EXPECT_DOUBLE_EQ(place.x(), c.place.x());
  EXPECT_DOUBLE_EQ(place.y(), c.place.y());
}

INSTANTIATE_TEST_SUITE_P(ChatLog, ChatPlaceAt, ::testing::ValuesIn(kPlaces),
                         [](const auto& test) { return std::string(test.param.name); });

class ChatLogWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    altCKeys(0) = 0;
    altCKeys(1) = 0;
  }
  Session session;
};

TEST_F(ChatLogWindow, LbchatShowsItTopMostAtTheChatPlaceKeepingItsSizeAndHidesIt) {
  MainFormWindow& form = MainForm.Get();
  form.Move(600, 300);
  scaleY = 1.0f;
  ToggleTalk();
  ASSERT_TRUE(Talk->Visible);
  EXPECT_TRUE(Talk->TopMost);
  EXPECT_EQ(Talk->Alpha, 200);
  EXPECT_EQ(Talk->Caption(), QStringLiteral("聊天"));
  EXPECT_DOUBLE_EQ(Talk->Left, 600 + form.Pic1.Left + 0.30 * form.Pic1.Width);
  EXPECT_DOUBLE_EQ(Talk->Top, 300 + form.Pic1.Top + 0.66 * form.Pic1.Height);
  EXPECT_DOUBLE_EQ(Talk->Width, 4785);
  EXPECT_DOUBLE_EQ(Talk->Height, 2715);
  ToggleTalk();
  EXPECT_FALSE(Talk->Visible);
}

TEST_F(ChatLogWindow, AltAndCOneAfterTheOtherInTheListHideIt) {
  const struct {
    const char* name;
    std::vector<int> keys;
    bool hidden;
  } cases[] = {
      {"Alt then C", {ui::kVkAlt, ui::kVkC}, true},
      {"C then Alt", {ui::kVkC, ui::kVkAlt}, true},
      {"Alt twice then C", {ui::kVkAlt, ui::kVkAlt, ui::kVkC}, true},
      {"another key between", {ui::kVkAlt, 'X', ui::kVkC}, false},
      {"C alone", {ui::kVkC}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Talk->Show();
    for (int key : c.keys) ui::PressKey(Talk->Text1.Widget(), key, 0);
    EXPECT_EQ(!Talk->Visible, c.hidden);
    ui::PressKey(Talk->Text1.Widget(), 'X', 0);  // the next case starts clear
  }
}

TEST_F(ChatLogWindow, TheTitleStripHidesIt) {
  Talk->Show();
  ui::ClickAt(ui::CentreOf(Talk->Label1), Qt::LeftButton);
  EXPECT_FALSE(Talk->Visible);
}

}  // namespace
}  // namespace morvast::testing
