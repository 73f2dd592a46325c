// Hands started at a seated table as the whole program runs them against the fakes: the own
// account at seat code 4 (seats 4, 2, 1, 8 by place), the hand start and the wild tile with the
// dice of the server, the badges, the no-dealer end, a leave while the walls rise and the reset
// by the other players' ready marks.
#include <QJsonArray>
#include <QPointF>
#include <algorithm>

#include "testkit/server/commands.h"
#include "testkit/server/hand_start_frames.h"
#include "testkit/server/seating_frames.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

using testkit::HandStartFrame;
using testkit::WildTileFrame;
// Seat codes by place when the own account sits at seat code 4.
constexpr std::uint8_t kSeatOf[4] = {4, 2, 1, 8};
// One entry shorter than kSeatOf because the own place is left out: place pos is found at index
// pos - 1, and place 0 has no entry.
const char* const kOthers[] = {"bob02", "ann01", "cy03"};  // places 1, 2, 3

QPointF PlaceOf(const QJsonObject& tile) {
  return {tile.value("left").toDouble(), tile.value("top").toDouble()};
}

// Helpers that count the hand-start messages posted to the lobby. Callers note LobbyCount() before
// sending the frame and pass it as `from`, so messages of earlier hands stay out of the count.
class HandStartRun : public SessionRun {
 protected:
  int HandStartsFrom(std::size_t from) const {
    const std::vector<std::uint32_t> posts = LobbyPostsFrom(from);
    return static_cast<int>(std::count(posts.begin(), posts.end(), testkit::GM_HANDSTART));
  }
  // The hand starts the lobby was told of from index `from` on, once it has been told one.
  int HandStartsOnceTold(std::size_t from) const {
    // The post may reach the lobby later than the dump reaches the test, so counting straight away
    // could give 0. An expectation is used because a fatal assertion cannot stand in a function
    // that returns a value.
    EXPECT_TRUE(lobby_->WaitForMessage(testkit::GM_HANDSTART, kWaitMs, from));
    return HandStartsFrom(from);
  }
};

// The expected heads follow one rule. The first two dice pick the side, (dealer - (their sum - 1))
// mod 4, and all four give the stacks to skip, two tiles each, on sides of 34. For 3, 4, 5, 6 with
// dealer 2: (2 - 6) mod 4 = 0 and 18 stacks, so head 36. For four ones with dealer 0: side 3, 102
// + 8 = 110. The tail is two places before the head.
TEST_F(HandStartRun, TheDiceAndTheDealerOpenTheWall) {
  const struct {
    const char* name;
    int dealer;  // place
    std::array<std::uint8_t, 4> dice;
    std::vector<int> shown;  // the dice as the table takes them
    int head, tail;
  } cases[] = {
      {"own deal, ones", 0, {1, 1, 1, 1}, {1, 1, 1, 1}, 110, 108},
      {"own deal, sixes", 0, {6, 6, 6, 6}, {6, 6, 6, 6}, 82, 80},
      {"opposite deals", 2, {3, 4, 5, 6}, {3, 4, 5, 6}, 36, 34},
      {"left deals", 1, {2, 5, 1, 3}, {2, 5, 1, 3}, 124, 122},
      {"a 0 is taken as 1", 0, {0, 3, 4, 2}, {1, 3, 4, 2}, 54, 52},
      {"bytes outside 1..6", 0, {200, 7, 0, 255}, {6, 6, 1, 6}, 72, 70},
  };
  SeatAtCodeFour();
  if (HasFatalFailure()) return;
  int hands = 0;
  // One client plays all the cases in a row, so each hand start also has to replace the walls,
  // dealer and dice of the hand before, and the hand count keeps growing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t lobbyFrom = LobbyCount();
    const QJsonObject dump = Send(HandStartFrame(kSeatOf[c.dealer], c.dice));
    EXPECT_EQ(HandValue(dump, "wallHead"), c.head);
    EXPECT_EQ(HandValue(dump, "wallTail"), c.tail);
    // The dice are held to 1..6 before use: 200, 7, 0, 255 become 6, 6, 1, 6, and the wall is
    // opened with those values.
    EXPECT_EQ(HandList(dump, "dice"), c.shown);
    EXPECT_EQ(Seat(dump, c.dealer).value("Zhuang").toInt(), -1);
    EXPECT_EQ(HandValue(dump, "handCount"), ++hands);
    EXPECT_EQ(HandStartsOnceTold(lobbyFrom), 1);
    for (int place = 0; place < 136; ++place) {
      const QJsonObject tile = Tile(dump, place);
      EXPECT_TRUE(tile.value("visible").toBool()) << place;
      // Each side has its own block of 36 pictures starting at 201, and offset 8 is the tile's
      // back; place 100 is on side 2, so 201 + 72 + 8 = 281.
      EXPECT_EQ(tile.value("picture").toInt(), 201 + 36 * (place / 34) + 8) << place;
    }
    // Sample places from all four sides. They are the same in every case, as neither dealer nor
    // dice move the walls at this stage.
    const std::pair<int, QPointF> places[] = {
        {0, {809, 476}}, {33, {233, 498}}, {66, {228, 236}}, {100, {716, 192}}, {134, {812, 432}}};
    for (const auto& [place, at] : places) EXPECT_EQ(PlaceOf(Tile(dump, place)), at) << place;
  }
  EXPECT_TRUE(MessageBoxes().isEmpty());
}

