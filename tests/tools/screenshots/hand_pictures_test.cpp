// The screenshot tool's three hands, each seated by a line-up: the own seat (code 4, index 2)
// draws its wind and the compass shows that seat's dial, not the laid-out table's default one.
#include <gtest/gtest.h>

#include <functional>

#include "ground/main_form.h"
#include "platform/vbtime/clock.h"
#include "testkit/session/script_delivery.h"
#include "testkit/session/session.h"
#include "testkit/session/table_startup.h"

namespace morvast::testing {
namespace {

constexpr int kDialOfSeatIndexTwo = 128;  // ResCompass(2)

TEST(ScreenshotHands, ShowTheOwnSeatsCompassDial) {
  vbtime::SetTimeScaleForTests(50);  // as the tool runs them
  const struct {
    const char* name;
    std::function<void(MainFormWindow&)> show;
  } hands[] = {{"dealt", ShowDealtHand}, {"mid-hand", ShowMidHand}, {"melds", ShowMelds}};
  for (const auto& hand : hands) {
    SCOPED_TRACE(hand.name);
    Session session;  // the full-size table laid out
    MainFormWindow& f = MainForm.Get();
    ASSERT_NE(PictureId(f.ZhiNan), kDialOfSeatIndexTwo) << "the laid-out table's dial";
    hand.show(f);
    EXPECT_EQ(PictureId(f.ZhiNan), kDialOfSeatIndexTwo);
    EXPECT_TRUE(f.ZhiNan.Visible());
    UnloadTable();
  }
}

}  // namespace
}  // namespace morvast::testing
