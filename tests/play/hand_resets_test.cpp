// The resets before a hand: what ClearTable, ResetTable, SetInit and SetInitOnReady leave on the
// table and in the seat records, at both scales, after a hand that moved the tiles about.
#include "play/hand_resets.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <map>
#include <set>

#include "extras/chat/chat_log_form.h"
#include "extras/chat/quick_phrase_form.h"
#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/form_dump.h"
#include "ground/main_form.h"
#include "platform/ui/surface.h"
#include "play/sheets/hand_end.h"
#include "table/scale.h"
#include "table/seat_records.h"
#include "table/table_dump.h"
#include "table/tile_sizes.h"
#include "testkit/session/table_startup.h"

namespace morvast {
namespace {

// Compared exactly, without a tolerance, so a tile that comes back a fraction of a pixel off
// counts as moved.
struct Box {
  double left, top, width, height;
  bool operator==(const Box&) const = default;
};
// GoogleTest finds this by argument type and uses it to print a failing Box as numbers instead of
// raw bytes.
void PrintTo(const Box& b, std::ostream* out) {
  *out << b.left << ", " << b.top << ", " << b.width << " x " << b.height;
}

Box BoxOf(const ui::Image& image) { return {image.Left, image.Top, image.Width, image.Height}; }

// Places run from 0 to 135, 34 to a side, so place / 34 gives the side and place 70 belongs to
// side 2.
ui::Image& Tile(int place) { return MainForm->MJ_Image(place); }

// A hand played on the table: tiles moved, resized, shown and restacked, another size set in,
// slots filled, the per-hand items shown.
void PlayAHand() {
  // These sizes differ from the full-scale set, for instance 60 against a height of 50 for the
  // bottom tiles, so a reset that kept the old sizes would be noticed.
  PutTileSizes(TileSizeSet{{48, 45, 36, 45}, {60, 35, 39, 35}});
  for (int place = 0; place < 136; ++place) {
    Tile(place).Move(place * 3.5, 700 - place, 45, 60);
    Tile(place).Visible = true;
    // Splits each wall between the two ends of the stacking order, so that no wall keeps its order
    // by luck.
    Tile(place).ZOrder(place % 3 == 0 ? 0 : 1);
  }
  for (SeatInfo& seat : custom) {
    seat.HandNum = 14;
    seat.HandStart = 7;
    seat.MeldEnd = 6;
    seat.FanNum = 2;
    // Differs in each field from the empty slot {0, 0, -1} that the init functions have to leave.
    for (SlotInfo& slot : seat.Slot) slot = SlotInfo{1, 0x45, 12};
  }
  MainFormWindow& f = MainForm.Get();
  for (ui::PlacedControl* shown : std::initializer_list<ui::PlacedControl*>{
           &f.Time_Img, &f.Number, &f.ZhiNan, &f.Host, &f.Zhuang, &f.Words, &f.Speak(1), &f.Chi(3),
           &f.Gang(2), &f.lblDifen, &f.imgsezi(1), &f.imgBeishu, &f.LbProp, &f.lbfont(2)})
    shown->Visible = true;
  f.Operation(3).Visible = true;
  f.lblDifen.Caption = QStringLiteral("9");
  // The bank goes the other way from the items above: the reset has to show it again.
  f.Bank.Visible = false;
  Talk->Show();
  huifu->Show();
  scoreSheetDue = -1;
  hand_end::FirstSettleFrame();
  hand_end::ShowSheet(false);
  Prop_ShowNextDone = -1;
}

// The expected values for one window size. The sizes are whole numbers indexed by side, because a
// scaled tile size is rounded.
struct Screen {
  const char* name;
  QSize size;
  float scale;
  std::array<int, 4> width, height;
  int handX, handY;
};
void PrintTo(const Screen& s, std::ostream* out) { *out << s.name; }

// The small values are the full ones times 0.78125, which is 800 / 1024, rounded to whole pixels:
// a width of 36 gives 28.125 and so 28, and the hand origin 19, 564 gives 14.84 and 440.625, so 15
// and 441.
const Screen kScreens[] = {
    {"Full", {1024, 768}, kFullScale, {36, 48, 30, 48}, {50, 35, 36, 35}, 19, 564},
    // 48 x 0.78125 = 37.5 goes to 38.
    {"Small", {800, 600}, kSmallScale, {28, 38, 23, 38}, {39, 27, 28, 27}, 15, 441},
};

class ResetTableAtScale : public ::testing::TestWithParam<Screen> {
 protected:
  // The layout has to start at the row's window size before ResetTable runs, since the expected
  // sizes and positions follow from that scale.
  void SetUp() override { testing::StartTableLayout(GetParam().size); }
};
// Names each instance Full or Small instead of by index. GoogleTest accepts only letters, digits
// and underscores here, which a new row's name must respect.
INSTANTIATE_TEST_SUITE_P(BothScales, ResetTableAtScale, ::testing::ValuesIn(kScreens),
                         [](const auto& test) { return std::string(test.param.name); });

// The first reset, on an untouched table, supplies the reference positions; the second has to
// reproduce them after a hand has moved and resized the tiles. The size table is checked as well,
// since it was overwritten separately from the images.
TEST_P(ResetTableAtScale, PutsEveryTileBackHiddenAtItsWallPlaceAndSize) {
  const Screen& s = GetParam();
  ResetTable();
  std::vector<Box> wall;
  for (int place = 0; place < 136; ++place) wall.push_back(BoxOf(Tile(place)));
  PlayAHand();
  ResetTable();
  for (int place = 0; place < 136; ++place) {
    SCOPED_TRACE(place);
    EXPECT_FALSE(Tile(place).Visible);
    EXPECT_EQ(BoxOf(Tile(place)), wall[static_cast<std::size_t>(place)]);
    const auto side = static_cast<std::size_t>(place / 34);
    EXPECT_EQ(Tile(place).Width, s.width[side]);
    EXPECT_EQ(Tile(place).Height, s.height[side]);
  }
  for (long pos = 0; pos <= 3; ++pos) {
    EXPECT_EQ(tileW(pos), s.width[static_cast<std::size_t>(pos)]);
    EXPECT_EQ(tileH(pos), s.height[static_cast<std::size_t>(pos)]);
  }
  EXPECT_EQ(custom(0).HandX, s.handX);
  EXPECT_EQ(custom(0).HandY, s.handY);
}

TEST_P(ResetTableAtScale, StacksRunFromTheFirstStackOfEachSide) {
  // Exact comparison works at both scales because 0.78125 is 25 / 32, which binary floating point
  // holds without error. At the small scale the second stack stands at 632.03125 - 28 = 604.03125,
  // with the rounded width 28 and not 28.125.
  const double k = GetParam().scale;
  ResetTable();
  // The first stack of the bottom wall; its lower tile 22 scaled pixels down; the next stack one
  // rounded tile width to the left.
  EXPECT_EQ(BoxOf(Tile(0)).left, 809 * k);
  EXPECT_EQ(BoxOf(Tile(0)).top, 476 * k);
  EXPECT_EQ(Tile(1).Top, 476 * k + 22 * k);
  EXPECT_EQ(Tile(2).Left, 809 * k - GetParam().width[0]);
  EXPECT_EQ(Tile(34).Left, 164 * k);
  // The side walls step by 15 scaled pixels per stack, not by a tile size, and place 36 begins the
  // second stack because each stack holds two tiles.
  EXPECT_EQ(Tile(36).Top, 476 * k - 15 * k);
  EXPECT_EQ(Tile(68).Left, 236 * k);
  EXPECT_EQ(Tile(102).Left, 748 * k);
  EXPECT_EQ(Tile(104).Left, 748 * k + 4 * k);
}

TEST(ResetTable, FullScaleWallEndsStandWhereTheLayoutPutsThem) {
  testing::StartTableLayout({1024, 768});
  ResetTable();
  // A side has 17 stacks, so its last one is 16 steps from the first: place 32 is at 809 - 16 x 36
  // = 233, place 66 at 476 - 16 x 15 = 236 from the top, and place 134 at 748 + 16 x 4 = 812.
  const struct {
    int place;
    double left, top;
  } ends[] = {{0, 809, 476},   {32, 233, 476},  {33, 233, 498},  {66, 228, 236}, {67, 228, 256},
              {100, 716, 192}, {101, 716, 208}, {134, 812, 432}, {135, 812, 452}};
  for (const auto& end : ends) {
    SCOPED_TRACE(end.place);
    EXPECT_EQ(Tile(end.place).Left, end.left);
    EXPECT_EQ(Tile(end.place).Top, end.top);
  }
}

// A greater ZPosition lies further in front. PlayAHand has mixed the order, so the reset has to
// restack the walls itself and can't rely on the order in which the tiles were created.
TEST(ResetTable, RestacksTheWallsWhateverTheHandDid) {
  testing::StartTableLayout({1024, 768});
  PlayAHand();
  ResetTable();
  EXPECT_GT(Tile(0).ZPosition(), Tile(102).ZPosition()) << "the bottom wall covers the right's end";
  for (int place = 34; place < 66; ++place)
    EXPECT_GT(Tile(place).ZPosition(), Tile(place + 1).ZPosition()) << place;
  // Position 0 is the very back, so these two tiles of the third wall lie behind everything else
  // in their container.
  EXPECT_EQ(Tile(71).ZPosition(), 0);
  EXPECT_EQ(Tile(69).ZPosition(), 1);
}

TEST(ResetTable, HidesTheHandsItemsAndShowsTheBank) {
  MainFormWindow& f = testing::StartTableLayout({1024, 768});
  PlayAHand();
  ResetTable();
  for (const ui::PlacedControl* hidden : std::initializer_list<const ui::PlacedControl*>{
           &f.Time_Img, &f.Number, &f.Operation(3), &f.ZhiNan, &f.Host, &f.Zhuang, &f.Speak(1),
           &f.Words, &f.Chi(3), &f.Gang(2), &f.lblDifen, &f.imgsezi(1), &f.imgBeishu, &f.LbProp,
           &f.lbfont(2)})
    EXPECT_FALSE(hidden->Visible)
        << dynamic_cast<const ui::WindowlessControl*>(hidden)->Name().toStdString();
  EXPECT_EQ(f.lblDifen.Caption(), QStringLiteral("1"));
  EXPECT_TRUE(f.Bank.Visible);
  // The last index in the container's list is the front, so the bank has to be raised above the
  // tiles as well as shown.
  EXPECT_EQ(f.Bank.ZPosition(), int(f.Pic1.ContainerSurface().ZList().size()) - 1);
  EXPECT_FALSE(Talk->Visible);
  EXPECT_FALSE(huifu->Visible);
  EXPECT_EQ(Prop_EndState, 0);
  EXPECT_EQ(Prop_ExitPending, 0);
  EXPECT_EQ(Prop_ShowNextDone, 0);
  // The opposite seat's speech picture below its avatar (346, 129.6 from Tou(2) at 350, 15).
  EXPECT_DOUBLE_EQ(f.Speak(1).Left, 346);
  // 129.6 has no exact binary form, so this comparison allows a few units in the last place.
  EXPECT_DOUBLE_EQ(f.Speak(1).Top, 129.6);
  EXPECT_EQ(f.Speak(0).Left, 8);
  EXPECT_EQ(f.Speak(2).Left, 936);
}

TEST(ResetTable, LoadsTheChatWindowsHiddenOnTheirFirstUse) {
  testing::StartTableLayout({1024, 768});
  // Guards the test's premise: with the form already loaded, the checks after the reset would
  // prove nothing about first use.
  ASSERT_FALSE(Talk.IsLoaded());
  ResetTable();
  EXPECT_TRUE(Talk.IsLoaded());
  EXPECT_TRUE(huifu.IsLoaded());
  EXPECT_FALSE(Talk->Visible);
  EXPECT_FALSE(huifu->Visible);
}

// Only the rule value 0 lets the reset put the caption back to 1 and hide the badge; with 3 the 25
// stays on show. Each row sets the badge up again because the row before may have cleared it.
TEST(ResetTable, LeavesTheWealthBadgeAloneWhileTheRuleIsOn) {
  const struct {
    const char* name;
    std::int32_t rule;
    QString caption;
    bool visible;
  } cases[] = {{"rule off", 0, QStringLiteral("1"), false},
               {"rule on", 3, QStringLiteral("25"), true}};
  MainFormWindow& f = testing::StartTableLayout({1024, 768});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    isWealthMutiple = c.rule;
    f.lbwealth.Caption = QStringLiteral("25");
    f.lbwealth.Visible = true;
    f.Imgwealth.Visible = true;
    ResetTable();
    EXPECT_EQ(f.lbwealth.Caption(), c.caption);
    EXPECT_EQ(f.lbwealth.Visible, c.visible);
    EXPECT_EQ(f.Imgwealth.Visible, c.visible);
  }
}

// Every property of every table control, keyed "name(index).property".
std::map<QString, QJsonValue> TableProperties() {
  // Flattens the nested dump of name, index and property into one map, so that two states can be
  // compared key by key, for example under Operation(3).visible.
  std::map<QString, QJsonValue> properties;
  const QJsonObject controls = LoadedFormsState()["MainForm"].toObject()["controls"].toObject();
  for (auto byName = controls.begin(); byName != controls.end(); ++byName) {
    const QJsonObject byIndex = byName.value().toObject();
    for (auto entry = byIndex.begin(); entry != byIndex.end(); ++entry) {
      const QJsonObject fields = entry.value().toObject();
      for (auto field = fields.begin(); field != fields.end(); ++field)
        properties[byName.key() + "(" + entry.key() + ")." + field.key()] = field.value();
    }
  }
  return properties;
}

// Compares complete snapshots, so both a missed change and an unwanted one fail. Only real
// differences count, which is why the setup first gives each item a value that the clearing must
// alter.
TEST(ClearTable, ChangesOnlyWhatItClears) {
  MainFormWindow& f = testing::StartTableLayout({1024, 768});
  PlayAHand();
  for (long i = 0; i <= 4; ++i) {
    f.Operation(i).Visible = true;
    f.Operation(i).Enabled = true;
  }
  f.VN_Image.Visible = true;
  f.VNP_Image.Visible = true;
  f.Zhuang.Caption = QStringLiteral("南");
  for (long i = 0; i <= 3; ++i) seatNames(i) = QStringLiteral("p%1").arg(i);
  outImage = 17;
  blinkPrevImage = 9;
  const std::map<QString, QJsonValue> before = TableProperties();
  const QJsonArray seats = SeatRecordsState();

  ClearTable();

  std::set<QString> expected{"VN_Image(0).visible", "VNP_Image(0).visible", "Zhuang(0).caption"};
  for (int i = 0; i < 136; ++i) expected.insert(QStringLiteral("MJ_Image(%1).visible").arg(i));
  for (int i = 0; i <= 4; ++i) {
    expected.insert(QStringLiteral("Operation(%1).visible").arg(i));
    expected.insert(QStringLiteral("Operation(%1).enabled").arg(i));
  }
  std::set<QString> changed;
  // The lookup throws if a key is absent from the first snapshot, so a control that appears during
  // ClearTable also fails the test.
  for (const auto& [key, value] : TableProperties())
    if (before.at(key) != value) changed.insert(key);
  EXPECT_EQ(changed, expected);
  // The filled seat records must survive; emptying them is left to the init functions.
  EXPECT_EQ(SeatRecordsState(), seats);
  EXPECT_EQ(outImage, -1);
  EXPECT_EQ(blinkPrevImage, -1);
  // The size table is back at full scale, though the tile images keep their played sizes: no width
  // or height is among the expected changes.
  EXPECT_EQ(tileW(1), 48);
  EXPECT_EQ(tileH(0), 50);
  for (long i = 0; i <= 3; ++i) EXPECT_TRUE(seatNames(i).isEmpty());
}

TEST(HandResets, LeaveEveryRecordAsAFreshHandNeedsIt) {
  const struct {
    const char* name;
    void (*init)();
    std::int16_t handStarted;
  } cases[] = {{"SetInit", SetInit, 0}, {"SetInitOnReady", SetInitOnReady, 1}};
  testing::StartTableLayout({1024, 768});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The state is spoiled again for each row, or the second init would pass on what the first one
    // left.
    PlayAHand();
    handStarted = 1;
    inHand = -1;
    dealState = 1;
    // Each flag starts opposite to its expected value: normalDraw has to go from 0 to -1 and
    // mayDiscard from -1 to 0.
    normalDraw = 0;
    mayDiscard = -1;
    winnerPos = 2;
    settleCount = 4;
    ID_num = 3;
    rightOutCount = 5;
    rightOut(4) = 99;
    extraRow(2, 7) = 40;
    revealedTiles(3, 17) = 0x45;
    scoreInfo(1, 16) = 8;
    // A neighbour of the cleared column, filled to show that the reset doesn't run over into it.
    scoreInfo(1, 15) = 8;
    custom(2).HandCoin = -300;
    custom(2).Zhuang = -1;
    custom(1).HunNum = 2;
    custom(1).ExtraZhongNum = 1;
    custom(1).ExtraHunNum = 1;
    handScore(3) = 12.5;

    ClearTable();
    ResetTable();
    c.init();

    EXPECT_EQ(handStarted, c.handStarted);
    for (long pos = 0; pos <= 3; ++pos) {
      SCOPED_TRACE(pos);
      const SeatInfo& seat = custom(pos);
      for (const SlotInfo& slot : seat.Slot) EXPECT_EQ(slot, (SlotInfo{0, 0, -1}));
      EXPECT_EQ(seat.HandStart, 4);
      EXPECT_EQ(seat.HandNum, 0);
      // Seat 0 ends its melds at 3 and the other seats at 4, although HandStart is 4 for all of
      // them.
      EXPECT_EQ(seat.MeldEnd, pos == 0 ? 3 : 4);
      EXPECT_EQ(seat.HunNum, 0);
      EXPECT_EQ(seat.ExtraZhongNum, 0);
      EXPECT_EQ(seat.ExtraHunNum, 0);
      EXPECT_EQ(seat.HandCoin, 0);
      EXPECT_EQ(seat.Zhuang, 0);
      EXPECT_EQ(seat.FanNum, 2) << "kept until the next arrangement";
      EXPECT_EQ(handScore(pos), 0);
      EXPECT_EQ(scoreInfo(pos, 16), 0);
    }
    EXPECT_EQ(scoreInfo(1, 15), 8) << "only column 16";
    EXPECT_EQ(inHand, 0);
    EXPECT_EQ(dealState, -1);
    EXPECT_EQ(normalDraw, -1);
    EXPECT_EQ(mayDiscard, 0);
    EXPECT_EQ(winnerPos, -1);
    EXPECT_EQ(settleCount, 0);
    EXPECT_EQ(ID_num, 0);
    EXPECT_EQ(rightOutCount, 0);
    EXPECT_EQ(rightOut(4), 0);
    EXPECT_EQ(extraRow(2, 7), 0);
    EXPECT_EQ(revealedTiles(3, 17), 0);
  }
}

}  // namespace
}  // namespace morvast