// The turned tile lies (e0 + e1 - 1) stacks before the tail, counted round the 136 places: tail
// 108 with 3 and 4 gives 108 - 12 = 96, and tail 4 with 3 and 3 gives 4 - 10 = -6, which is 130.
// The shift position is one place lower. The last two cases are there for this wrap past place 0.
TEST_F(HandStartRun, TheWildTileTurnsItsTileAndOpensTheWall) {
  const struct {
    const char* name;
    int dealer;
    std::array<std::uint8_t, 4> dice;  // giving wallTail
    int tail;
    std::uint8_t e0, e1;
    int fanPos, shiftPos;
    std::vector<std::pair<int, QPointF>> places;
  } cases[] = {
      {"tail 108, 3 and 4",
       0,
       {1, 1, 1, 1},
       108,
       3,
       4,
       96,
       95,
       {{109, {768, 287}}, {96, {716, 192}}}},
      {"tail 108, 1 and 1", 0, {1, 1, 1, 1}, 108, 1, 1, 106, 105, {}},
      {"tail 4, 3 and 3", 2, {6, 6, 4, 4}, 4, 3, 3, 130, 129, {{0, {737, 476}}, {135, {820, 482}}}},
      {"tail 0, 6 and 6", 0, {5, 5, 4, 4}, 0, 6, 6, 114, 113, {}},
  };
  SeatAtCodeFour();
  if (HasFatalFailure()) return;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fatal on purpose: the positions expected below are worked out from this tail and mean
    // nothing with another.
    ASSERT_EQ(HandValue(Send(HandStartFrame(kSeatOf[c.dealer], c.dice)), "wallTail"), c.tail);
    const QJsonObject dump = Send(WildTileFrame(c.e0, c.e1, 0x46, 0x45));  // wild 6万, turned 5万
    EXPECT_EQ(HandValue(dump, "fanPaiPos"), c.fanPos);
    EXPECT_EQ(HandValue(dump, "wallShiftPos"), c.shiftPos);
    EXPECT_EQ(HandValue(dump, "hunPai"), 0x46);
    EXPECT_EQ(HandValue(dump, "fanPai"), 0x45);
    for (const auto& [place, at] : c.places) EXPECT_EQ(PlaceOf(Tile(dump, place)), at) << place;
    // 5万 face up in the view of its wall side.
    const QJsonObject turned = Tile(dump, c.fanPos);
    // Offset 22 in the side's block is the face of 5万: for place 96 on side 2 that is 201 + 72 +
    // 22 = 295. The two panels take their faces from a fifth block, 144 past the first, where 6万
    // follows at 23.
    EXPECT_EQ(turned.value("picture").toInt(), 201 + 36 * (c.fanPos / 34) + 22);
    EXPECT_TRUE(turned.value("visible").toBool());
    const QJsonObject turnedPanel = ControlEntry(dump, "MainForm", "VNP_Image");
    const QJsonObject wildPanel = ControlEntry(dump, "MainForm", "VN_Image");
    EXPECT_EQ(turnedPanel.value("picture").toInt(), 201 + 144 + 22);
    EXPECT_EQ(wildPanel.value("picture").toInt(), 201 + 144 + 23);
    EXPECT_TRUE(turnedPanel.value("visible").toBool());
    EXPECT_TRUE(wildPanel.value("visible").toBool());
  }
}

