// The hand start and the wild tile dispatched as the tick dispatches them, at a table where the own
// account sits at seat code 4 (seats 4, 2, 1, 8 by RelPos): the held prop frames, the per-hand
// state, the badges, and the wall opened behind the turned tile.
#include "protocol/hand_start.h"

#include <gtest/gtest.h>

#include <vector>

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/rings.h"
#include "platform/vbtime/clock.h"
#include "play/sheets/hand_end.h"
#include "table/between_hands.h"
#include "table/dice.h"
#include "table/seat_records.h"
#include "table/wall_cursors.h"
#include "testkit/session/deliver.h"
#include "testkit/session/session.h"
#include "wire/commands.h"

namespace morvast::testing {
namespace {

// Delivers hand-start and wild-tile frames to a seated table and checks the globals, the window's
// controls and the frames queued in return. HandStart and WildTile build the messages, Deliver
// dispatches them, and QueuedFrames collects what was sent. The tests of the wild tile deliver a
// hand start first, because it lays the wall and sets the wallTail from which the turned tile is
// counted. State is global and outlives a delivery, so tests plant old values before it and look
// for them afterwards.
constexpr std::uint16_t kToken = 0x3A5C;

// The dealer is given as a seat code, not as a relative position. The dice fill the first four
// value bytes in order, and the doubling flag goes into byte 16.
MsgFrame HandStart(std::uint8_t dealer, std::array<std::uint8_t, 4> dice,
                   std::uint8_t doubling = 0) {
  MsgFrame frame = ServerFrame(CmdHandStart, dealer, kToken);
  for (long k = 0; k < 4; ++k) frame(ValueLow(k)) = dice.at(static_cast<std::size_t>(k));
  frame(16) = doubling;
  return frame;
}

// The first two values decide how far along the wall the turned tile lies; hun is the code of the
// wild tile and fan that of the turned one, with 0 for no turned tile.
MsgFrame WildTile(std::uint8_t e0, std::uint8_t e1, std::uint8_t hun, std::uint8_t fan) {
  MsgFrame frame = ServerFrame(CmdWildTile, 0, kToken);
  frame(ValueLow(0)) = e0;
  frame(ValueLow(1)) = e1;
  frame(ValueLow(2)) = hun;
  frame(ValueLow(3)) = fan;
  return frame;
}

// Takes the frames out of the queue, so a second call returns only what was queued in between.
std::vector<MsgFrame> QueuedFrames() {
  std::vector<MsgFrame> frames;
  for (MsgFrame frame; TakeSendFrame(frame);) frames.push_back(frame);
  return frames;
}

ui::Image& Tile(int place) { return MainForm->MJ_Image(place); }

class HandStartTest : public ::testing::Test {
 protected:
  // Members are built before the constructor's body runs, so the seats and the reset are applied
  // on top of a finished session.
  HandStartTest() {
    vbtime::SetTimeScaleForTests(20);
    const std::uint8_t seats[] = {4, 2, 1, 8};
    for (long pos = 0; pos <= 3; ++pos) custom(pos).Seat = seats[pos];
    between_hands::TableReset();
  }
  Session session;
};

TEST_F(HandStartTest, SendsTheHeldPropFramesFromTheOwnSeatOnce) {
  heldCigarette(frame::kCommandLow) = CmdProp;
  heldCigarette(8) = 0x04;
  // A marker far into the frame: finding it in the sent copy shows that more than the header was
  // taken over.
  heldCigarette(200) = 0x77;
  holdCigarette = 0;  // the send job caught one and disarmed the hold
  heldCigaretteRender(frame::kCommandLow) = CmdProp;
  holdCigaretteRender = -1;  // still armed: a frame that is held stays
  Deliver(HandStart(4, {1, 1, 1, 1}));
  // The first hand start emptied the slot, so this one finds nothing to send and the queue still
  // holds a single frame.
  Deliver(HandStart(4, {1, 1, 1, 1}));

  const std::vector<MsgFrame> sent = QueuedFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0](frame::kCommandLow), CmdProp);
  EXPECT_EQ(sent[0](frame::kSeat), 4);
  EXPECT_EQ(sent[0](200), 0x77);
  // The test puts no token into the held frame; it comes from the hand start delivered, high byte
  // first: 0x3A, then 0x5C.
  EXPECT_EQ(sent[0](frame::kSessionToken), kToken >> 8);
  EXPECT_EQ(sent[0](frame::kSessionToken + 1), kToken & 0xFF);
  EXPECT_EQ(heldCigarette(frame::kCommandLow), 0) << "emptied";
  EXPECT_EQ(heldCigaretteRender(frame::kCommandLow), CmdProp);
}

