// Hover pictures: one load per hover, the normal pictures back from the table surface, the raised
// own tile lowered, and the badges' tooltips.
#include "extras/dialogs/hover_pictures.h"

#include <gtest/gtest.h>

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "table/seat_records.h"
#include "testkit/session/session.h"

namespace morvast::testing {
namespace {

// Moves the pointer by calling the mouse-move handlers and reads back which picture each control
// holds. A hover handler loads its picture and sets a flag that stops further loads;
// Pic1_MouseMove or imgLocation_MouseMove then restores the normal picture and clears the flag.
// Pic1_MouseMove also lowers raised tiles of the own hand, which RaisedTileTest sets up. The last
// test covers the tooltips, which are built from the badge captions while their rules are on.
int Res(long entry) { return ResButton(entry).toInt(); }

class HoverPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hover flags are globals. One left set would keep the next test's hover picture from
    // loading.
    for (long i = 0; i <= 8; ++i) anNiuHover(i) = false;
    handCount = 0;
    // Together with a handCount of 0, -1 selects the start pictures for button 2.
    firstReady = -1;
  }
  Session session;
};

TEST_F(HoverPicturesTest, AToolbarButtonLoadsItsHoverPictureOnceUntilTheTableSurface) {
  ui::Image& button = MainForm->AnNiu(5);
  AnNiu_MouseMove(5);
  EXPECT_EQ(PictureId(button), Res(13));
  // With the picture emptied, its id is 0, and a handler that loaded again would bring back entry
  // 13.
  button.Picture = ui::Picture();  // a second load would show again
  AnNiu_MouseMove(5);
  EXPECT_EQ(PictureId(button), 0);
  Pic1_MouseMove(1, 1);
  EXPECT_EQ(PictureId(button), Res(12));
  EXPECT_FALSE(anNiuHover(5));
}

TEST_F(HoverPicturesTest, EachToolbarButtonHasItsPair) {
  const struct {
    const char* name;
    std::int16_t index, handCount, firstReady;
    // The normal picture's entry; the hover picture is the next one. Button 2 changes from pair 4
    // and 5 to pair 6 and 7 as soon as a hand has begun or firstReady is no longer -1.
    long normal;
  } cases[] = {
      {"send", 0, 0, -1, 0},
      {"chat", 1, 0, -1, 2},
      {"start before the first hand", 2, 0, -1, 4},
      {"continue once pressed", 2, 0, 0, 6},
      {"continue once a hand began", 2, 1, -1, 6},
      {"settings", 3, 0, -1, 8},
      {"exit", 8, 0, -1, 18},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    handCount = c.handCount;
    firstReady = c.firstReady;
    AnNiu_MouseMove(c.index);
    EXPECT_EQ(PictureId(MainForm->AnNiu(c.index)), Res(c.normal + 1));
    // Also clears the flag, without which button 2 would not load again in the cases that follow.
    Pic1_MouseMove(1, 1);
    EXPECT_EQ(PictureId(MainForm->AnNiu(c.index)), Res(c.normal));
  }
}

TEST_F(HoverPicturesTest, ThePhraseButtonsAndBankComeBackFromTheLocationStrip) {
  MainFormWindow& form = MainForm.Get();
  imgword1_MouseMove();
  imgword2_MouseMove();
  Bank_MouseMove();
  EXPECT_EQ(PictureId(form.imgword1), 501);
  EXPECT_EQ(PictureId(form.imgword2), 503);
  EXPECT_EQ(PictureId(form.Bank), 451);
  EXPECT_EQ(bankHover, -1);
  imgLocation_MouseMove();
  EXPECT_EQ(PictureId(form.imgword1), 500);
  EXPECT_EQ(PictureId(form.imgword2), 502);
  EXPECT_EQ(PictureId(form.Bank), 450);
  // The OR is 0 only when all three flags are 0.
  EXPECT_EQ(word1Hover | word2Hover | bankHover, 0);
}

