// The end of the stay at the table as the whole program shows it, the own account at seat code 4:
// every road to the game-over screen after settled hands shows the finished hands and the latest
// hand's sheet beside them (while the plug-in shows the end of a hand, once its sheet comes), and a
// press on the table surface hides the floating windows.
#include <QJsonArray>
#include <array>
#include <functional>
#include <vector>

#include "testkit/client/input_client.h"
#include "testkit/plugin/fake_carvesh_folder.h"
#include "testkit/server/commands.h"
#include "testkit/server/continue_frames.h"
#include "testkit/server/hand_start_frames.h"
#include "testkit/server/settlement_frames.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/play_run.h"

namespace e2e {
namespace {

const char* const kFloatingWindows[] = {"Score", "Hero", "huifu", "Talk"};

// The hand `winner` won, 3 x `paid` coins in 金币 from the three others.
std::vector<testkit::ServerFrame> SettledHand(std::uint8_t winner, std::uint32_t paid) {
  std::vector<testkit::ServerFrame> frames;
  const std::uint8_t seats[] = {kOwn, kLeft, kOpposite, kRight};
  for (std::uint8_t seat : seats) {
    const std::int64_t coins = seat == winner ? 3 * std::int64_t{paid} : -std::int64_t{paid};
    frames.push_back(testkit::SettleFrame({seat, coins}));
  }
  for (std::uint8_t seat : seats) {
    testkit::ScoreLine line;
    line.seat = seat;
    line.scoreMagnitude = seat == winner ? 3 * paid : paid;
    line.scoreNegative = seat != winner;
    line.items[0] = {14, 1};
    frames.push_back(testkit::ScoreSheetFrame(line));
  }
  return frames;
}

// The eight lists of Score in a dump, upper 0..3 and lower 4..7.
std::array<QJsonArray, 8> SheetLists(const QJsonObject& dump) {
  std::array<QJsonArray, 8> lists;
  for (int k = 0; k <= 7; ++k)
    lists[k] = ControlEntry(dump, "Score", "State", k).value("lines").toArray();
  return lists;
}

QString OwnFinalLine(const QJsonObject& dump) { return SheetLists(dump)[4].at(0).toString(); }

bool Shown(const QJsonObject& dump, const char* form) {
  return At(dump, {QLatin1String(form), "visible"}).toBool();
}

class GameOverRun : public PlayRun {
 protected:
  void SetUp() override {
    PlayRun::SetUp();
    inputPath_ = dir_.filePath(QStringLiteral("input"));
  }

  // The dealer's message, which brings the table window up, and the hand's start.
  void StartNextHand() {
    Send(testkit::ContinueDealerFrame(kOwn));
    StartHand();
  }

  // Two settled hands: the own player won the first, 300 coins; the left seat the second, 600.
  // The dump once the second hand's sheet is up.
  QJsonObject SettleTwoHands() {
    StartNextHand();
    SendAll(SettledHand(kOwn, 100));
    StartNextHand();
    return SendAll(SettledHand(kLeft, 200));
  }

  // The dump after the input line, which the client must take.
  QJsonObject Input(const char* line) {
    EXPECT_EQ(testkit::SendInput(inputPath_, QByteArray(line) + '\n'), QByteArray("ok\n")) << line;
    const auto dump = WaitForDump([](const QJsonObject&) { return true; });
    return dump.value_or(QJsonObject());
  }

  // The player looks at the first hand's sheet from the list of finished hands and closes it.
  void LookAtTheFirstHandAndCloseIt() {
    const QJsonObject opened = Input("dblclick Hero.Num 0");
    EXPECT_EQ(OwnFinalLine(opened), QStringLiteral("最终分：300金币")) << "the first hand's record";
    const QJsonObject closed = Input("press Score.Image1 0 1");
    EXPECT_FALSE(Shown(closed, "Score"));
    EXPECT_FALSE(Shown(closed, "Hero"));
  }

