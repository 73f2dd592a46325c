// The wealth badge's caption, size and place at both scales.
#include "table/wealth_label.h"

#include <gtest/gtest.h>

#include "ground/data.h"
#include "ground/main_form.h"
#include "table/scale.h"
#include "testkit/session/session.h"
#include "tests/support/wealth_badge.h"

namespace morvast::testing {
namespace {

// Checks the wealth badge through the form's label: a test fills the global wealth values, sets
// the scale and compares caption, font size and position. The fixture's destructor puts the full
// scale back even when a test stops early.
class WealthLabel : public ::testing::Test {
 protected:
  ~WealthLabel() override { scaleX = scaleY = kFullScale; }
  Session session;
};

TEST_F(WealthLabel, SizeAndPlaceFollowTheValueAndTheScale) {
  const struct {
    // The expected captions match the smallest wealth that is not zero: 500 and 99 give 99, 100
    // and 300 give 100.
    const char* name;
    float scale;
    std::int32_t wealths[4];
    const char* caption;
    double fontSize, left, top;
  } cases[] = {
      {"99 full size", kFullScale, {0, 500, 99, 0}, "99", 18, 56, 618},
      {"100 full size", kFullScale, {100, 0, 0, 300}, "100", 13, 52, 622},
      {"99 small screen", kSmallScale, {99, 0, 0, 0}, "99", 18, 51.75, 484.375},
      {"100 small screen", kSmallScale, {0, 0, 100, 0}, "100", 13, 50.625, 486.71875},
      {"nobody with wealth", kFullScale, {0, 0, 0, 0}, "0", 18, 56, 618},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scaleX = scaleY = c.scale;
    for (long pos = 0; pos <= 3; ++pos) wealth(pos) = c.wealths[pos];
    // Hiding first makes each case start from a hidden label, not from what the case before it
    // left.
    HideWealthLabel();
    UpdateWealthLabel();
    ExpectWealthLabel(c.caption, c.fontSize, c.left, c.top);
  }
}

TEST_F(WealthLabel, TheCaptionAloneKeepsSizeAndPlace) {
  wealth.Fill(0);
  wealth(1) = 100;
  UpdateWealthLabel();
  // A full update would give the two-digit 42 size 18 at 56, 618. The values left from 100 show
  // that just the caption changed.
  wealth(2) = 42;
  ShowWealthCaption();
  const ui::Label& label = MainForm->lbwealth;
  EXPECT_EQ(label.Caption(), QStringLiteral("42"));
  EXPECT_EQ(label.FontSize(), 13);
  EXPECT_EQ(label.Left(), 52);
  EXPECT_EQ(label.Top(), 622);
}

}  // namespace
}  // namespace morvast::testing
