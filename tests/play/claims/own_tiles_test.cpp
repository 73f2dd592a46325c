// The own hand under the mouse: the hover lift and its pointer, the discard click with what it
// sends and where the tile goes, the refused clicks, and the table click's pass.
#include "play/claims/own_tiles.h"

#include <gtest/gtest.h>

#include "extras/chat/chat_log_form.h"
#include "extras/chat/quick_phrase_form.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "play/claims/clicks.h"
#include "play/model/illegal_tip.h"
#include "table/seat_records.h"
#include "tests/play/claims/claim_table.h"

namespace morvast::testing {
namespace {

// Twelve dealt and two drawn (slots 4..17).
const std::vector<std::int16_t> kHand{0x81, 0x83, 0x85, 0x41, 0x43, 0x47, 0x49,
                                      0x21, 0x23, 0x25, 0x27, 0x11, 0x12, 0x45};

// The image stays with its tile while the slots shift, so a test that discards takes the number
// before the click.
std::int16_t ImageOf(long slot) { return custom(0).Slot(slot).Image; }

class OwnTilesTest : public ::testing::TestWithParam<float> {
 protected:
  // Fourteen tiles are 3n + 2, so a discard is due, and the offer leaves the pass open as well.
  // The table is a member with its own initializer, so it already has its scale when this body
  // deals.
  OwnTilesTest() {
    table.Deal(kHand);
    table.Offer(1 + 32, 20);
    table.Sent();
  }
  ClaimTable table{GetParam()};
};

// A suite name of its own lets these tests run on the full table only, while the ones of the base
// fixture run on both scales.
class OwnTilesFullTest : public OwnTilesTest {};

// Clicking a tile while the pass is open has to answer the offer first, so two frames are expected
// in that order. The discard carries 0x4000 | 0x41 = 0x4041.
TEST_P(OwnTilesTest, TheDiscardPassesFirstThenSendsTheTileAndClosesTheGap) {
  const std::int16_t image = ImageOf(7);  // 一万
  ShowIllegalTip();
  timeoutCount = 2;
  MJ_Image_MouseDown(image);
  const std::vector<MsgFrame> sent = table.Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], ClientFrame(7, {1, 0, 0, 0}));
  EXPECT_EQ(sent[1], ClientFrame(2, {0, 0, 0, 0x4041}));
  const bool full = GetParam() == kFullTable;
  const ui::Image& tile = Tile(image);
  EXPECT_EQ(BoxOf(tile), full ? (Box{488, 345, 36, 50}) : (Box{381, 269.5, 28, 39}));
  // On the small table a top of 269.5 is drawn at 270, while the expiry's 280.5 is drawn at 280: a
  // half goes to the even pixel.
  EXPECT_EQ(tile.PixelRect().topLeft(), full ? QPoint(488, 345) : QPoint(381, 270)) << "drawn at";
  EXPECT_EQ(tile.ZPosition(), 0);
  EXPECT_EQ(PictureId(tile), 201 + 9 * 2 + 0);
  EXPECT_EQ(outImage, image);
  EXPECT_EQ(outSeat, 0);
  EXPECT_EQ(ownDiscardShown, -1);
  EXPECT_EQ(custom(0).HandNum, 13);
  const double step = full ? 48 : 38;
  for (long k = 4; k <= 16; ++k) {
    const ui::Image& left = Tile(ImageOf(k));
    // Each slot has a fixed place: slot 10 stands 480 right of HandX on the full table and 380 on
    // the small one. A gap left by the discard would show as a wrong position.
    EXPECT_EQ(left.Left, custom(0).HandX + k * step) << k;
    EXPECT_EQ(left.Top, custom(0).HandY) << k;
  }
  // The 0x45 drawn last into slot 17 ends up in slot 8, between 0x43 and 0x47, so the hand is
  // sorted again and not merely shifted.
  EXPECT_EQ((std::vector<std::int16_t>{0x81, 0x83, 0x85, 0x43, 0x45, 0x47, 0x49, 0x21, 0x23, 0x25,
                                       0x27, 0x11, 0x12}),
            table.Hand())
      << "the drawn 五万 sorted in";
  // A discard leaves 2 here, where a claim or a pass leaves 1 and an expiry 3.
  EXPECT_EQ(answerState, 2);
  EXPECT_EQ(mayDiscard, 0);
  EXPECT_EQ(timeoutCount, 0);
  EXPECT_FALSE(turnCountOn);
  EXPECT_EQ(TipShown, 0);
  EXPECT_FALSE(MainForm->img_Tip.Visible);
  for (long k = 0; k <= 4; ++k) EXPECT_FALSE(MainForm->Operation(k).Visible) << k;
}

TEST_P(OwnTilesTest, HoverRaisesOneOwnTileByTenPixels) {
  const double handY = custom(0).HandY;
  MJ_Image_MouseMove(ImageOf(5));
  EXPECT_EQ(Tile(ImageOf(5)).Top, handY - 10);
  EXPECT_EQ(Tile(ImageOf(5)).MousePointer, kCustomPointer);
  MJ_Image_MouseMove(ImageOf(6));
  EXPECT_EQ(Tile(ImageOf(5)).Top, handY) << "the first goes back down";
  EXPECT_EQ(Tile(ImageOf(6)).Top, handY - 10);
  // A second move over the same tile must not lift it by another ten pixels.
  MJ_Image_MouseMove(ImageOf(6));
  EXPECT_EQ(Tile(ImageOf(6)).Top, handY - 10) << "a raised tile stays";
  const std::int16_t wall = 40;
  // Set beforehand so that the 0 expected after the move shows a real reset. Moving over a tile
  // outside the own hand does not lower the raised one.
  Tile(wall).MousePointer = kCustomPointer;
  MJ_Image_MouseMove(wall);
  EXPECT_EQ(Tile(wall).MousePointer, 0);
  EXPECT_EQ(Tile(ImageOf(6)).Top, handY - 10);
}