// The code is still stored as fanPai, but it selects no face: the tile at place 96 keeps its back
// and both panels stay hidden.
TEST_F(HandStartRun, CodesThatAreNoTileLeaveTheTurnedTileFaceDown) {
  SeatAtCodeFour();
  if (HasFatalFailure()) return;
  for (const std::uint8_t code : {std::uint8_t{0x00}, std::uint8_t{0x1F}}) {
    // Widened to int so that the trace shows a number; a uint8_t would be printed as a character.
    SCOPED_TRACE(int{code});
    Send(HandStartFrame(4, {1, 1, 1, 1}));
    const QJsonObject dump = Send(WildTileFrame(3, 4, code, code));
    EXPECT_EQ(HandValue(dump, "fanPai"), code);
    EXPECT_EQ(Tile(dump, 96).value("picture").toInt(), 201 + 80) << "the top wall's lying back";
    EXPECT_FALSE(ControlEntry(dump, "MainForm", "VNP_Image").value("visible").toBool());
    EXPECT_FALSE(ControlEntry(dump, "MainForm", "VN_Image").value("visible").toBool());
  }
  EXPECT_TRUE(client_.Running());
}

// The extra argument 1 turns the doubling on. The expected values fit the third and fourth dice: 2
// + 5 = 7 for the base, and pictures 599 + 2 = 601 and 599 + 5 = 604.
TEST_F(HandStartRun, DoubledDiceShowTheBaseAndTheSmallDice) {
  SeatAtCodeFour();
  if (HasFatalFailure()) return;
  const QJsonObject dump = Send(HandStartFrame(4, {1, 2, 2, 5}, 1));
  const QJsonObject base = ControlEntry(dump, "MainForm", "lblDifen");
  EXPECT_EQ(base.value("caption").toString(), QStringLiteral("7"));
  EXPECT_TRUE(base.value("visible").toBool());
  EXPECT_EQ(ControlEntry(dump, "MainForm", "imgsezi", 0).value("picture").toInt(), 601);
  EXPECT_EQ(ControlEntry(dump, "MainForm", "imgsezi", 1).value("picture").toInt(), 604);
  EXPECT_TRUE(ControlEntry(dump, "MainForm", "imgBeishu").value("visible").toBool());
}

TEST_F(HandStartRun, NoSeatWithTheDealersCodeEndsTheProgram) {
  SeatAtCodeFour();
  if (HasFatalFailure()) return;
  const std::size_t lobbyFrom = LobbyCount();
  // Dealer code 0 matches none of the seats 4, 2, 1 and 8. The client exits on it, so the frame
  // goes out with SendFrame and the exit code is awaited instead of a dump.
  server_.SendFrame(HandStartFrame(0, {1, 1, 1, 1}));
  EXPECT_EQ(client_.WaitForExit(kExitTimeoutMs), 11);
  EXPECT_EQ(MessageBoxes(), QStringList{QStringLiteral("\t有玩家退出，游戏结束！")});
  EXPECT_TRUE(lobby_->WaitForMessage(kSysCommand, kWaitMs, lobbyFrom, kRestore));
  EXPECT_EQ(HandStartsOnceTold(lobbyFrom), 1) << "told after the walls were built";
}

TEST_F(HandStartRun, WithTheLobbyGoneTheWallsStillRise) {
  SeatAtCodeFour();
  if (HasFatalFailure()) return;
  // The lobby goes after seating and before the hand start, so the message about the new hand has
  // no receiver; the walls must be completed all the same.
  lobby_->Vanish();
  const QJsonObject dump = Send(HandStartFrame(4, {1, 1, 1, 1}));
  for (int place = 0; place < 136; ++place)
    EXPECT_TRUE(Tile(dump, place).value("visible").toBool()) << place;
  EXPECT_EQ(HandValue(dump, "wallTail"), 108);
  EXPECT_TRUE(client_.Running());
}

