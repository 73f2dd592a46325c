// The answer when time runs out, run by the tick's countdown job: what it sends on each kind of
// hand and answer, where the discarded tile lands, and its failure exit.
#include "play/claims/expiry.h"

#include <gtest/gtest.h>

#include "ground/data.h"
#include "ground/main_form.h"
#include "platform/vb/exit_code.h"
#include "play/claims/clicks.h"
#include "play/claims/gang_chooser.h"
#include "shell/tick_jobs.h"
#include "table/seat_records.h"
#include "tests/play/claims/claim_table.h"

namespace morvast::testing {
namespace {

// Twelve dealt, one drawn (slots 4..16): four 二筒 among them.
const std::vector<std::int16_t> kHand{0x82, 0x82, 0x82, 0x82, 0x41, 0x43, 0x47,
                                      0x21, 0x23, 0x25, 0x27, 0x11, 0x12};

// The countdown's second at 0 with the answer still open.
void RunOut() {
  // Setting the countdown and its tick by hand lets a single call of the job reach the expiry,
  // without running through the seconds of the offer.
  countDown = 0;
  turnTick = 20;
  tick::TurnCountdownJob();
}

// Looks at both choosers, since either kind may be open when time runs out, and counts a picture
// that is hidden but still enabled.
bool AnyChooserShown() {
  for (long i = 0; i <= 5; ++i)
    if (MainForm->Chi(i).Visible || MainForm->Chi(i).Enabled) return true;
  for (long i = 0; i <= 4; ++i)
    if (MainForm->Gang(i).Visible || MainForm->Gang(i).Enabled) return true;
  return false;
}

// The parameter is the table scale, so each test here runs once on the full and once on the small
// table.
class ExpiryTest : public ::testing::TestWithParam<float> {
 protected:
  ClaimTable table{GetParam()};
};

// The pass and the discard are decided separately. An unanswered offer gets the pass, an open
// chooser counts as unanswered, and a hand of 3n + 2 also loses its last tile. A kong already
// chosen suppresses both.
TEST_P(ExpiryTest, PassesWhenUnansweredAndDiscardsTheLastSlotWhenADiscardIsDue) {
  const struct {
    const char* name;
    std::int16_t draw;  // 0: a hand of 3n + 1
    std::uint8_t mask;
    std::function<void()> answer;
    bool pass, discard;
  } cases[] = {
      {"3n + 1", 0, 1 + 8, [] {}, true, false},
      {"3n + 2", 0x29, 1 + 32, [] {}, true, true},
      {"3n + 2 after the pass", 0x29, 1 + 32, [] { Operation_Click(4); }, false, true},
      {"the kong chooser open", 0x29, 1 + 32 + 64, [] { Operation_Click(2); }, true, true},
      {"a kong chosen", 0x29, 1 + 32 + 64,
       [] {
         // With two kong kinds available this opens the chooser instead of replying, so there is a
         // picture for Gang_Click to take.
         Operation_Click(2);
         Gang_Click(0);
       },
       false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh hand for each row, because the expiry may have discarded from the previous one.
    table.Deal(kHand);
    if (c.draw != 0) table.Draw(c.draw);
    if (c.mask & 64) {
      // A peng of 0x29 beside the drawn 0x29 makes an added kong, and the four 0x82 make a
      // concealed one. Two options are what keeps the chooser open.
      for (long k = 1; k <= 3; ++k) custom(0).Slot(k) = {SlotPeng, 0x29, 130};
      custom(0).MeldEnd = 6;
    }
    table.Offer(c.mask);
    c.answer();
    // Removes what the row's own answer sent; the row after the pass therefore expects the discard
    // alone.
    table.Sent();
    // A copy, since the expiry changes the seat record that the checks compare with.
    const SeatInfo before = custom(0);
    // With the drawn tile the hand starts at slot 4 and holds 14 tiles, so the last slot is 17.
    const long last = before.HandStart + before.HandNum - 1;
    RunOut();
    EXPECT_EQ(answerState, 3);
    EXPECT_FALSE(turnCountOn);
    EXPECT_FALSE(AnyChooserShown());
    for (long k = 0; k <= 4; ++k) {
      EXPECT_FALSE(MainForm->Operation(k).Visible) << k;
      EXPECT_FALSE(MainForm->Operation(k).Enabled) << k;
    }
    std::vector<MsgFrame> expected;
    if (c.pass) expected.push_back(ClientFrame(7, {1, 0, 0, 0}));
    if (c.discard) {
      expected.push_back(
          ClientFrame(2, {0, 0, 0, static_cast<std::uint16_t>(0x4000 | before.Slot(last).Tile)}));
    }
    EXPECT_EQ(table.Sent(), expected);
    EXPECT_EQ(custom(0).HandNum, before.HandNum - (c.discard ? 1 : 0));
    if (!c.discard) continue;
    const ui::Image& tile = Tile(before.Slot(last).Image);
    const bool full = GetParam() == kFullTable;
    EXPECT_EQ(BoxOf(tile), full ? (Box{494, 359, 36, 50}) : (Box{386, 280.5, 28, 39}));
    EXPECT_EQ(tile.PixelRect().topLeft(), full ? QPoint(494, 359) : QPoint(386, 280)) << "drawn at";
    EXPECT_EQ(tile.ZPosition(), 0);
    EXPECT_EQ(outImage, before.Slot(last).Image);
    EXPECT_EQ(outSeat, 0);
    EXPECT_EQ(ownDiscardShown, -1);
    EXPECT_EQ(mayDiscard, 0);
    // Taking the last slot leaves no gap, so the slots before it must be exactly as they were.
    for (long k = before.HandStart; k < last; ++k) EXPECT_EQ(custom(0).Slot(k), before.Slot(k));
  }
}

TEST_P(ExpiryTest, ClicksAfterTheExpiryDoNothing) {
  table.Deal(kHand);
  table.Draw(0x29);
  table.Offer(1 + 32);
  RunOut();
  table.Sent();
  const std::int16_t hand = custom(0).HandNum;
  Operation_Click(4);
  Operation_Click(2);
  // Forces the countdown to its end a second time, which must neither pass nor discard again.
  RunOut();
  EXPECT_TRUE(table.Sent().empty());
  EXPECT_EQ(custom(0).HandNum, hand);
}

// The pass is queued before the discard fails, so it is still there to read after the program's
// end has been caught, and the hand still counts 14 tiles.
TEST_P(ExpiryTest, ALastSlotOutOfRangeEndsTheProgramAfterThePass) {
  table.Deal(kHand);
  table.Draw(0x29);
  table.Offer(1 + 32);
  table.Sent();
  custom(0).HandStart = 16;  // the last slot would be 28
  // Holds no value if RunOut returns normally, and the comparison below then fails.
  const std::optional<vb::ExitCode> code = EndCodeOf(RunOut);
  EXPECT_EQ(code, vb::ExitCode::TimeOutFailure);
  EXPECT_EQ(table.Sent(), std::vector<MsgFrame>{ClientFrame(7, {1, 0, 0, 0})});
  EXPECT_EQ(custom(0).HandNum, 14);
}

INSTANTIATE_TEST_SUITE_P(Scales, ExpiryTest, ::testing::Values(kFullTable, kSmallTable),
                         [](const auto& scale) {
                           // Replaces the default numeric suffix of the test names, so a failure
                           // tells which scale it came from.
                           return scale.param == kFullTable ? std::string("Full")
                                                            : std::string("Small");
                         });

}  // namespace
}  // namespace morvast::testing