TEST_F(HandStartTest, StartsTheHandsBookkeeping) {
  // Leftovers of an earlier hand, chosen to differ from the values expected below, so that a field
  // the hand start failed to touch shows up.
  handCount = 1;
  outImage = 12;
  blinkPrevImage = 30;
  between_hands::ShuffleAnnounced();
  sessionOver = -1;
  reconnectTries = 5;
  hand_end::FirstSettleFrame();
  MainForm->OK(2).Visible = true;
  MainForm->Zhuang.Caption = QStringLiteral("北");
  Deliver(HandStart(2, {3, 4, 5, 6}));
  EXPECT_EQ(handCount, 2);
  EXPECT_EQ(handStarted, 1);
  EXPECT_EQ(handUnsettled, -1);
  EXPECT_EQ(inHand, -1);
  EXPECT_TRUE(blinkOn);
  EXPECT_EQ(outImage, -1);
  EXPECT_EQ(blinkPrevImage, -1);
  EXPECT_EQ(seatShuffle, 0);
  EXPECT_EQ(sessionOver, 0);
  EXPECT_EQ(reconnectTries, 0);
  EXPECT_EQ(settleBusy, 0);
  EXPECT_EQ(propReinitArmed, -1);
  EXPECT_FALSE(MainForm->OK(2).Visible);
  // Seat code 2 sits at RelPos 1.
  EXPECT_EQ(custom(1).Zhuang, -1);
  EXPECT_EQ(custom(0).Zhuang, 0);
  EXPECT_TRUE(MainForm->ZhiNan.Visible);
  EXPECT_TRUE(MainForm->Host.Visible);
  EXPECT_TRUE(MainForm->Zhuang.Visible);
  EXPECT_EQ(MainForm->Zhuang.Caption(), QStringLiteral("北")) << "the dealer message's wind stays";
  // The five operation buttons must be both hidden and disabled, whatever the hand before left.
  for (long k = 0; k <= 4; ++k) {
    EXPECT_FALSE(MainForm->Operation(k).Visible) << k;
    EXPECT_FALSE(MainForm->Operation(k).Enabled) << k;
  }
  EXPECT_EQ(PictureId(MainForm->Operation(0)), 0) << "ResOperation(0) names no picture";
  EXPECT_EQ(PictureId(MainForm->Operation(4)), 153);
}

// The contents of the two tickers before and after a hand start. The name also becomes part of the
// test's name, so it may hold only letters, digits and underscores.
struct TickerCase {
  const char* name;
  QStringList upper, lower;  // before the hand start
  QStringList upperAfter, lowerAfter;
};

// GoogleTest finds this through the namespace of TickerCase and prints the name in place of the
// raw bytes of the struct.
void PrintTo(const TickerCase& c, std::ostream* out) { *out << c.name; }

const QString kCallUpper = QStringLiteral("请点击【继续】按钮继续游戏！");
const QString kCallLower = QStringLiteral("游戏将在15秒内开始");
const QString kChat = QStringLiteral("小美说：快点吧");

// Must stay below the three strings it copies: objects in one source file are initialised in the
// order of their definitions.
const TickerCase kTickerCases[] = {
    {"TheReadyCallGoes", {kCallUpper}, {kCallLower}, {}, {}},
    {"TheSeatingsCallGoes", {kCallLower}, {}, {}, {}},
    {"ALineAfterTheCallStays", {kCallLower}, {kChat}, {}, {kChat}},
    {"OtherLinesStay",
     {kChat},
     {QStringLiteral("连接服务器成功！")},
     {kChat},
     {QStringLiteral("连接服务器成功！")}},
};

class HandStartTicker : public HandStartTest, public ::testing::WithParamInterface<TickerCase> {};

TEST_P(HandStartTicker, TakesDownTheCallToContinue) {
  const TickerCase& c = GetParam();
  for (const QString& line : c.upper) MainForm->Sysmsg(0).AddItem(line);
  for (const QString& line : c.lower) MainForm->Sysmsg(1).AddItem(line);
  Deliver(HandStart(4, {1, 1, 1, 1}));
  // Reads a ticker's rows from top to bottom, so the comparison covers their order as well as
  // their text; 0 is the upper ticker and 1 the lower.
  const auto lines = [](long k) {
    QStringList rows;
    for (int i = 0; i < MainForm->Sysmsg(k).ListCount(); ++i) rows << MainForm->Sysmsg(k).List(i);
    return rows;
  };
  EXPECT_EQ(lines(0), c.upperAfter);
  EXPECT_EQ(lines(1), c.lowerAfter);
}

