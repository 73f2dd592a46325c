// The whole program losing its link in every state in which it waits for the server or holds
// frames, against the fake server: a settlement after one, two or three of its coin frames, between
// the coin and the score frames, with a held call to continue and with a held leave, the plug-in's
// box round and its wait for its results, the dealer-raise round, a claim offered, the chi and the
// kong chooser with their countdown, the own turn with its countdown, the ready wait, the
// seat-change screen. Each hand begins as in real play, with a call to continue answered by Ready:
// a click on 继续 in the rows that lose the link by a close, the ready countdown in those that cut
// it 100 bytes into a frame. The close rows also click what the state offers while the link is
// down. Each state is followed by the table restore, by the next hand, by a call to continue before
// it, or by 21 refused attempts and the give-up. Every row: the state was up when the link went,
// the new link's frames are all dispatched, nothing stays held or queued, nothing of the lost hand
// is left open or sent on any link, and the table is what the new link says; the new link's hand is
// played to its sheet, which comes with its fourth score frame, at once, booked once.
#include <QJsonArray>
#include <QStringList>
#include <ostream>
#include <set>
#include <vector>

#include "testkit/plugin/fake_carvesh_folder.h"
#include "testkit/server/commands.h"
#include "testkit/server/continue_frames.h"
#include "testkit/server/dealer_raise_frames.h"
#include "testkit/server/hand_start_frames.h"
#include "testkit/server/play_frames.h"
#include "testkit/server/restore_frames.h"
#include "testkit/server/settlement_frames.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/play_run.h"