TEST_F(HoverPicturesTest, TheDealerRaiseButtonsShowTheirHoverPictures) {
  const struct {
    const char* name;
    std::int16_t index, count;
    // In these cases the hover entry is the normal one plus 4. For button 0, laZhuangCount picks
    // the pair: 1 gives 4 and 0, 2 gives 5 and 1.
    long hover, normal;  // ResOperZ entries; -1 none loaded
  } cases[] = {
      {"pull once", 0, 1, 4, 0},
      {"pull again", 0, 2, 5, 1},
      {"sit", 1, 0, 6, 2},
      {"pass", 2, 0, 7, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    laZhuangCount = c.count;
    operZ_MouseMove(c.index);
    // Stores the index plus 1, so that 0 can mean no button is hovered.
    EXPECT_EQ(operZHover, c.index + 1);
    EXPECT_EQ(PictureId(MainForm->operZ(c.index)), ResOperZ(c.hover).toInt());
    Pic1_MouseMove(1, 1);
    EXPECT_EQ(operZHover, 0);
    EXPECT_EQ(PictureId(MainForm->operZ(c.index)), ResOperZ(c.normal).toInt());
  }
}

class RaisedTileTest : public HoverPicturesTest {
 protected:
  void SetUp() override {
    // This override replaces the base SetUp, so the flags have to be reset by an explicit call.
    HoverPicturesTest::SetUp();
    SeatInfo& seat = custom(0);
    // The resting top of the hand; a tile with a smaller Top counts as raised.
    seat.HandY = 600;
    seat.HandStart = 0;
    seat.HandNum = 3;
    // Slots point to pictures 10 to 12, each 48 wide and 78 high, side by side from x 100: the
    // left edges are 100, 148 and 196.
    for (long k = 0; k < 3; ++k) {
      seat.Slot(k).Image = static_cast<std::int16_t>(10 + k);
      Tile(k).Move(100 + 48 * k, 600, 48, 78);
    }
    // The ready latch, without which Pic1_MouseMove leaves raised tiles alone.
    anNiuPressed(2) = true;
  }
  ui::Image& Tile(long k) { return MainForm->MJ_Image(10 + k); }
};

TEST_F(RaisedTileTest, TheFirstRaisedTileThePointerLeftGoesDown) {
  Tile(0).Top = 590;
  Tile(2).Top = 590;
  // (10, 10) is outside all three tiles. The slots are searched in order and the search ends at
  // the first tile lowered, so the second raised tile needs another move.
  Pic1_MouseMove(10, 10);
  EXPECT_EQ(Tile(0).Top(), 600);
  EXPECT_EQ(Tile(2).Top(), 590) << "one tile a move";
  Pic1_MouseMove(10, 10);
  EXPECT_EQ(Tile(2).Top(), 600);
}

TEST_F(RaisedTileTest, ATileStaysRaisedWhileThePointerIsOverItOrItsStrip) {
  Tile(1).Top = 590;
  // The point is (168, 673). The raised tile ends at 668, but at rest it would reach 678, so the
  // strip between still belongs to it. Without that, the tile would drop while the pointer is over
  // its resting place.
  Pic1_MouseMove(148 + 20, 590 + 78 + 5);  // in the 10-pixel strip the tile left
  EXPECT_EQ(Tile(1).Top(), 590);
  // The height is well inside the tile, so x alone decides: 148 is the edge itself and counts as
  // outside.
  Pic1_MouseMove(148, 620);  // on its left edge: not strictly inside
  EXPECT_EQ(Tile(1).Top(), 600);
}

TEST_F(RaisedTileTest, WithoutTheReadyLatchNoTileIsLowered) {
  anNiuPressed(2) = false;
  Tile(0).Top = 590;
  Pic1_MouseMove(10, 10);
  EXPECT_EQ(Tile(0).Top(), 590);
}

TEST_F(RaisedTileTest, ASlotWithNoTilePictureIsSkipped) {
  // 500 stands for no tile picture. The search must pass over this slot and still reach the raised
  // tile in slot 1.
  custom(0).Slot(0).Image = 500;
  Tile(1).Top = 590;
  Pic1_MouseMove(10, 10);
  EXPECT_EQ(Tile(1).Top(), 600);
}

TEST_F(HoverPicturesTest, TheBadgesExplainTheirRulesWhileTheRulesAreOn) {
  MainFormWindow& form = MainForm.Get();
  form.lblDifen.Caption = QStringLiteral("3");
  form.lbwealth.Caption = QStringLiteral("5");
  // With both rules off, the handlers must leave the tooltip empty although the captions hold
  // numbers.
  isDiceDouble = 0;
  isWealthMutiple = 0;
  DiceDouble_MouseMove();
  Wealth_MouseMove();
  EXPECT_EQ(form.imgBeishu.ToolTipText(), QString());
  isDiceDouble = 1;
  isWealthMutiple = 1;
  DiceDouble_MouseMove();
  Wealth_MouseMove();
  EXPECT_EQ(form.imgBeishu.ToolTipText(), QStringLiteral("骰子加倍 ×3"));
  EXPECT_EQ(form.lblDifen.ToolTipText(), QStringLiteral("骰子加倍 ×3"));
  EXPECT_EQ(form.Imgwealth.ToolTipText(), QStringLiteral("财富加倍 ×5"));
  EXPECT_EQ(form.lbwealth.ToolTipText(), QStringLiteral("财富加倍 ×5"));
  // Turning the rule off does not clear the old text, and the new caption 4 is not taken up
  // either.
  isDiceDouble = 0;
  form.lblDifen.Caption = QStringLiteral("4");
  DiceDouble_MouseMove();
  EXPECT_EQ(form.imgBeishu.ToolTipText(), QStringLiteral("骰子加倍 ×3")) << "kept while off";
}

}  // namespace
}  // namespace morvast::testing