// The leave comes while the walls rise: on a slow clock they take 1.6 s, and the lobby asks until
// the client's dump shows it in the hand, which it writes from inside the walls' wait.
TEST_F(HandStartRun, LeavingWhileTheWallsRiseLeavesTheClientRunningAndNotSeated) {
  StartLoggedIn(QStringLiteral("0.1"));
  if (HasFatalFailure()) return;
  server_.UseRollingToken(0x0300);
  SendNames();
  // Taken before the hand starts, unlike leaveFrom further down: this index must cover any
  // hand-start message, that one only the answer to the leave.
  const std::size_t handFrom = LobbyCount();
  const std::size_t framesFrom = server_.Frames().size();
  server_.SendFrame(HandStartFrame(4, {1, 1, 1, 1}));
  ASSERT_TRUE(AskUntil([](const QJsonObject& d) {
    return At(d, {"session", "inHand"}).toInt() == -1;
  }));
  const std::size_t leaveFrom = LobbyCount();
  ASSERT_TRUE(lobby_->PostToClient(kClientCaption, testkit::LM_LEAVE));
  ASSERT_TRUE(lobby_->WaitForMessage(testkit::GM_NOTINHAND, kWaitMs, leaveFrom));
  // The answer to the lobby does not show that the table state is settled, so the test waits for a
  // dump with the own seat and the hand both cleared.
  const auto dump = WaitForDump([](const QJsonObject& d) {
    return Seat(d, 0).value("Seat").toInt() == 0 && At(d, {"session", "inHand"}).toInt() == 0;
  });
  ASSERT_TRUE(dump);
  // Half a real second in which an interrupted wall could wrongly go on, send a second frame or
  // raise a message box; the checks below would catch it.
  testkit::RunEventsFor(500);
  EXPECT_TRUE(client_.Running());
  EXPECT_TRUE(MessageBoxes().isEmpty());
  EXPECT_EQ(FramesOf(testkit::kContinueCommand, framesFrom).size(), 1u) << "the leave frame";
  EXPECT_EQ(HandStartsFrom(handFrom), 0) << "the walls never finished";
  for (int pos = 0; pos <= 3; ++pos) EXPECT_EQ(Seat(*dump, pos).value("Seat").toInt(), 0) << pos;
  EXPECT_EQ(HandValue(*dump, "handCount"), 1) << "the hand had started";
  EXPECT_TRUE(Tile(*dump, 0).value("visible").toBool()) << "the first stacks stood";
  EXPECT_FALSE(Tile(*dump, 33).value("visible").toBool()) << "the last never rose";
}

// After a hand has started, the three other players marked ready: by command 23, or by byte 208 of
// their records.
enum class ReadyRoad { ReadyMarks, PlayerRecords };
class ReadyResetRun : public HandStartRun, public ::testing::WithParamInterface<ReadyRoad> {};

// Record of another player at place `pos`, which must be 1 to 3 because the names are read at pos
// - 1. Nickname and account are the same text, the one ReadyMarkFrame is given too.
testkit::PlayerRecord Other(int pos, bool ready) {
  testkit::PlayerRecord record;
  record.seat = kSeatOf[pos];
  record.nickname = kOthers[pos - 1];
  record.account = kOthers[pos - 1];
  record.ready = ready;
  return record;
}

TEST_P(ReadyResetRun, TheOtherPlayersReadyMarksResetThePlayedTable) {
  SeatAtCodeFour();
  if (HasFatalFailure()) return;
  // The three must be known and not ready before the hand starts, so that the marks sent
  // afterwards are what resets the table.
  for (int pos = 1; pos <= 3; ++pos) Send(testkit::PlayerRecordFrame(Other(pos, false)));
  Send(HandStartFrame(4, {1, 1, 1, 1}));
  QJsonObject dump;
  // Only the dump after the third mark is kept and checked, as the reset is expected once all
  // three others are ready.
  for (int pos = 1; pos <= 3; ++pos) {
    dump = Send(GetParam() == ReadyRoad::ReadyMarks ? testkit::ReadyMarkFrame(kOthers[pos - 1])
                                                    : testkit::PlayerRecordFrame(Other(pos, true)));
  }
  EXPECT_EQ(HandValue(dump, "handStarted"), 0);
  for (int place = 0; place < 136; ++place)
    EXPECT_FALSE(Tile(dump, place).value("visible").toBool()) << place;
  for (int pos = 0; pos <= 3; ++pos) {
    const QJsonObject seat = Seat(dump, pos);
    EXPECT_EQ(seat.value("HandStart").toInt(), 4);
    // An empty own seat ends its melds at 3 and the others at 4, although HandStart is 4 for all.
    EXPECT_EQ(seat.value("MeldEnd").toInt(), pos == 0 ? 3 : 4);
    for (const QJsonValue& slot : seat.value("Slot").toArray())
      EXPECT_EQ(slot.toObject(), (QJsonObject{{"state", 0}, {"tile", 0}, {"image", -1}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Roads, ReadyResetRun,
                         ::testing::Values(ReadyRoad::ReadyMarks, ReadyRoad::PlayerRecords),
                         [](const auto& test) {
                           // The returned text becomes part of the test's name, so it may hold
                           // only letters, digits and underscores and must differ for each road.
                           return test.param == ReadyRoad::ReadyMarks ? "ReadyMarks" : "Records";
                         });

}  // namespace
}  // namespace e2e