namespace e2e {
namespace {

using Codes = std::vector<std::uint8_t>;
constexpr std::uint8_t kLongTurn = 15;  // login byte 11: a turn time of 30 s, a chooser's 15 s
constexpr std::uint8_t kAnswerSeconds = 60;
// The give-up's 66 s at least this much faster: the box round, which runs on while reconnecting,
// needs no slow time then.
constexpr int kGiveUpScale = 10;
// Dealt in this order; with 南 drawn the hand holds 13 tiles, 五筒's chi takes three shapes.
constexpr std::array<std::uint8_t, 12> kDealt{0x82, 0x82, 0x82, 0x45, 0x45, 0x45,
                                              0x23, 0x24, 0x26, 0x27, 0x28, 0x11};
// Two concealed kongs once 东 and 南 are drawn: the kong chooser offers both.
constexpr std::array<std::uint8_t, 12> kTwoKongs{0x82, 0x82, 0x82, 0x82, 0x45, 0x45,
                                                 0x45, 0x45, 0x23, 0x24, 0x26, 0x27};
const QString kGiveUpText = QStringLiteral("网络已断开,请退出大厅重新登陆游戏");

// Close rows: Ready clicked, and the state's click made while the link is down. Cut rows: the
// ready countdown answers, and nothing is clicked.
enum class Loss { Close, CutMidFrame };
// The new link restores the hand, deals the next one, calls to continue first, or never comes.
enum class Road { Restore, NextHand, CallAgain, GiveUp };

class LinkLossRun;

struct StateCase {
  const char* name;
  int timeScale;  // slow enough for the state's own countdown to outlast the loss
  void (LinkLossRun::*reach)();
  // Of the dump written once the client reconnects (or tries to): the state is still up.
  bool (*upAtLoss)(const QJsonObject&);
  bool halfSettlement;  // no sheet may come of it
  bool reseat;          // the state voided the seats: the new link seats the table first
  // The clicks the state offers, made while the link is down (none: nullptr).
  QStringList (*clicks)(const QJsonObject& before);
  const char* pluginScript;  // the plug-in runs with this script (none: nullptr)
};

struct Row {
  const StateCase* state;
  Loss loss;
  Road road;
};

std::string RowName(const Row& row) {
  const char* losses[] = {"Close", "CutMidFrame"};
  const char* roads[] = {"Restore", "NextHand", "CallAgain", "GiveUp"};
  return std::string(row.state->name) + "_" + losses[static_cast<int>(row.loss)] + "_" +
         roads[static_cast<int>(row.road)];
}

void PrintTo(const Row& row, std::ostream* out) { *out << RowName(row); }

int Session(const QJsonObject& dump, const char* name) {
  return At(dump, {"session", name}).toInt(-99);
}
int Held(const QJsonObject& dump) { return At(dump, {"tick", "heldCommands"}).toInt(-1); }
bool TickFlag(const QJsonObject& dump, const char* name) {
  return At(dump, {"tick", name}).toBool();
}
bool Shown(const QJsonObject& dump, const char* name, int index = 0) {
  return MainControl(dump, name, index).value("visible").toBool();
}
QString HandEnd(const QJsonObject& dump) { return At(dump, {"props", "handEnd"}).toString(); }
bool SheetShown(const QJsonObject& dump) { return At(dump, {"Score", "visible"}).toBool(); }
int HeroRows(const QJsonObject& dump) { return Lines(dump, "Hero", "Num").size(); }
double SessionScore(const QJsonObject& dump, int pos) {
  return At(dump, {"settlement", "sessionScore"}).toArray().at(pos).toDouble();
}

bool Settling(const QJsonObject& d) { return Session(d, "settleBusy") == -1 && Held(d) == 0; }
bool HoldingOne(const QJsonObject& d) { return Session(d, "settleBusy") == -1 && Held(d) == 1; }
// The plug-in's phases run on while reconnecting.
bool AnyPhase(const QJsonObject&) { return true; }
bool OfferOpen(const QJsonObject& d) {
  return Session(d, "zhuangOffer") == 1 && Shown(d, "operZ", 0);
}
bool ClaimOffered(const QJsonObject& d) {
  return Shown(d, "Operation", 1) && TickFlag(d, "turnCountOn");
}
bool ChiChooserUp(const QJsonObject& d) { return Shown(d, "Chi", 0) && TickFlag(d, "turnCountOn"); }
bool KongChooserUp(const QJsonObject& d) {
  return Shown(d, "Gang", 0) && TickFlag(d, "turnCountOn");
}
bool OwnTurn(const QJsonObject& d) {
  return TickFlag(d, "turnCountOn") && HandValue(d, "mayDiscard") == -1;
}
bool ReadyWait(const QJsonObject& d) { return TickFlag(d, "readyCountOn"); }
bool SeatChangeUp(const QJsonObject& d) { return Shown(d, "LblShuffle"); }

QStringList ClickDealerRaise(const QJsonObject&) { return {QStringLiteral("press operZ 0 1")}; }
QStringList ClickPeng(const QJsonObject&) { return {QStringLiteral("press Operation 1 1")}; }
QStringList ClickChi(const QJsonObject&) { return {QStringLiteral("press Chi 1 1")}; }
QStringList ClickGang(const QJsonObject&) { return {QStringLiteral("press Gang 1 1")}; }
QStringList ClickReady(const QJsonObject&) { return {QStringLiteral("press AnNiu 2 1")}; }
// A tile raised, then the raised tile discarded.
QStringList ClickDiscard(const QJsonObject& before) {
  return {QStringLiteral("press MJ_Image %1 1").arg(SlotImage(before, 0, 4 + 3)),
          QStringLiteral("press MJ_Image %1 1").arg(SlotImage(before, 0, 4))};
}

// Boxes k at (50 + 65k, 400), the own seat's box round; every seat's result a box.
const char* const kBoxRoundScript =
    "answer Initdll true\nanswer GetBaoInfo true\nbao-places 50 400 115 400 180 400 245 400 310 "
    "400 375 400 440 400 505 400 570 400 635 400 700 400 765 400 830 400 895 400 960 400\n"
    "bao-center 500 300\nbao-seats 10 20 110 120 210 220 310 320\nbao-label 512 150\n"
    "bao-pace 50 4\nbao-closed-size 60 40\nbao-open-size 80 50\nscore-box 0 宝箱\n";
// The plug-in never hands its results in: the sheet waits for them until the bound.
const char* const kResultsAwaitedScript = "answer Initdll true\nanswer GetScoreInfo 0\n";

std::vector<testkit::ServerFrame> SettleFrames() {
  return {testkit::SettleFrame({kRight, 300}), testkit::SettleFrame({kLeft, -100}),
          testkit::SettleFrame({kOwn, -100}), testkit::SettleFrame({kOpposite, -100})};
}

// The score frames in seat order right, left, own, opposite; the right seat wins 300, the others
// pay 100 each.
std::vector<testkit::ServerFrame> ScoreFrames() {
  std::vector<testkit::ServerFrame> frames;
  for (std::uint8_t seat : {kRight, kLeft, kOwn, kOpposite}) {
    testkit::ScoreLine line;
    line.seat = seat;
    line.baseScore = 10;
    line.scoreMagnitude = seat == kRight ? 300 : 100;
    line.scoreNegative = seat != kRight;
    frames.push_back(testkit::ScoreSheetFrame(line));
  }
  return frames;
}
// The hand scores of ScoreFrames by RelPos (own, left, opposite, right).
constexpr std::array<double, 4> kHandScores{-100, -100, -100, 300};

std::vector<testkit::ServerFrame> Joined(std::vector<testkit::ServerFrame> first,
                                         const std::vector<testkit::ServerFrame>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

class LinkLossRun : public PlayRun, public ::testing::WithParamInterface<Row> {
 protected:
  const StateCase& State() const { return *GetParam().state; }
  int TimeScale() const {
    return GetParam().road == Road::GiveUp ? std::max(State().timeScale, kGiveUpScale)
                                           : State().timeScale;
  }
  bool Clicking() const { return GetParam().loss == Loss::Close; }

  // Logged in with the long turn time at the row's time scale, seated at code 4 with every seat's
  // record (which starts the plug-in where it is in the program folder).
  void SitDown() {
    const QString scale = QString::number(TimeScale());
    inputPath_ = dir_.filePath(QStringLiteral("input"));
    const testkit::ServerFrame login = LoginReply(1, 0, 0, kLongTurn);
    if (State().pluginScript != nullptr) {
      SeatWithPlugin(plugin_, QString::fromUtf8(State().pluginScript), login, scale);
    } else {
      StartClient(GoodLine(server_.Port()), scale);
      ASSERT_TRUE(WaitForLogin());
      server_.SendFrame(login);
      ASSERT_TRUE(WaitForSession(QStringLiteral("loggedIn"), -1));
      server_.UseRollingToken(0x0200);
      SendNames();
    }
    if (HasFatalFailure()) return;
    SendVoiceRecords();
  }

  // The call to continue answered by Ready, as the row answers it: a click on 继续, or the ready
  // countdown; the dump once the table is reset and the ContinueReady is out.
  QJsonObject AnswerTheCall(std::uint8_t shuffle = 0) {
    const std::size_t readies = ReadyFrames().size();
    Send(testkit::ContinueAskFrame(shuffle));
    if (Clicking()) EXPECT_TRUE(Input(QStringLiteral("press AnNiu 2 1")));
    EXPECT_TRUE(testkit::WaitUntil([&] { return ReadyFrames().size() > readies; }, kWaitMs))
        << "Ready answered the call";
    return SendUntil([](const QJsonObject& d) {
      return Session(d, "tableCleared") == -1 && !TickFlag(d, "readyCountOn");
    });
  }
  // A hand begun as in real play: the call to continue, Ready, the dealer, the hand start.
  void BeginHand() {
    AnswerTheCall();
    Send(testkit::ContinueDealerFrame(kOwn));
    StartHand();
  }
  // The hand begun and dealt `tiles`, then `drawn` drawn.
  void Dealt(const std::array<std::uint8_t, 12>& tiles = kDealt,
             std::initializer_list<std::uint8_t> drawn = {0x12}) {
    BeginHand();
    Send(testkit::DealFrame(tiles));
    for (std::uint8_t tile : drawn) before_ = Send(testkit::DrawFrame(kOwn, tile));
  }
  void Settled(std::size_t coinFrames) {
    Dealt();
    const std::vector<testkit::ServerFrame> settle = SettleFrames();
    before_ = SendAll(std::vector<testkit::ServerFrame>(
        settle.begin(), settle.begin() + static_cast<long>(coinFrames)));
  }
  // The first coin frame, `held`, then a coin frame that passes it.
  void Holding(const testkit::ServerFrame& held) {
    Dealt();
    const std::vector<testkit::ServerFrame> settle = SettleFrames();
    before_ = SendAll({settle[0], held, settle[1]});
  }
  // The settlement with the plug-in's command 46 before the score frames, up to `phase`.
  void HandedToThePlugin(const char* phase) {
    Dealt();
    SendAll(Joined(SettleFrames(),
                   Joined({testkit::ServerFrame(testkit::kPropScoreCommand)}, ScoreFrames())));
    before_ = WaitForDump([phase](const QJsonObject& d) {
                return HandEnd(d) == phase;
              }).value_or(QJsonObject());
  }

  // The states, as the rows name them.
 public:
  void AfterOne() { Settled(1); }
  void AfterTwo() { Settled(2); }
  void AfterThree() { Settled(3); }
  void BeforeScores() { Settled(4); }
  void HeldCall() { Holding(testkit::ContinueAskFrame(1).Seat(kLeft)); }
  void HeldLeave() { Holding(testkit::ServerFrame(testkit::kUserLeaveCommand).Bytes(16, "bob02")); }
  void BoxRound() { HandedToThePlugin("Choosing"); }
  void ResultsAwaited() { HandedToThePlugin("HandedOver"); }
  void DealerRaise() {
    BeginHand();
    before_ = Send(testkit::LaZhuangAskFrame(kOwn));
  }
  // 八条 discarded by the left seat, its peng offered.
  void ClaimOffer() {
    Dealt();
    Send(testkit::DiscardFrame(kLeft, 0x82));
    before_ = Send(testkit::OfferFrame(kOwn, testkit::kPass + 8, kAnswerSeconds));
  }
  void ChiChooser() {
    Dealt();
    Send(testkit::DiscardFrame(kLeft, 0x25));
    Send(testkit::OfferFrame(kOwn, testkit::kPass + 4, kAnswerSeconds));
    ASSERT_TRUE(Input(QStringLiteral("press Operation 0 1")));
    before_ = WaitForDump(ChiChooserUp).value_or(QJsonObject());
  }
  void KongChooser() {
    Dealt(kTwoKongs, {0x11, 0x12});
    Send(testkit::OfferFrame(kOwn, testkit::kPass + 32, kAnswerSeconds));
    ASSERT_TRUE(Input(QStringLiteral("press Operation 2 1")));
    before_ = WaitForDump(KongChooserUp).value_or(QJsonObject());
  }
  void AtOwnTurn() {
    Dealt();
    Send(testkit::DrawFrame(kOwn, 0x13));
    before_ = Send(testkit::OfferFrame(kOwn, testkit::kPass, kAnswerSeconds));
  }
  // A hand played to its sheet, then the next call to continue with its ready countdown running.
  void InTheReadyWait() {
    Dealt();
    SendAll(Joined(SettleFrames(), ScoreFrames()));
    before_ = Send(testkit::ContinueAskFrame(0));
  }
  // A hand played to its sheet, then the call to continue with the seats to change; Ready opens
  // the seat-change screen.
  void SeatChange() {
    Dealt();
    SendAll(Joined(SettleFrames(), ScoreFrames()));
    AnswerTheCall(1);
    before_ = SendUntil(
        [](const QJsonObject& d) { return SeatChangeUp(d) && !TickFlag(d, "readyCountOn"); });
  }

 protected:
  // The link closed, or cut 100 bytes into a draw; for the give-up the port refuses first.
  void LoseTheLink() {
    if (GetParam().road == Road::GiveUp) server_.RefuseConnectionsFor(10 * 60 * 1000);
    if (GetParam().loss == Loss::Close) {
      server_.CutAfter(0);
    } else {
      server_.CutAfter(100);
      server_.SendFrame(testkit::DrawFrame(kRight));
    }
  }
  // The state's clicks while the link is down, each taken by the client.
  void ClickWhileDown() {
    if (!Clicking() || State().clicks == nullptr) return;
    for (const QString& line : State().clicks(before_))
      EXPECT_TRUE(Input(line)) << line.toStdString();
  }

  // The reply 29 on the new link, the seats' names and records again where the state voided the
  // seats, then the road's frames; the dump once the last is dispatched.
  QJsonObject Reconnected(const std::vector<testkit::ServerFrame>& frames) {
    EXPECT_TRUE(server_.WaitForCommand(testkit::kReconnectCommand, kWaitMs));
    framesAtReply_ = server_.Frames().size();
    server_.SendFrame(testkit::ServerFrame(testkit::kReconnectReplyCommand).Word(3, 1));
    if (State().reseat) {
      SendNames();
      SendVoiceRecords();
    }
    return SendAll(frames);
  }
  QJsonObject Restored() {
    return Reconnected({
        testkit::RestoreHeadFrame(kOwn, 0x47, 0x45),
        testkit::RestoreSeatFrame({.seat = kOwn, .headCount = 53, .concealed = Codes(13, 0x11)}),
        testkit::RestoreSeatFrame({.seat = kRight, .concealed = Codes(13, 0x12)}),
        testkit::RestoreSeatFrame({.seat = kOpposite, .concealed = Codes(13, 0x13)}),
        testkit::RestoreSeatFrame({.seat = kLeft, .concealed = Codes(14, 0x14)}),
        testkit::DrawFrame(kRight),
    });
  }
  static std::vector<testkit::ServerFrame> NextHandFrames() {
    return {testkit::ContinueDealerFrame(kOwn), testkit::HandStartFrame(kOwn, {1, 1, 1, 1}),
            testkit::WildTileFrame(3, 4, 0x46, 0x45), testkit::DealFrame(kOwnTiles)};
  }
  QJsonObject NextHand() { return Reconnected(NextHandFrames()); }
  std::optional<QJsonObject> GaveUp() {
    return WaitForDump(
        [](const QJsonObject& d) {
          return At(d, {"frmOtherExit", "visible"}).toBool() &&
                 ControlEntry(d, "frmOtherExit", "Label1")["caption"].toString() == kGiveUpText;
        },
        2 * kWaitMs);
  }

  // What the new link does not describe: nothing held, queued or half done, no question of the
  // lost hand open, and no answer to one sent on any link since the loss.
  void ExpectNothingOfTheLostLink(const QJsonObject& dump) const {
    EXPECT_EQ(Held(dump), 0);
    EXPECT_EQ(Session(dump, "settleBusy"), 0);
    EXPECT_TRUE(HandEnd(dump) == "Idle" || HandEnd(dump) == "Shown") << HandEnd(dump).toStdString();
    EXPECT_FALSE(TickFlag(dump, "turnCountOn"));
    EXPECT_FALSE(TickFlag(dump, "readyCountOn"));
    EXPECT_EQ(Session(dump, "zhuangOffer"), 0);
    for (int k = 0; k <= 2; ++k) EXPECT_FALSE(Shown(dump, "operZ", k)) << k;
    for (int k = 0; k <= 4; ++k) EXPECT_FALSE(Shown(dump, "Operation", k)) << k;
    for (int k = 0; k <= 4; ++k) EXPECT_FALSE(Shown(dump, "Gang", k)) << k;
    for (int k = 0; k <= 5; ++k) EXPECT_FALSE(Shown(dump, "Chi", k)) << k;
    for (int k = 0; k <= 4; ++k) EXPECT_FALSE(Shown(dump, "ImgProp", k)) << k;
    // The give-up leaves the table as a leave without its frame does: a seat-change screen up.
    EXPECT_TRUE(GetParam().road == Road::GiveUp || !Shown(dump, "LblShuffle"));
    if (State().halfSettlement) {
      EXPECT_FALSE(SheetShown(dump)) << "no sheet of a half settlement";
      EXPECT_EQ(HeroRows(dump), 0);
    }
    for (std::uint16_t answer : {testkit::kOperateCommand, testkit::kDiscardCommand,
                                 testkit::kLaZhuangCommand, testkit::kContinueCommand}) {
      for (const testkit::ReceivedFrame& f : FramesOf(answer, framesAtLoss_))
        ADD_FAILURE() << "command " << answer << " sent on link " << f.connection
                      << " after the loss";
    }
    EXPECT_TRUE(client_.Running());
  }

  // The new link's deal: the own hand holds exactly the dealt tiles, each on a picture of its own
  // that shows its face, and every seat holds twelve.
  void ExpectACleanDeal(const QJsonObject& dump) const {
    const QJsonObject own = Seat(dump, 0);
    ASSERT_EQ(own.value("HandNum").toInt(), 12);
    const int first = own.value("HandStart").toInt();
    std::vector<int> tiles;
    std::set<int> images;
    for (int slot = first; slot < first + 12; ++slot) {
      const int image = SlotImage(dump, 0, slot);
      tiles.push_back(SlotTile(dump, 0, slot));
      images.insert(image);
      EXPECT_TRUE(Tile(dump, image).value("visible").toBool()) << slot;
      EXPECT_EQ(TilePicture(dump, image), TileFace(4, SlotTile(dump, 0, slot))) << slot;
    }
    EXPECT_EQ(tiles, std::vector<int>(kOwnTiles.begin(), kOwnTiles.end()));
    for (int pos = 1; pos <= 3; ++pos) {
      EXPECT_EQ(Seat(dump, pos).value("HandNum").toInt(), 12) << pos;
      const int start = Seat(dump, pos).value("HandStart").toInt();
      for (int slot = start; slot < start + 12; ++slot) images.insert(SlotImage(dump, pos, slot));
    }
    EXPECT_EQ(images.size(), 48u) << "every seat's tile on a picture of its own";
  }

  // The new link's hand to its end: 继续 pressed mid-hand sends nothing and keeps the tiles; the
  // sheet comes with the fourth score frame, at once (no wait for results of the plug-in's that
  // the new link never announced), and is booked once.
  void ExpectItsSheet(const QJsonObject& inHand) {
    const std::size_t readies = ReadyFrames().size();
    ASSERT_TRUE(Input(QStringLiteral("press AnNiu 2 1")));
    const QJsonObject pressed = SendUntilAllSent();
    EXPECT_EQ(ReadyFrames().size(), readies) << "继续 mid-hand sent a ContinueReady";
    EXPECT_EQ(Seat(pressed, 0).value("HandNum"), Seat(inHand, 0).value("HandNum"))
        << "继续 mid-hand kept the tiles";

    const int rows = HeroRows(pressed);
    const qsizetype resultCalls = ResultCalls();
    std::vector<testkit::ServerFrame> scores = ScoreFrames();
    const QJsonObject three = SendAll(Joined(SettleFrames(), {scores.begin(), scores.end() - 1}));
    EXPECT_EQ(HeroRows(three), rows) << "a sheet before the fourth score frame";
    Send(scores.back());
    const QJsonObject sheet =
        SendUntil([rows](const QJsonObject& d) { return HeroRows(d) > rows; });
    ASSERT_GT(HeroRows(sheet), rows) << "no sheet after the fourth score frame";
    EXPECT_TRUE(SheetShown(sheet))
        << "window state " << At(sheet, {"MainForm", "windowState"}).toInt();
    EXPECT_EQ(HeroRows(sheet), rows + 1) << "booked once";
    for (int pos = 0; pos <= 3; ++pos) {
      EXPECT_EQ(SessionScore(sheet, pos) - SessionScore(pressed, pos), kHandScores.at(pos)) << pos;
    }
    EXPECT_EQ(ResultCalls(), resultCalls)
        << "the sheet waited for results the new link never announced";
  }
  qsizetype ResultCalls() const {
    return plugin_.Calls().filter(QStringLiteral("GetScoreInfo")).size();
  }

  // Before the new link's reply, the new link carried the reconnect frame alone.
  void ExpectOnlyTheReconnectFrameBeforeTheReply() const {
    const std::vector<testkit::ReceivedFrame>& frames = server_.Frames();
    for (std::size_t k = framesAtLoss_; k < std::min(framesAtReply_, frames.size()); ++k) {
      if (frames[k].connection == 1) continue;
      EXPECT_EQ(frames[k].frame.command, testkit::kReconnectCommand)
          << "command " << frames[k].frame.command << " before the reply";
    }
  }

  testkit::FakeCarveshFolder plugin_;
  QJsonObject before_;
  std::size_t framesAtLoss_ = 0;
  std::size_t framesAtReply_ = 0;
};

TEST_P(LinkLossRun, TheNewLinkAloneDescribesTheTable) {
  SitDown();
  if (HasFatalFailure()) return;
  (this->*State().reach)();
  if (HasFatalFailure()) return;
  ASSERT_FALSE(before_.isEmpty()) << "the state was never reached";
  ASSERT_TRUE(State().upAtLoss(before_));

  framesAtLoss_ = server_.Frames().size();
  LoseTheLink();
  const auto lost = WaitForDump([](const QJsonObject& d) {
    return At(d, {"connection", "reconnectTries"}).toInt() >= 1;
  });
  ASSERT_TRUE(lost);
  EXPECT_EQ(Session(*lost, "loggedIn"), 0);
  EXPECT_TRUE(State().upAtLoss(*lost)) << "the state was still up when the link went";
  ClickWhileDown();

  switch (GetParam().road) {
    case Road::Restore: {
      const QJsonObject dump = Restored();
      ASSERT_FALSE(dump.isEmpty());
      ExpectNothingOfTheLostLink(dump);
      ExpectOnlyTheReconnectFrameBeforeTheReply();
      EXPECT_EQ(At(dump, {"tick", "lastCommand"}).toString(), "Draw");
      EXPECT_EQ(Session(dump, "inHand"), -1) << "the hand restored";
      EXPECT_EQ(Seat(dump, 0).value("HandNum").toInt(), 13);
      EXPECT_EQ(Seat(dump, 3).value("HandNum").toInt(), 14) << "the draw after the restore";
      ExpectItsSheet(dump);
      break;
    }
    case Road::NextHand: {
      const QJsonObject dump = NextHand();
      ASSERT_FALSE(dump.isEmpty());
      ExpectNothingOfTheLostLink(dump);
      ExpectOnlyTheReconnectFrameBeforeTheReply();
      EXPECT_EQ(At(dump, {"tick", "lastCommand"}).toString(), "Deal");
      EXPECT_EQ(Session(dump, "inHand"), -1) << "the next hand started";
      ExpectACleanDeal(dump);
      ExpectItsSheet(dump);
      break;
    }
    case Road::CallAgain: {
      // A frame the client passes over shows the table as the reply leaves it.
      const QJsonObject dump = Reconnected({testkit::ServerFrame(testkit::kMyCoinsCommand)});
      ASSERT_FALSE(dump.isEmpty());
      ExpectNothingOfTheLostLink(dump);
      ExpectOnlyTheReconnectFrameBeforeTheReply();
      const std::size_t readies = ReadyFrames().size();
      AnswerTheCall();
      EXPECT_EQ(ReadyFrames().size(), readies + 1) << "one ContinueReady on the new link";
      const QJsonObject dealt = SendAll(NextHandFrames());
      ExpectACleanDeal(dealt);
      ExpectItsSheet(dealt);
      break;
    }
    case Road::GiveUp: {
      const auto dump = GaveUp();
      ASSERT_TRUE(dump);
      ExpectNothingOfTheLostLink(*dump);
      EXPECT_EQ(Session(*dump, "loggedIn"), 0);
      EXPECT_EQ(At(*dump, {"MainForm", "windowState"}).toInt(), 1);
      EXPECT_EQ(server_.ConnectionCount(), 1) << "every attempt refused";
      break;
    }
  }
}

const StateCase kStates[] = {
    {"AfterOneCoinFrame", 20, &LinkLossRun::AfterOne, Settling, true, false, nullptr, nullptr},
    {"AfterTwoCoinFrames", 20, &LinkLossRun::AfterTwo, Settling, true, false, nullptr, nullptr},
    {"AfterThreeCoinFrames", 20, &LinkLossRun::AfterThree, Settling, true, false, nullptr, nullptr},
    {"BetweenCoinAndScoreFrames", 20, &LinkLossRun::BeforeScores, Settling, true, false, nullptr,
     nullptr},
    {"WithAHeldCall", 20, &LinkLossRun::HeldCall, HoldingOne, true, false, nullptr, nullptr},
    {"WithAHeldLeave", 20, &LinkLossRun::HeldLeave, HoldingOne, true, false, nullptr, nullptr},
    {"InTheBoxRound", 4, &LinkLossRun::BoxRound, AnyPhase, false, false, nullptr, kBoxRoundScript},
    {"WhileThePluginsResultsAreAwaited", 4, &LinkLossRun::ResultsAwaited, AnyPhase, false, false,
     nullptr, kResultsAwaitedScript},
    {"InTheDealerRaise", 10, &LinkLossRun::DealerRaise, OfferOpen, false, false, ClickDealerRaise,
     nullptr},
    {"WithAClaimOffered", 10, &LinkLossRun::ClaimOffer, ClaimOffered, false, false, ClickPeng,
     nullptr},
    {"WithTheChiChooser", 10, &LinkLossRun::ChiChooser, ChiChooserUp, false, false, ClickChi,
     nullptr},
    {"WithTheKongChooser", 10, &LinkLossRun::KongChooser, KongChooserUp, false, false, ClickGang,
     nullptr},
    {"AtTheOwnTurn", 20, &LinkLossRun::AtOwnTurn, OwnTurn, false, false, ClickDiscard, nullptr},
    {"InTheReadyWait", 4, &LinkLossRun::InTheReadyWait, ReadyWait, false, false, ClickReady,
     nullptr},
    {"OnTheSeatChangeScreen", 20, &LinkLossRun::SeatChange, SeatChangeUp, false, true, nullptr,
     nullptr},
};

std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (const StateCase& state : kStates)
    for (Loss loss : {Loss::Close, Loss::CutMidFrame})
      for (Road road : {Road::Restore, Road::NextHand, Road::CallAgain, Road::GiveUp})
        rows.push_back({&state, loss, road});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryState, LinkLossRun, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& param) {
                           return RowName(param.param);
                         });

}  // namespace
}  // namespace e2e
