// The end of a hand as the whole program plays it against the fakes, the own account at seat code
// 1 and the dealer at 4: the settlement frames write the score sheet, Hero's rows and the hand
// record and show Score, and a call to continue among them waits for the sheet; with the fake
// plug-in in the program folder the end of the hand goes to the plug-in first, and with its
// treasure boxes the box round comes before the sheet.
#include <QFile>
#include <QJsonArray>
#include <array>

#include "platform/text/gbk.h"
#include "testkit/client/input_client.h"
#include "testkit/plugin/fake_carvesh_folder.h"
#include "testkit/server/commands.h"
#include "testkit/server/continue_frames.h"
#include "testkit/server/restore_frames.h"
#include "testkit/server/seating_frames.h"
#include "testkit/server/settlement_frames.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/play_run.h"

namespace e2e {
namespace {

constexpr std::uint8_t kOwnSeat = 1;
constexpr std::uint8_t kDealerSeat = 4;  // RelPos 2
constexpr std::uint8_t kWinnerSeat = 8;  // RelPos 1
constexpr std::uint16_t kUnhandled = 93;
constexpr int kRoundWaitMs = 120000;  // a box round to its end, on a loaded machine
const QString kSpace = QStringLiteral(" ");
const QString kRunningPlugin = QStringLiteral("answer Initdll true\nanswer GetBaoInfo false\n");
const QStringList kAskTicker{"请点击【继续】按钮继续游戏！", "游戏将在15秒内开始"};
// By RelPos: the own player (no record), then the newcomers by place; the avatars of "w3", "m5"
// and "w10" (women's from 10 on).
const std::array<QString, 4> kSheetNames{"", "bob", "ann", "cy"};
const std::array<QString, 4> kSheetPictures{"", "12", "4", "19"};
constexpr int kNameColor = 0x80FFFF;  // light yellow: no win was shown

// Seat 8 won 300; the others paid 100, one in two's complement, two as amounts to negate.
std::vector<testkit::ServerFrame> SettleFrames() {
  return {testkit::SettleFrame({kWinnerSeat, 300}), testkit::SettleFrame({2, -100}),
          testkit::SettleFrame({kOwnSeat, 100, false}),
          testkit::SettleFrame({kDealerSeat, 100, false})};
}

// Base 10, coins in 金币; the winner's hu score 3 with 素的, the payers' 1; the text 自摸.
testkit::ScoreLine ScoreLineOf(std::uint8_t seat) {
  const bool winner = seat == kWinnerSeat;
  testkit::ScoreLine line;
  line.seat = seat;
  line.scoreMagnitude = winner ? 300 : 100;
  line.scoreNegative = !winner;
  line.baseScore = 10;
  line.huAmount = winner ? 3 : 1;
  line.items[0] = {2, static_cast<std::uint8_t>(winner ? 1 : 0)};
  line.items[1] = {14, 1};
  if (winner) line.huTerms = {0x00, 0x10, 0x00, 0x00};
  line.winText = "\xD7\xD4\xC3\xFE";
  return line;
}

std::vector<testkit::ServerFrame> ScoreFrames() {
  std::vector<testkit::ServerFrame> frames;
  for (std::uint8_t seat : {kWinnerSeat, std::uint8_t{2}, kOwnSeat, kDealerSeat})
    frames.push_back(testkit::ScoreSheetFrame(ScoreLineOf(seat)));
  return frames;
}

// The rows of list `list` as the dump counts them: cheaper than its lines for a wait to ask often.
int Rows(const QJsonObject& dump, const char* form, const char* list) {
  return ControlEntry(dump, form, list).value("rows").toInt();
}

QStringList SheetList(const QJsonObject& dump, int k) { return Lines(dump, "Score", "State", k); }

bool ScoreShown(const QJsonObject& dump) { return At(dump, {"Score", "visible"}).toBool(); }

double SessionScore(const QJsonObject& dump, int pos) {
  return At(dump, {"settlement", "sessionScore"}).toArray().at(pos).toDouble();
}

QStringList PayerList(const QStringList& markLines) {
  return QStringList{"   初始：0 金币", "   基本分： 10 金币", " -------------------  ", ""} +
         markLines +
         QStringList{
             "素的：-10金币", "========================", "", " 总分:-100金币", "", kSpace, "",
             kSpace,          "最终分:-100金币"};
}

// The eight lists by RelPos, upper 0..3 and lower 4..7.
std::array<QStringList, 8> ExpectedSheet() {
  std::array<QStringList, 8> lists;
  lists[0] = lists[3] = PayerList({kSpace, kSpace});
  lists[1] = QStringList{"   初始：0 金币",
                         "   基本分： 10 金币",
                         " -------------------  ",
                         "",
                         kSpace,
                         kSpace,
                         "素的：30金币",
                         "========================",
                         "",
                         " 总分:300金币",
                         "",
                         "自摸",
                         "",
                         kSpace,
                         "最终分:300金币"};
  lists[2] = PayerList({QStringLiteral("         庄家   "), kSpace});
  for (int pos = 0; pos <= 3; ++pos)
    lists[pos + 4] = QStringList{pos == 1 ? "最终分：300金币" : "最终分：-100金币"};
  return lists;
}

// Section [juNum:1] of the hand-record file as the writer puts it: GBK, CR LF, every value as it
// stands (the writer keeps its leading and trailing blanks; only a read trims them).
QByteArray ExpectedRecord(const std::array<QStringList, 8>& sheet) {
  QStringList lines{"[juNum:1]"};
  for (int pos = 0; pos <= 3; ++pos) {
    lines << QStringLiteral("name( %1 )=").arg(pos) + kSheetNames[pos]
          << QStringLiteral("PicIndex( %1 )=").arg(pos) + kSheetPictures[pos];
  }
  for (int k = 0; k <= 7; ++k) {
    lines << QStringLiteral("count( %1 )=%2").arg(k).arg(sheet[k].size());
    for (qsizetype j = 0; j < sheet[k].size(); ++j)
      lines << QStringLiteral("count( %1 )( %2 )=").arg(k).arg(j) + sheet[k][j];
  }
  for (int pos = 0; pos <= 3; ++pos)
    lines << QStringLiteral("count( %1 ) IDColor=%2").arg(pos).arg(kNameColor);
  for (int pos = 0; pos <= 3; ++pos) lines << QStringLiteral("count( %1 ) ForeColor=0").arg(pos);
  return text::ToGbk(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The bytes of the section `header` starts in the file at `path`, up to the next section.
QByteArray RecordSection(const QString& path, const QByteArray& header) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray content = file.readAll();
  const qsizetype start = content.indexOf(header + "\r\n");
  if (start < 0) return {};
  const qsizetype next = content.indexOf("\r\n[", start);
  return content.mid(start, next < 0 ? -1 : next + 2 - start);
}

class SettlementRun : public PlayRun {
 protected:
  // Three newcomers' records with their avatars, which bring the table window up (the last may say
  // the table has no props), the name batch with the own account at seat code 1, and the hand
  // started by the dealer at 4.
  void SeatAndStart() {
    server_.UseRollingToken(0x0200);
    std::vector<testkit::ServerFrame> frames;
    const std::pair<QByteArray, QByteArray> newcomers[] = {
        {"bob", "w3"}, {"ann", "m5"}, {"cy", "w10"}};
    for (const auto& [nickname, face] : newcomers) {
      testkit::PlayerRecord record;
      record.nickname = nickname;
      record.face = face;
      record.noProps = noPropsRecord_ && nickname == newcomers[2].first;
      frames.push_back(testkit::PlayerRecordFrame(record));
    }
    const std::pair<std::uint8_t, const char*> seats[] = {
        {kOwnSeat, "player01"}, {2, "bob02"}, {kDealerSeat, "ann01"}, {kWinnerSeat, "cy03"}};
    for (const auto& [seat, account] : seats)
      frames.push_back(testkit::SeatNameFrame(seat, account));
    SendAll(frames);
    StartHand(kDealerSeat);
  }

  // Logs in with the fake plug-in answering by `script` (after `base`), seated, the hand started.
  void StartWithThePlugin(const QString& script, const QString& base = kRunningPlugin,
                          const QString& timeScale = QStringLiteral("10")) {
    ASSERT_TRUE(plugin_.Valid());
    ASSERT_TRUE(plugin_.WriteScript(base + script));
    StartWithPlugin(plugin_.AppPath(), QStringLiteral("1"), timeScale);
    if (HasFatalFailure()) return;
    server_.SendFrame(LoginReply(1));
    ASSERT_TRUE(WaitForSession(QStringLiteral("loggedIn"), -1));
    SeatAndStart();
  }

  // The settlement with the plug-in's command 46 between the batches; the dump after the last.
  QJsonObject SettleWithPropScore() {
    std::vector<testkit::ServerFrame> frames = SettleFrames();
    frames.push_back(testkit::ServerFrame(testkit::kPropScoreCommand));
    for (const testkit::ServerFrame& frame : ScoreFrames()) frames.push_back(frame);
    return SendAll(frames);
  }

  // The dump of a frame the client only passes on, once the plug-in has logged `call`.
  QJsonObject DumpAfterCall(const QString& call) {
    EXPECT_TRUE(testkit::WaitUntil([&] { return plugin_.Calls().contains(call); }, kWaitMs))
        << plugin_.Calls().join('\n').toStdString();
    return Send(testkit::ServerFrame(kUnhandled));
  }

  testkit::FakeCarveshFolder plugin_;
  bool noPropsRecord_ = false;
};

TEST_F(SettlementRun, TheFourthScoreFrameShowsTheWholeSheetAndSavesItsRecord) {
  StartLoggedIn(QStringLiteral("20"));
  if (HasFatalFailure()) return;
  SeatAndStart();
  SendAll(SettleFrames());
  const QJsonObject dump = SendAll(ScoreFrames());

  const std::array<QStringList, 8> sheet = ExpectedSheet();
  for (int k = 0; k <= 7; ++k) EXPECT_EQ(SheetList(dump, k), sheet[k]) << k;
  for (int pos = 0; pos <= 3; ++pos) {
    EXPECT_EQ(ControlEntry(dump, "Score", "ID", pos).value("caption").toString(), kSheetNames[pos])
        << pos;
  }
  EXPECT_EQ(Lines(dump, "Hero", "Num"), QStringList{"           1"});
  EXPECT_EQ(Lines(dump, "Hero", "Grade", 1), QStringList{"      300金币"});
  EXPECT_EQ(Lines(dump, "Hero", "Grade", 0), QStringList{"     -100金币"});
  EXPECT_TRUE(ScoreShown(dump));
  EXPECT_EQ(At(dump, {"session", "settleBusy"}).toInt(-99), 0);
  EXPECT_EQ(SessionScore(dump, 1), 300);
  EXPECT_EQ(Seat(dump, 3).value("HandCoin").toInt(), -100) << "two's complement";
  EXPECT_EQ(Seat(dump, 0).value("HandCoin").toInt(), -100) << "negated";
  EXPECT_TRUE(client_.Running());
  EXPECT_EQ(RecordSection(appPath_ + QStringLiteral("/info.vn"), "[juNum:1]"),
            ExpectedRecord(sheet));
}

// The call to continue that comes between the 9s and the 17s waits for the sheet; its countdown
// then sends one ContinueReady with the session token of the last frame.
TEST_F(SettlementRun, ACallToContinueDuringTheSettlementWaitsForTheSheet) {
  StartLoggedIn(QStringLiteral("20"));
  if (HasFatalFailure()) return;
  SeatAndStart();
  SendAll(SettleFrames());
  server_.SendFrame(testkit::ContinueAskFrame(1));
  std::vector<testkit::ServerFrame> scores = ScoreFrames();
  const QJsonObject first = Send(scores.front());
  EXPECT_EQ(At(first, {"tick", "heldCommands"}).toInt(), 1);
  EXPECT_NE(TickerLines(first), kAskTicker);
  EXPECT_FALSE(At(first, {"tick", "readyCountOn"}).toBool());

  scores.erase(scores.begin());
  SendAll(scores);
  const auto token = server_.LastToken();
  const auto asked = WaitForDump([](const QJsonObject& d) { return TickerLines(d) == kAskTicker; });
  ASSERT_TRUE(asked);
  EXPECT_TRUE(ScoreShown(*asked));
  EXPECT_EQ(At(*asked, {"session", "settleBusy"}).toInt(-99), 0);
  EXPECT_EQ(At(*asked, {"tick", "heldCommands"}).toInt(), 0);
  ASSERT_TRUE(WaitForReady());
  ExpectOneReady(kOwnSeat, token);
}

TEST_F(SettlementRun, ThePluginShowsTheEndFirstThenTheSheetWithItsResults) {
  StartWithThePlugin(
      QStringLiteral("answer GetScoreInfo 1\nscore-text 1 abc00000255\nscore-coin 1 50\n"));
  if (HasFatalFailure()) return;
  const QJsonObject ended = SettleWithPropScore();
  EXPECT_TRUE(plugin_.Calls().contains("InitShowEnd"));
  EXPECT_EQ(At(ended, {"settlement", "Prop_EndState"}).toInt(-99), 1);

  const QJsonObject dump = DumpAfterCall(QStringLiteral("InitShowNext false"));
  EXPECT_TRUE(ScoreShown(dump));
  EXPECT_EQ(SheetList(dump, 1).mid(14), (QStringList{"最终分:300金币", "", "abc", ""}));
  EXPECT_EQ(SheetList(dump, 5), QStringList{"最终分：350金币"});
  EXPECT_EQ(ControlEntry(dump, "Score", "State", 1).value("ForeColor").toInt(), 255);
  EXPECT_EQ(At(dump, {"settlement", "Prop_EndState"}).toInt(-99), 2);
}

TEST_F(SettlementRun, APluginWithoutResultsGetsTheSheetAfterTenSeconds) {
  StartWithThePlugin(QStringLiteral("answer GetScoreInfo 0\nscore-text 1 abc00000255\n"));
  if (HasFatalFailure()) return;
  const QJsonObject ended = SettleWithPropScore();
  EXPECT_FALSE(ScoreShown(ended));
  EXPECT_TRUE(At(ended, {"settlement", "propResultsWait"}).toBool());

  const QJsonObject dump = DumpAfterCall(QStringLiteral("InitShowNext false"));
  EXPECT_TRUE(ScoreShown(dump));
  EXPECT_EQ(SheetList(dump, 1).mid(14), QStringList{"最终分:300金币"}) << "no prop lines";
  EXPECT_GE(plugin_.Calls().count("GetScoreInfo"), 2);
  EXPECT_FALSE(At(dump, {"settlement", "propResultsWait"}).toBool());
}

// The last player record says the table has no props: the plug-in's state -1, its polling on.
TEST_F(SettlementRun, APluginPutToMinusOneBooksTheHandOnce) {
  noPropsRecord_ = true;
  StartWithThePlugin(QString());
  if (HasFatalFailure()) return;
  SendAll(SettleFrames());
  const QJsonObject shown = SendAll(ScoreFrames());
  EXPECT_TRUE(ScoreShown(shown));
  testkit::RunEventsFor(500);
  const QJsonObject dump = Send(testkit::ServerFrame(kUnhandled));
  EXPECT_EQ(Lines(dump, "Hero", "Num"), QStringList{"           1"});
  EXPECT_EQ(SessionScore(dump, 1), 300);
  EXPECT_FALSE(plugin_.Calls().contains("InitShowEnd"));
}

// The first player to leave after a hand start resets the plug-in's seats once; every leaver is
// cleared from it.
TEST_F(SettlementRun, LeaversAfterTheHandStartResetThePluginOnce) {
  StartWithThePlugin(QString());
  if (HasFatalFailure()) return;
  const qsizetype before = plugin_.Calls().size();
  Send(testkit::ServerFrame(testkit::kUserLeaveCommand).Bytes(16, "bob02"));  // RelPos 3
  Send(testkit::ServerFrame(testkit::kUserLeaveCommand).Bytes(16, "ann01"));  // RelPos 2
  QStringList calls = plugin_.Calls().mid(before);
  calls.removeIf([](const QString& call) {
    return !call.startsWith("rec_state 2 false") && !call.startsWith("Ainit") &&
           !call.startsWith("ClearUser");
  });
  EXPECT_EQ(calls.join('\n').toStdString(),
            QStringList({"ClearUser 3", "rec_state 2 false 1", "rec_state 2 false 2",
                         "rec_state 2 false 3", "Ainit \"newvnp.xml\"", "ClearUser 2"})
                .join('\n')
                .toStdString());
}

// --- the treasure-box round ----------------------------------------------------------------------

// Boxes k at (50 + 65k, 400 + k), 60 x 40, opening at (500, 300); opened boxes 80 x 50 fly to
// (10 + 100 j, 20 + 100 j) for RelPos j; the label anchored at (512, 150); the count-up in 4 steps
// of 50 ms.
QString BoxesScript() {
  QString places = QStringLiteral("bao-places");
  for (int k = 0; k <= 14; ++k) places += QStringLiteral(" %1 %2").arg(50 + 65 * k).arg(400 + k);
  return QStringLiteral("answer Initdll true\nanswer GetBaoInfo true\n") + places +
         QStringLiteral(
             "\nbao-center 500 300\nbao-seats 10 20 110 120 210 220 310 320\nbao-label 512 150\n"
             "bao-pace 50 4\nbao-closed-size 60 40\nbao-open-size 80 50\n");
}

QJsonObject Box(const QJsonObject& dump, int k) {
  return ControlEntry(dump, "MainForm", "ImgProp", k);
}

QString PropsPhase(const QJsonObject& dump) { return At(dump, {"props", "handEnd"}).toString(); }

int Chosen(const QJsonObject& dump, int pos) {
  return At(dump, {"props", "Prop_BaoChs"}).toArray().at(pos).toInt(-9);
}

// The round's time at its own pace: each second of its countdown stands a real second in the
// dump, so that a loaded machine reads the dump of each second, and the player's click comes well
// within the round.
class BoxRoundRun : public SettlementRun {
 protected:
  void StartWithBoxes(const QString& results) {
    StartWithThePlugin(results, BoxesScript(), QStringLiteral("1"));
  }
  // The dump written when the round shows its boxes (the countdown at 5 s).
  std::optional<QJsonObject> RoundShown() const {
    return WaitForDump([](const QJsonObject& d) {
      return PropsPhase(d) == "Choosing" && At(d, {"props", "Prop_BaoSeconds"}).toInt() == 5;
    });
  }
  // The dump once the sheet is up and the round over (the label hidden again), passed-on frames
  // refreshing it. The countdown, the opening and the count-up run on the client's timers, which a
  // loaded machine stretches: the bound is a hand's.
  std::optional<QJsonObject> RoundOver() {
    std::optional<QJsonObject> found;
    testkit::WaitUntil(
        [&] {
          const QJsonObject dump = Send(testkit::ServerFrame(kUnhandled));
          const bool over = PropsPhase(dump) == "Shown" &&
                            !ControlEntry(dump, "MainForm", "LbProp", 0).value("visible").toBool();
          if (over) found = dump;
          return over;
        },
        kRoundWaitMs);
    return found;
  }
  // Index of the first plug-in call `call`, -1 when it was not made.
  qsizetype CallAt(const QString& call) const { return plugin_.Calls().indexOf(call); }
  void ExpectOneSheet(const QJsonObject& dump) const {
    EXPECT_TRUE(ScoreShown(dump));
    EXPECT_EQ(Lines(dump, "Hero", "Num"), QStringList{"           1"});
    EXPECT_EQ(plugin_.Calls().count("InitShowNext false"), 1);
    EXPECT_TRUE(client_.Running());
  }
};

TEST_F(BoxRoundRun, TheOwnRoundOpensABoxCountsUpThenShowsTheSheetBeforeTheHeldCall) {
  StartWithBoxes(QStringLiteral("score-box 0 宝箱:铜钥匙\nscore-coin 0 20\nscore-name 0 我\n"));
  if (HasFatalFailure()) return;
  std::vector<testkit::ServerFrame> frames = SettleFrames();
  frames.push_back(testkit::ServerFrame(testkit::kPropScoreCommand));
  frames.push_back(testkit::ContinueAskFrame(1));
  for (const testkit::ServerFrame& frame : ScoreFrames()) frames.push_back(frame);
  SendAll(frames);
  const auto shown = RoundShown();
  ASSERT_TRUE(shown);
  for (int k = 0; k <= 4; ++k) {
    const QJsonObject box = Box(*shown, k);
    EXPECT_TRUE(box.value("visible").toBool()) << k;
    EXPECT_TRUE(box.value("enabled").toBool()) << k;
    EXPECT_EQ(box.value("left").toDouble(), 50 + 65 * k) << k;
    EXPECT_EQ(box.value("top").toDouble(), 400 + k) << k;
    EXPECT_EQ(box.value("width").toDouble(), 60) << k;
  }
  EXPECT_FALSE(Box(*shown, 5).value("visible").toBool());
  const QJsonObject label = ControlEntry(*shown, "MainForm", "LbProp", 0);
  EXPECT_EQ(label.value("caption").toString(), QStringLiteral("请选择一个宝箱打开\n5"));
  EXPECT_EQ(label.value("width").toDouble(), 252);
  EXPECT_EQ(label.value("left").toDouble(), 512 - 126);
  EXPECT_EQ(At(*shown, {"tick", "heldCommands"}).toInt(), 1) << "the call to continue waits";
  const auto opened = WaitForDump([](const QJsonObject& d) { return PropsPhase(d) == "Opening"; });
  ASSERT_TRUE(opened);
  EXPECT_EQ(At(*opened, {"props", "Prop_BaoSeconds"}).toInt(), 0) << "opened for the player at 0 s";

  const auto over = RoundOver();
  ASSERT_TRUE(over);
  ExpectOneSheet(*over);
  const int chosen = Chosen(*over, 0);
  ASSERT_GE(chosen, 0);
  ASSERT_LE(chosen, 4);
  EXPECT_EQ(Box(*over, chosen).value("left").toDouble(), 10);
  EXPECT_EQ(Box(*over, chosen).value("top").toDouble(), 20);
  EXPECT_EQ(Box(*over, chosen).value("width").toDouble(), 80) << "opened";
  EXPECT_GE(CallAt("ShowGif 1 true"), 0);
  EXPECT_GT(CallAt("ShowGif 1 false"), CallAt("ShowGif 1 true"));
  EXPECT_GT(CallAt("InitShowNext false"), CallAt("ShowGif 1 false"));
  EXPECT_TRUE(ControlEntry(*over, "Talk", "Text1", 0)
                  .value("lines")
                  .toArray()
                  .contains(QStringLiteral(" 我20金币")));
  const auto asked = WaitForDump([](const QJsonObject& d) { return TickerLines(d) == kAskTicker; });
  ASSERT_TRUE(asked) << "the held call follows the sheet";
  EXPECT_TRUE(ScoreShown(*asked));
}

TEST_F(BoxRoundRun, TheBoxThePlayerClicksIsOpened) {
  inputPath_ = dir_.filePath(QStringLiteral("input"));
  StartWithBoxes(QStringLiteral("score-box 0 宝箱\nscore-coin 0 9\n"));
  if (HasFatalFailure()) return;
  SettleWithPropScore();
  ASSERT_TRUE(RoundShown());
  ASSERT_EQ(testkit::SendInput(inputPath_, "press ImgProp 2 1\n"), QByteArray("ok\n"));
  ASSERT_EQ(testkit::SendInput(inputPath_, "press ImgProp 3 1\n"), QByteArray("ok\n"));
  const auto over = RoundOver();
  ASSERT_TRUE(over);
  ExpectOneSheet(*over);
  EXPECT_EQ(Chosen(*over, 0), 2);
  EXPECT_EQ(Box(*over, 2).value("left").toDouble(), 10) << "at the own seat";
  EXPECT_EQ(plugin_.Calls().count("ShowGif 1 true"), 1) << "the second click opened nothing";
}

// {results, the group of each seat's boxes}: the others' boxes are disabled, chosen at random
// within their group, opened at 2 s and flown to their seats.
struct OthersCase {
  const char* name;
  const char* results;
  std::vector<int> seats;
};

class OthersRoundRun : public BoxRoundRun, public ::testing::WithParamInterface<OthersCase> {};

TEST_P(OthersRoundRun, TheOthersBoxesOpenAtTwoSecondsAndFlyToTheirSeats) {
  StartWithBoxes(QString::fromUtf8(GetParam().results));
  if (HasFatalFailure()) return;
  SettleWithPropScore();
  const auto shown = RoundShown();
  ASSERT_TRUE(shown);
  const std::vector<int>& seats = GetParam().seats;
  EXPECT_EQ(ControlEntry(*shown, "MainForm", "LbProp", 0).value("caption").toString(),
            QStringLiteral("请等待其他玩家打开宝箱\n5"));
  for (int k = 0; k < 5 * static_cast<int>(seats.size()); ++k) {
    EXPECT_TRUE(Box(*shown, k).value("visible").toBool()) << k;
    EXPECT_FALSE(Box(*shown, k).value("enabled").toBool()) << k;
  }
  const auto opened = WaitForDump([](const QJsonObject& d) { return PropsPhase(d) == "Opening"; });
  ASSERT_TRUE(opened);
  EXPECT_EQ(At(*opened, {"props", "Prop_BaoSeconds"}).toInt(), 2);

  const auto over = RoundOver();
  ASSERT_TRUE(over);
  ExpectOneSheet(*over);
  for (std::size_t group = 0; group < seats.size(); ++group) {
    const int seat = seats[group];
    const int chosen = Chosen(*over, seat);
    EXPECT_GE(chosen, 5 * static_cast<int>(group)) << seat;
    EXPECT_LE(chosen, 5 * static_cast<int>(group) + 4) << seat;
    EXPECT_EQ(Box(*over, chosen).value("left").toDouble(), 10 + 100 * seat) << seat;
    EXPECT_EQ(Box(*over, chosen).value("top").toDouble(), 20 + 100 * seat) << seat;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Seats, OthersRoundRun,
    ::testing::Values(OthersCase{"TheRightSeat", "score-box 3 宝箱\n", {3}},
                      OthersCase{"TwoSeats", "score-name 1 bob\nscore-box 2 宝箱\n", {1, 2}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(BoxRoundRun, AResultsFrameAfterTheLastScoreFrameShowsTheSheetAtOnce) {
  StartWithBoxes(QStringLiteral("score-box 0 宝箱\n"));
  if (HasFatalFailure()) return;
  std::vector<testkit::ServerFrame> frames = SettleFrames();
  for (const testkit::ServerFrame& frame : ScoreFrames()) frames.push_back(frame);
  frames.push_back(testkit::ServerFrame(testkit::kPropScoreCommand));
  SendAll(frames);
  const QJsonObject dump = DumpAfterCall(QStringLiteral("InitShowNext false"));
  ExpectOneSheet(dump);
  EXPECT_EQ(plugin_.Calls().count("GetScoreInfo"), 0);
  EXPECT_EQ(plugin_.Calls().filter("ShowGif").size(), 0);
  EXPECT_EQ(At(dump, {"props", "Prop_ScoreReady"}).toInt(), -1) << "kept until the hand start";
  StartHand(kDealerSeat);
  const QJsonObject started = Send(testkit::ServerFrame(kUnhandled));
  EXPECT_EQ(At(started, {"props", "Prop_ScoreReady"}).toInt(), 0)
      << "a late results frame does not serve the next hand";
}

// Each road ends in one sheet without a hang.
struct RoadCase {
  const char* name;
  const char* results;
};

class BoxRoadRun : public BoxRoundRun, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(BoxRoadRun, EndsInOneSheet) {
  StartWithBoxes(QString::fromUtf8(GetParam().results));
  if (HasFatalFailure()) return;
  SettleWithPropScore();
  const auto over = RoundOver();
  ASSERT_TRUE(over);
  ExpectOneSheet(*over);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, BoxRoadRun,
    ::testing::Values(RoadCase{"NoPace", "bao-pace 0 0\nscore-box 3 宝箱\nscore-coin 3 5\n"},
                      RoadCase{"OwnNameOnly", "score-name 0 我\n"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(BoxRoundRun, PropsSwitchedOffDuringTheWaitShowTheSheetOnce) {
  StartWithBoxes(QStringLiteral("answer GetScoreInfo 0\n"));
  if (HasFatalFailure()) return;
  SettleWithPropScore();
  ASSERT_TRUE(
      testkit::WaitUntil([&] { return plugin_.Calls().contains("GetScoreInfo"); }, kWaitMs));
  testkit::PlayerRecord record;
  record.seat = 2;  // bob's record again, now saying the table has no props
  record.nickname = "bob";
  record.account = "bob02";
  record.noProps = true;
  Send(testkit::PlayerRecordFrame(record));
  const auto over = RoundOver();
  ASSERT_TRUE(over);
  const QJsonObject& dump = *over;
  EXPECT_TRUE(ScoreShown(dump));
  EXPECT_EQ(Lines(dump, "Hero", "Num"), QStringList{"           1"});
  EXPECT_EQ(plugin_.Calls().filter("InitExit"), QStringList{"InitExit 0"});
  EXPECT_EQ(At(dump, {"seating", "Prop_GameDllState"}).toInt(), -1);
}

TEST_F(BoxRoundRun, AGameOverDuringTheRoundStopsThePluginOnceAfterTheSheet) {
  StartWithBoxes(QStringLiteral("score-box 0 宝箱\n"));
  if (HasFatalFailure()) return;
  SettleWithPropScore();
  ASSERT_TRUE(RoundShown());
  server_.SendFrame(testkit::ContinueNoCoinsFrame(kWinnerSeat | kDealerSeat | 2));
  ASSERT_TRUE(testkit::WaitUntil([&] { return CallAt("InitExit 0") >= 0; }, kWaitMs));
  EXPECT_GT(CallAt("InitExit 0"), CallAt("InitShowNext false")) << "after the sheet";
  EXPECT_EQ(plugin_.Calls().count("InitExit 0"), 1);
  EXPECT_EQ(plugin_.Calls().count("InitShowNext false"), 1);
}

// --- the hold behind a settlement ----------------------------------------------------------------

constexpr int kChatLines = 1000;
constexpr int kLinesPerCoin = 10;
constexpr int kHoldBound = 4096;
constexpr int kFloodWaitMs = 600000;  // a state dump after each of 1100 frames, on two loaded cores

QString ChatText(int k) { return QStringLiteral("line %1").arg(k, 4, 10, QLatin1Char('0')); }

// A line of the server's own (seat 0) to the whole table.
testkit::ServerFrame ServerChatFrame(int k) {
  return testkit::ServerFrame(testkit::kChatCommand).Bytes(16, ChatText(k).toLatin1());
}

const QByteArray kWinnerAccount = "cy03";

// One coin more for the winner's account.
testkit::ServerFrame CoinForTheWinner() {
  return testkit::ServerFrame(testkit::kUserCoinsCommand).Byte(17, 1).Bytes(25, kWinnerAccount);
}

QString WinnerCoins(const QJsonObject& dump) {
  return At(dump, {"sessionView", "Cash"}).toArray().at(1).toString();
}

class SettlementHoldRun : public SettlementRun {
 protected:
  // Seated, the hand started and its first 9 dispatched, then another seat's call to continue.
  void HoldACall() {
    StartLoggedIn(QStringLiteral("20"));
    if (HasFatalFailure()) return;
    SeatAndStart();
    testkit::PlayerRecord winner;  // the winner's record again, with the account
    winner.seat = kWinnerSeat;
    winner.nickname = "cy";
    winner.face = "w10";
    winner.account = kWinnerAccount;
    Send(testkit::PlayerRecordFrame(winner));
    Send(SettleFrames().front());
    server_.SendFrame(testkit::ContinueAskFrame(1).Seat(2));
  }
  void SendTheRestOfTheSettlement() {
    const std::vector<testkit::ServerFrame> settle = SettleFrames();
    for (auto frame = settle.begin() + 1; frame != settle.end(); ++frame) server_.SendFrame(*frame);
    for (const testkit::ServerFrame& frame : ScoreFrames()) server_.SendFrame(frame);
  }
};

// A thousand chat lines (and a coin frame after every tenth) behind the held call, far more than
// the receive ring holds: the settlement still reads its frames and shows the sheet, then every
// held frame follows in arrival order.
TEST_F(SettlementHoldRun, FramesBehindAHeldCallWaitForTheSheetThenAllFollowInOrder) {
  HoldACall();
  if (HasFatalFailure()) return;
  QStringList expectedRows;
  for (int k = 1; k <= kChatLines; ++k) {
    server_.SendFrame(ServerChatFrame(k));
    if (k % kLinesPerCoin == 0) server_.SendFrame(CoinForTheWinner());
    expectedRows << QStringLiteral(" ") + ChatText(k);
  }
  SendTheRestOfTheSettlement();

  const auto firstLine =
      WaitForDump([](const QJsonObject& d) { return Rows(d, "Talk", "Text1") > 0; }, kFloodWaitMs);
  ASSERT_TRUE(firstLine) << "the held frames never came";
  EXPECT_TRUE(ScoreShown(*firstLine)) << "the sheet comes before the held frames";
  EXPECT_EQ(Lines(*firstLine, "Hero", "Num"), QStringList{"           1"});

  const auto all = WaitForDump(
      [](const QJsonObject& d) { return Rows(d, "Talk", "Text1") >= kChatLines; }, kFloodWaitMs);
  if (!all) {
    const auto last = WaitForDump([](const QJsonObject&) { return true; }, 0);
    FAIL() << "rows " << (last ? Lines(*last, "Talk", "Text1").size() : -1);
  }
  EXPECT_EQ(Lines(*all, "Talk", "Text1"), expectedRows);
  EXPECT_EQ(TickerLines(*all), (QStringList{ChatText(kChatLines - 1), ChatText(kChatLines)}));
  const auto drained = WaitForDump([](const QJsonObject& d) {
    return At(d, {"tick", "heldCommands"}).toInt() == 0;
  });
  ASSERT_TRUE(drained);
  // The first coin frame comes after the tenth line: one coin each from the sheet's amount on.
  const int sheetCoins = WinnerCoins(*firstLine).chopped(2).toInt();
  EXPECT_EQ(WinnerCoins(*drained),
            QStringLiteral("%1金币").arg(sheetCoins + kChatLines / kLinesPerCoin));
  EXPECT_TRUE(client_.Running());
}

// The held call and 4096 lines behind it, one frame more than the hold's bound: the link counts as
// lost, nothing of it is dispatched, and the client reconnects and takes the table restore.
TEST_F(SettlementHoldRun, PastItsBoundTheHoldGivesTheLinkUpAndTheTableIsRestored) {
  HoldACall();
  if (HasFatalFailure()) return;
  for (int k = 1; k <= kHoldBound; ++k) server_.SendFrame(ServerChatFrame(k));
  SendTheRestOfTheSettlement();

  const auto reconnect = server_.WaitForCommand(testkit::kReconnectCommand, kFloodWaitMs);
  ASSERT_TRUE(reconnect) << "no reconnect";
  EXPECT_EQ(reconnect->connection, 2);
  const QJsonObject restored = SendAll({
      testkit::ServerFrame(testkit::kReconnectReplyCommand).Word(3, 1),
      testkit::RestoreHeadFrame(kDealerSeat, 0x47, 0x45),
      testkit::RestoreSeatFrame(
          {.seat = kOwnSeat, .concealed = std::vector<std::uint8_t>(13, 0x11)}),
      testkit::RestoreSeatFrame({.seat = 2, .concealed = std::vector<std::uint8_t>(13, 0x12)}),
      testkit::RestoreSeatFrame(
          {.seat = kDealerSeat, .concealed = std::vector<std::uint8_t>(14, 0x13)}),
      testkit::RestoreSeatFrame(
          {.seat = kWinnerSeat, .concealed = std::vector<std::uint8_t>(13, 0x14)}),
  });
  ASSERT_FALSE(restored.isEmpty());
  EXPECT_EQ(At(restored, {"session", "inHand"}).toInt(), -1) << "the hand restored";
  EXPECT_EQ(At(restored, {"session", "settleBusy"}).toInt(-99), 0);
  EXPECT_EQ(At(restored, {"tick", "heldCommands"}).toInt(-1), 0);
  EXPECT_TRUE(Lines(restored, "Talk", "Text1").isEmpty()) << "nothing of the lost link dispatched";
  EXPECT_TRUE(client_.Running());
}

}  // namespace
}  // namespace e2e