INSTANTIATE_TEST_SUITE_P(Lines, HandStartTicker, ::testing::ValuesIn(kTickerCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(HandStartTest, AHandNotResetForStartsFromFreshSeatRecords) {
  const struct {
    const char* name;
    std::int16_t cleared;
    std::int16_t handNum;
  } cases[] = {{"reset before", -1, 14}, {"not reset", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.cleared != 0)
      between_hands::TableReset();
    else
      between_hands::StartOverForTests();
    // Planted after the table was prepared, so it survives only if the hand start makes no fresh
    // records itself: 14 stays after a reset, and becomes 0 without one.
    custom(0).HandNum = 14;
    dealState = 1;
    Deliver(HandStart(4, {1, 1, 1, 1}));
    EXPECT_EQ(custom(0).HandNum, c.handNum);
    // The hand start leaves this flag as it found it, even when it has just cleared the records.
    EXPECT_EQ(tableCleared, c.cleared);
  }
}

TEST_F(HandStartTest, DiceDoublingShowsTheBaseAndTheSmallDice) {
  MainFormWindow& f = MainForm.Get();
  // The base comes from the last two dice: 2 + 5 is 7, while the first two would give 3. Their
  // pictures follow the same values, 599 + 2 being 601 and 599 + 5 being 604.
  Deliver(HandStart(4, {1, 2, 2, 5}, 1));
  EXPECT_EQ(isDiceDouble, 1);
  EXPECT_EQ(f.lblDifen.Caption(), QStringLiteral("7"));
  EXPECT_TRUE(f.lblDifen.Visible);
  EXPECT_TRUE(f.imgBeishu.Visible);
  EXPECT_EQ(PictureId(f.imgsezi(0)), 601);
  EXPECT_EQ(PictureId(f.imgsezi(1)), 604);
  EXPECT_TRUE(f.imgsezi(1).Visible);

  // Shown by hand, so that finding it hidden after a start without doubling is a real change.
  f.lbfont(1).Visible = true;
  Deliver(HandStart(4, {1, 2, 2, 5}, 0));
  EXPECT_EQ(isDiceDouble, 0);
  EXPECT_FALSE(f.lblDifen.Visible);
  EXPECT_FALSE(f.imgBeishu.Visible);
  EXPECT_FALSE(f.imgsezi(0).Visible);
  EXPECT_FALSE(f.lbfont(1).Visible);
  EXPECT_GT(f.lbfont(2).ZPosition(), f.Bank.ZPosition()) << "brought to the front";
}

TEST_F(HandStartTest, TheWealthRuleKeepsItsBadgeAndCaption) {
  isWealthMutiple = 2;
  MainForm->lbwealth.Caption = QStringLiteral("30");
  Deliver(HandStart(4, {1, 1, 1, 1}));
  EXPECT_EQ(wealthText, QStringLiteral("30"));
  EXPECT_TRUE(MainForm->lbwealth.Visible);
  EXPECT_TRUE(MainForm->Imgwealth.Visible);
  // The badge was shown by the start before, so this one has to take it down, not merely leave it
  // off.
  isWealthMutiple = 0;
  Deliver(HandStart(4, {1, 1, 1, 1}));
  EXPECT_FALSE(MainForm->lbwealth.Visible);
  EXPECT_FALSE(MainForm->Imgwealth.Visible);
}

TEST_F(HandStartTest, ASittingDealerKeepsHisRaiseOnlyWhenHeDealsAgain) {
  const struct {
    const char* name;
    std::uint8_t dealer;
    std::int16_t level;
  } cases[] = {{"deals again", 1, 3}, {"another deals", 8, 0}};
  // Position 2 holds seat code 1. Dealer 1 is therefore the same player, who keeps level 3; dealer
  // 8 sits at position 3, and the level at position 2 drops to 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zuoZhuangPos = 2;                               // seat code 1
    for (SeatInfo& seat : custom) seat.Zhuang = 0;  // as the hand's resets leave them
    // Filling all the positions lets the check of position 1 show that a raise elsewhere is
    // cleared in both cases.
    laZhuang.Fill(3);
    zuoZhuang.Fill(1);
    laZhuangCount = 2;
    Deliver(HandStart(c.dealer, {1, 1, 1, 1}));
    EXPECT_EQ(laZhuang(2), c.level);
    EXPECT_EQ(zuoZhuang(2), c.level == 0 ? 0 : 1);
    EXPECT_EQ(laZhuang(1), 0);
    EXPECT_EQ(laZhuangCount, 0);
  }
}

// Each image of the run sits two stacks further along its side; every other image of the wall
// stays where the walls put it.
TEST_F(HandStartTest, TheWildTileOpensTheWallBehindTheTurnedTile) {
  const struct {
    std::int16_t tail;
    std::uint8_t e0, e1;
    // The turned tile lies at wallTail + 2 - 2 * (e0 + e1), wrapped round at 136. For tail 108
    // with 3 and 4 that is 110 - 14 = 96; for tail 4 with 3 and 3 it is 6 - 12 = -6, so 130. The
    // shift position is one lower.
    std::int16_t fanPos, shiftPos;
    std::vector<std::pair<int, int>> runs;  // (first, last) moved, first the highest place
  } cases[] = {
      {108, 3, 4, 96, 95, {{109, 102}, {101, 96}}},
      {108, 1, 1, 106, 105, {{109, 106}}},
      {4, 3, 3, 130, 129, {{5, 0}, {135, 130}}},
      {0, 6, 6, 114, 113, {{1, 0}, {135, 114}}},
  };
  // One step for each side of 34 places, picked by place / 34. The first run breaks between 102
  // and 101 because that is a corner: 102 belongs to side 3, 101 to side 2.
  const QPointF steps[] = {{-72, 0}, {8, -30}, {60, 0}, {8, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    // Lays the wall anew, so that the positions noted next do not include the shift made by the
    // case before.
    Deliver(HandStart(4, {1, 1, 1, 1}));
    std::vector<QPointF> wall;
    for (int place = 0; place < 136; ++place) wall.emplace_back(Tile(place).Left, Tile(place).Top);
    // Set after the hand start, which puts its own value here, and before the wild tile, which
    // counts from it.
    wallTail = c.tail;
    Deliver(WildTile(c.e0, c.e1, 0x46, 0x45));
    EXPECT_EQ(fanPaiPos, c.fanPos);
    EXPECT_EQ(wallShiftPos, c.shiftPos);
    std::vector<bool> moved(136, false);
    for (const auto& [first, last] : c.runs)
      for (int place = first; place >= last; --place) moved[static_cast<std::size_t>(place)] = true;
    // Goes over the whole wall, because an image moved by mistake is as wrong as one left behind;
    // those outside the runs must match with no offset.
    for (int place = 0; place < 136; ++place) {
      const QPointF expected =
          wall[static_cast<std::size_t>(place)] +
          (moved[static_cast<std::size_t>(place)] ? steps[place / 34] : QPointF());
      EXPECT_EQ(QPointF(Tile(place).Left, Tile(place).Top), expected) << place;
    }
  }
}

TEST_F(HandStartTest, TheWildTilePanelShowsOnlyTiles) {
  const struct {
    const char* name;
    std::uint8_t hun, fan;
    bool hunShown, fanShown;
    int turned;  // the picture of the wall image at fanPaiPos 96 (top wall)
  } cases[] = {
      {"6万 wild, 5万 turned", 0x46, 0x45, true, true, 201 + 72 + 22},
      {"no tile turned", 0x46, 0x00, true, false, 201 + 80},
      {"honour of rank 15 wild", 0x1F, 0x45, false, true, 201 + 72 + 22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Deliver(HandStart(0x04, {1, 1, 1, 1}));
    // The picture is looked up at place 96, which is the turned tile only for a tail of 108 with 3
    // and 4.
    ASSERT_EQ(wallTail, 108);
    Deliver(WildTile(3, 4, c.hun, c.fan));
    // Both codes are stored as received, even 0x1F and 0x00, for which the panel shows no picture.
    EXPECT_EQ(hunPai, c.hun);
    EXPECT_EQ(fanPai, c.fan);
    EXPECT_EQ(PictureId(Tile(96)), c.turned);
    EXPECT_EQ(MainForm->VN_Image.Visible, c.hunShown);
    EXPECT_EQ(MainForm->VNP_Image.Visible, c.fanShown);
    if (c.fanShown) {
      // 5万 counts 22 here as it does on the wall, but from a different start: 201 + 144 + 22 is
      // 367 in the panel, and 201 + 72 + 22 is 295 on the wall. 6万 is one higher.
      EXPECT_EQ(PictureId(MainForm->VNP_Image), 201 + 144 + 22);
    }
    if (c.hunShown) {
      EXPECT_EQ(PictureId(MainForm->VN_Image), 201 + 144 + 23);
    }
  }
}

}  // namespace
}  // namespace morvast::testing