  std::optional<QJsonObject> WaitForGameOverDialog() {
    return WaitForDump([](const QJsonObject& d) { return Shown(d, "frmOtherExit"); });
  }
};

// {the ending's frame, whether it reaches the game-over screen}.
struct EndingCase {
  const char* name;
  std::function<testkit::ServerFrame()> frame;
  bool gameOver;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class EndingRun : public GameOverRun, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingRun, ShowsTheFinishedHandsAndTheLatestSheetBesideThem) {
  const EndingCase& c = GetParam();
  SeatTable();
  if (HasFatalFailure()) return;
  const QJsonObject settled = SettleTwoHands();
  ASSERT_TRUE(Shown(settled, "Score"));
  ASSERT_EQ(OwnFinalLine(settled), QStringLiteral("最终分：-200金币"));
  LookAtTheFirstHandAndCloseIt();

  if (!c.gameOver) {
    const QJsonObject dump = Send(c.frame());
    EXPECT_FALSE(Shown(dump, "frmOtherExit"));
    EXPECT_FALSE(Shown(dump, "Hero"));
    EXPECT_FALSE(Shown(dump, "Score"));
    EXPECT_TRUE(server_.LinkUp()) << "the link stays";
    return;
  }
  server_.SendFrame(c.frame());
  const auto over = WaitForGameOverDialog();
  ASSERT_TRUE(over);
  EXPECT_TRUE(Shown(*over, "Hero"));
  EXPECT_EQ(ControlEntry(*over, "Hero", "Num").value("lines").toArray().size(), 2);
  EXPECT_TRUE(Shown(*over, "Score"));
  EXPECT_EQ(SheetLists(*over), SheetLists(settled)) << "the second hand's sheet";
  EXPECT_TRUE(client_.Running());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndingRun,
    ::testing::Values(
        EndingCase{"TheGameOver",
                   [] { return testkit::ServerFrame(testkit::kGameOverCommand).Bytes(16, "bye"); },
                   true},
        EndingCase{"APlayerLeft", [] { return testkit::ContinueUserLeftFrame(15 - kLeft); }, true},
        EndingCase{"TheOwnPlayerShortOfCoins",
                   [] { return testkit::ContinueNoCoinsFrame(15 - kOwn); }, true},
        EndingCase{"OnlyOthersShortOfCoins",
                   [] { return testkit::ContinueNoCoinsFrame(15 - kLeft - kRight); }, false}),
    [](const ::testing::TestParamInfo<EndingCase>& param) { return param.param.name; });

// The plug-in never hands in its results: the sheet comes at the end of the 10 s bound, 5 s at
// the time scale 2, and the game over within it leaves the sheet to that end.
TEST_F(GameOverRun, DuringThePluginsEndOfAHandTheSheetComesAtItsEnd) {
  testkit::FakeCarveshFolder plugin;
  SeatWithPlugin(plugin,
                 QStringLiteral("answer Initdll true\nanswer GetBaoInfo false\n"
                                "answer GetScoreInfo 0\n"),
                 LoginReply(1), QStringLiteral("2"));
  if (HasFatalFailure()) return;
  SendVoiceRecords();
  ASSERT_TRUE(
      testkit::WaitUntil([&] { return !plugin.Calls().filter("Initdll").isEmpty(); }, kWaitMs));
  StartNextHand();
  std::vector<testkit::ServerFrame> frames = SettledHand(kLeft, 200);
  frames.insert(frames.begin() + 4, testkit::ServerFrame(testkit::kPropScoreCommand));
  frames.push_back(testkit::ServerFrame(testkit::kGameOverCommand).Bytes(16, "bye"));
  const QJsonObject over = SendAll(frames);
  EXPECT_TRUE(Shown(over, "frmOtherExit"));
  EXPECT_TRUE(Shown(over, "Hero"));
  EXPECT_FALSE(Shown(over, "Score")) << "the end of the hand is still shown";
  EXPECT_EQ(At(over, {"props", "Prop_ExitPending"}).toInt(), -1);

  ASSERT_TRUE(
      testkit::WaitUntil([&] { return plugin.Calls().contains("InitExit 0"); }, 2 * kWaitMs))
      << "the plug-in stops with the sheet";
  const QJsonObject sheet = Input("move 10 10");  // the link is closed: a line brings a dump
  EXPECT_TRUE(Shown(sheet, "Score"));
  EXPECT_TRUE(Shown(sheet, "Hero"));
  EXPECT_EQ(OwnFinalLine(sheet), QStringLiteral("最终分：-200金币"));
  EXPECT_EQ(ControlEntry(sheet, "Hero", "Num").value("lines").toArray().size(), 1);
  EXPECT_EQ(plugin.Calls().count("InitExit 0"), 1);
}

TEST_F(GameOverRun, APressOnTheTableHidesTheSheetTheHandsAndTheChatWindows) {
  SeatTable();
  if (HasFatalFailure()) return;
  StartNextHand();
  SendAll(SettledHand(kOwn, 100));
  Input("press AnNiu 6 1");                           // the finished hands
  Input("dblclick Hero.Num 0");                       // their first hand's sheet
  Input("press imgword1 0 1");                        // the quick phrases
  const QJsonObject open = Input("press AnNiu 1 1");  // the chat log
  for (const char* form : kFloatingWindows) ASSERT_TRUE(Shown(open, form)) << form;

  const QJsonObject pressed = Input("pressat 1010 400 1");
  for (const char* form : kFloatingWindows) EXPECT_FALSE(Shown(pressed, form)) << form;
}

}  // namespace
}  // namespace e2e