TEST_P(OwnTilesFullTest, WithoutReadyNothingRises) {
  // ClaimTable sets this flag, so the other hover tests have it on; without it neither the
  // position nor the pointer changes.
  anNiuPressed(2) = false;
  MJ_Image_MouseMove(ImageOf(5));
  EXPECT_EQ(Tile(ImageOf(5)).Top, custom(0).HandY);
  EXPECT_EQ(Tile(ImageOf(5)).MousePointer, 0);
}

// Only the first button's picture depends on the number of offers: 430 for one, 431 for two, none
// for three. The other two have one picture each.
TEST_P(OwnTilesFullTest, HoverGivesADealerButtonItsNormalPicture) {
  const struct {
    std::int16_t hover;
    std::int16_t count;
    int picture;  // 0: none
  } cases[] = {{1, 1, 430}, {1, 2, 431}, {1, 3, 0}, {2, 1, 432}, {3, 1, 433}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hover * 10 + c.count);
    // operZHover counts from 1 and the buttons from 0, so hover 1 belongs to operZ(0).
    ui::Image& button = MainForm->operZ(c.hover - 1);
    // Starts the button without a picture, so an id found afterwards was set by the move.
    button.Picture = ui::Picture();
    operZHover = c.hover;
    laZhuangCount = c.count;
    // The button is restored by a move over a tile that is not in the own hand, so the restoring
    // does not depend on a tile being raised.
    MJ_Image_MouseMove(40);
    EXPECT_EQ(PictureId(button), c.picture);
    EXPECT_EQ(operZHover, 0);
  }
}

TEST_P(OwnTilesFullTest, RefusedDiscardsChangeNothing) {
  const struct {
    const char* name;
    std::function<void()> before;
    long slot;  // an own slot, or -1: another seat's tile
  } cases[] = {
      {"another seat's tile", [] {}, -1},
      {"before login", [] { loggedIn = 0; }, 5},
      {"no discard asked", [] { mayDiscard = 0; }, 5},
      {"after the countdown ran out", [] { answerState = 3; }, 5},
      {"a hand of 3n + 1", [] { --custom(0).HandNum; }, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Dealing and offering again undoes the row before, such as a cleared mayDiscard or a
    // shortened hand. The login flag is put back by hand at the end of the row.
    table.Deal(kHand);
    table.Offer(1 + 32, 20);
    table.Sent();
    c.before();
    huifu->Show();
    Talk->Show();
    // A copy to compare with, taken after the row's preparation so that its own change to HandNum
    // is not counted against the click.
    const SeatInfo before = custom(0);
    MJ_Image_MouseDown(c.slot < 0 ? custom(1).Slot(4).Image : ImageOf(c.slot));
    EXPECT_TRUE(table.Sent().empty());
    EXPECT_EQ(custom(0).HandNum, before.HandNum);
    EXPECT_EQ(custom(0).Slot(5), before.Slot(5));
    EXPECT_FALSE(huifu->Visible());
    EXPECT_FALSE(Talk->Visible());
    loggedIn = -1;
  }
}

// Once the pass is given, the discard goes out alone, without a second pass. The discard then
// closes the turn, so the next click sends nothing and the hand stays at 13.
TEST_P(OwnTilesFullTest, ASecondDiscardAndADiscardAfterThePassSendOnlyWhatIsDue) {
  Operation_Click(4);
  EXPECT_EQ(table.Sent().size(), 1u) << "the pass";
  // Read before the click, which removes this tile from the slot.
  const std::int16_t tile = custom(0).Slot(17).Tile;
  MJ_Image_MouseDown(ImageOf(17));
  const std::vector<MsgFrame> sent = table.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], ClientFrame(2, {0, 0, 0, static_cast<std::uint16_t>(0x4000 | tile)}));
  MJ_Image_MouseDown(ImageOf(6));
  EXPECT_TRUE(table.Sent().empty());
  EXPECT_EQ(custom(0).HandNum, 13);
}

TEST_P(OwnTilesFullTest, ARightClickOnTheTablePassesOnlyWhenThePassIsOpen) {
  const struct {
    const char* name;
    std::uint8_t mask;
    std::int16_t button;
    bool passes;
  } cases[] = {{"right, pass offered", 1 + 32, 2, true},
               {"left", 1 + 32, 1, false},
               {"right, no pass offered", 32, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row's offer opens the answer again after the pass of the row before. Mask 32 alone has
    // no pass bit, so the right button has nothing to give.
    table.Offer(c.mask);
    huifu->Show();
    Pic1_MouseDown(c.button);
    const std::vector<MsgFrame> sent = table.Sent();
    EXPECT_EQ(sent.size(), c.passes ? 1u : 0u);
    EXPECT_FALSE(huifu->Visible());
    // The same click again: the row that passed must not pass twice, and the others still send
    // nothing.
    Pic1_MouseDown(c.button);
    EXPECT_TRUE(table.Sent().empty()) << "after an answer it only closes the windows";
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, OwnTilesTest, ::testing::Values(kFullTable, kSmallTable),
                         [](const auto& scale) {
                           return scale.param == kFullTable ? std::string("Full")
                                                            : std::string("Small");
                         });
// OwnTilesFullTest inherits the parameter from its base, so it needs its own instantiation to run
// at all.
INSTANTIATE_TEST_SUITE_P(Full, OwnTilesFullTest, ::testing::Values(kFullTable));

}  // namespace
}  // namespace morvast::testing
