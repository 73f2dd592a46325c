// A refused operation: command 6 with OfferIllegal, for any seat, leaves only the pass and shows
// the tip centred on the table.
#include "play/model/illegal_tip.h"

#include <gtest/gtest.h>

#include "ground/data.h"
#include "ground/main_form.h"
#include "play/model/save_info.h"
#include "table/scale.h"
#include "testkit/session/session.h"
#include "tests/play/model/hand_steps.h"
#include "wire/operate_codes.h"

namespace morvast::testing {
namespace {

// One table size with the place expected for the tip. Left and top follow from centring: (1024 -
// 223) / 2 = 400.5 gives 400 and (600 - 106.25) / 2 = 246.875 gives 247, so the place is rounded
// to whole pixels while width and height keep their fractions.
struct TipCase {
  const char* name;
  float scale;
  int pic1Width;  // pixels
  int pic1Height;
  double left, top, width, height;
};
void PrintTo(const TipCase& c, std::ostream* out) { *out << c.name; }

// The small sizes are the full ones times 800 / 1024 = 0.78125: 223 becomes 174.21875 and 136
// becomes 106.25. The third row keeps the small scale but changes Pic1 to 1024 x 720, and the
// place must stay that of the second row.
const TipCase kTipCases[] = {
    {"full_table", kFullScale, 1024, 768, 400, 316, 223, 136},
    {"small_table", kSmallScale, 800, 600, 313, 247, 174.21875, 106.25},
    {"wide_screen_centres_on_the_table_not_on_pic1", kSmallScale, 1024, 720, 313, 247, 174.21875,
     106.25},
};

class IllegalTipTest : public ::testing::TestWithParam<TipCase> {
 protected:
  Session session;
};

TEST_P(IllegalTipTest, AnotherSeatsIllegalOfferLeavesThePassAndShowsTheTipInFront) {
  const TipCase& c = GetParam();
  ResetHandModel();
  scaleX = scaleY = c.scale;
  // Pixels become twips here, 15 to the pixel.
  MainForm->Pic1.Move(0, 0, c.pic1Width * 15, c.pic1Height * 15);
  // Words goes to the front first, so the last ZPosition check holds only if the tip is raised
  // above it.
  MainForm->Words.ZOrder(0);
  CmdInfo offer = Offer(kOther, OfferIllegal).info;
  saveInfo(myHand, offer, custom(0));
  EXPECT_EQ(offer.value(0), OpPass);
  const ui::Image& tip = MainForm->img_Tip;
  EXPECT_TRUE(tip.Visible);
  EXPECT_TRUE(tip.Stretch);
  EXPECT_EQ(tip.Left, c.left);
  EXPECT_EQ(tip.Top, c.top);
  EXPECT_EQ(tip.Width, c.width);
  EXPECT_EQ(tip.Height, c.height);
  EXPECT_GT(tip.ZPosition(), MainForm->Words.ZPosition());
  EXPECT_EQ(TipShown, -1);
}

INSTANTIATE_TEST_SUITE_P(Scales, IllegalTipTest, ::testing::ValuesIn(kTipCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace morvast::testing
