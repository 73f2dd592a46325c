// The whole program losing its link in every state in which it waits for the server or holds
// frames, against the fake server: a settlement after one, two or three of its coin frames, between
// the coin and the score frames, with a held call to continue and with a held leave, the plug-in's
// box round, the dealer-raise round, a claim chooser with its countdown, the own turn with its
// countdown, the seat-change screen. Each state is lost by a close and by a cut 100 bytes into a
// frame, and followed by the table restore, by the next hand, or by 21 refused attempts and the
// give-up. Every row: the state was up when the link went, the new link's frames are all
// dispatched, nothing stays held, nothing of the lost hand is left open, and the table is what the
// new link says.
#include <QJsonArray>
#include <ostream>
#include <vector>

#include "testkit/client/input_client.h"
#include "testkit/plugin/fake_carvesh_folder.h"
#include "testkit/server/commands.h"
#include "testkit/server/continue_frames.h"
#include "testkit/server/dealer_raise_frames.h"
#include "testkit/server/hand_start_frames.h"
#include "testkit/server/play_frames.h"
#include "testkit/server/restore_frames.h"
#include "testkit/server/settlement_frames.h"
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
const QString kGiveUpText = QStringLiteral("网络已断开,请退出大厅重新登陆游戏");

enum class Loss { Close, CutMidFrame };
enum class Road { Restore, NextHand, GiveUp };

class LinkLossRun;

struct StateCase {
  const char* name;
  int timeScale;  // slow enough for the state's own countdown to outlast the loss
  void (LinkLossRun::*reach)();
  // Of the dump written once the client reconnects (or tries to): the state is still up.
  bool (*upAtLoss)(const QJsonObject&);
  bool halfSettlement;  // no sheet may come of it
  bool reseat;          // the state voided the seats: the new link seats the table first
};

struct Row {
  const StateCase* state;
  Loss loss;
  Road road;
};

std::string RowName(const Row& row) {
  const char* losses[] = {"Close", "CutMidFrame"};
  const char* roads[] = {"Restore", "NextHand", "GiveUp"};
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

bool Settling(const QJsonObject& d) { return Session(d, "settleBusy") == -1 && Held(d) == 0; }
bool HoldingOne(const QJsonObject& d) { return Session(d, "settleBusy") == -1 && Held(d) == 1; }
bool AnyPhase(const QJsonObject&) { return true; }  // the box round runs on while reconnecting
bool OfferOpen(const QJsonObject& d) {
  return Session(d, "zhuangOffer") == 1 && Shown(d, "operZ", 0);
}
bool ChooserUp(const QJsonObject& d) { return Shown(d, "Chi", 0) && TickFlag(d, "turnCountOn"); }
bool OwnTurn(const QJsonObject& d) {
  return TickFlag(d, "turnCountOn") && HandValue(d, "mayDiscard") == -1;
}
bool SeatChangeUp(const QJsonObject& d) { return Shown(d, "LblShuffle"); }

// Boxes k at (50 + 65k, 400), the own seat's box round; every seat's result a box.
QString BoxRoundScript() {
  QString places = QStringLiteral("bao-places");
  for (int k = 0; k <= 14; ++k) places += QStringLiteral(" %1 400").arg(50 + 65 * k);
  return QStringLiteral("answer Initdll true\nanswer GetBaoInfo true\n") + places +
         QStringLiteral(
             "\nbao-center 500 300\nbao-seats 10 20 110 120 210 220 310 320\nbao-label 512 150\n"
             "bao-pace 50 4\nbao-closed-size 60 40\nbao-open-size 80 50\nscore-box 0 宝箱\n");
}

std::vector<testkit::ServerFrame> SettleFrames() {
  return {testkit::SettleFrame({kRight, 300}), testkit::SettleFrame({kLeft, -100}),
          testkit::SettleFrame({kOwn, -100}), testkit::SettleFrame({kOpposite, -100})};
}

std::vector<testkit::ServerFrame> ScoreFrames() {
  std::vector<testkit::ServerFrame> frames;
  for (std::uint8_t seat : {kRight, kLeft, kOwn, kOpposite}) {
    testkit::ScoreLine line;
    line.seat = seat;
    line.baseScore = 10;
    frames.push_back(testkit::ScoreSheetFrame(line));
  }
  return frames;
}

class LinkLossRun : public PlayRun, public ::testing::WithParamInterface<Row> {
 protected:
  const StateCase& State() const { return *GetParam().state; }
  int TimeScale() const {
    return GetParam().road == Road::GiveUp ? std::max(State().timeScale, kGiveUpScale)
                                           : State().timeScale;
  }

  // Logged in with the long turn time at the row's time scale, seated at code 4 with every seat's
  // record (which starts the plug-in where it is in the program folder).
  void SitDown() {
    const QString scale = QString::number(TimeScale());
    inputPath_ = dir_.filePath(QStringLiteral("input"));
    const testkit::ServerFrame login = LoginReply(1, 0, 0, kLongTurn);
    if (State().reach == &LinkLossRun::BoxRound) {
      SeatWithPlugin(plugin_, BoxRoundScript(), login, scale);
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
  // The hand started by the own seat and dealt, 南 drawn.
  void Dealt() {
    StartHand();
    Send(testkit::DealFrame(kDealt));
    Send(testkit::DrawFrame(kOwn, 0x12));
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

  // The states, as the rows name them.
 public:
  void AfterOne() { Settled(1); }
  void AfterTwo() { Settled(2); }
  void AfterThree() { Settled(3); }
  void BeforeScores() { Settled(4); }
  void HeldCall() { Holding(testkit::ContinueAskFrame(1).Seat(kLeft)); }
  void HeldLeave() { Holding(testkit::ServerFrame(testkit::kUserLeaveCommand).Bytes(16, "bob02")); }
  void BoxRound() {
    Dealt();
    std::vector<testkit::ServerFrame> frames = SettleFrames();
    frames.push_back(testkit::ServerFrame(testkit::kPropScoreCommand));
    for (const testkit::ServerFrame& frame : ScoreFrames()) frames.push_back(frame);
    SendAll(frames);
    before_ = WaitForDump([](const QJsonObject& d) {
                return HandEnd(d) == "Choosing";
              }).value_or(QJsonObject());
  }
  void DealerRaise() {
    StartHand();
    before_ = Send(testkit::LaZhuangAskFrame(kOwn));
  }
  void Chooser() {
    Dealt();
    Send(testkit::DiscardFrame(kLeft, 0x25));
    Send(testkit::OfferFrame(kOwn, testkit::kPass + 4, kAnswerSeconds));
    ASSERT_EQ(testkit::SendInput(inputPath_, "press Operation 0 1\n"), QByteArray("ok\n"));
    before_ = WaitForDump(ChooserUp).value_or(QJsonObject());
  }
  void AtOwnTurn() {
    Dealt();
    Send(testkit::DrawFrame(kOwn, 0x13));
    before_ = Send(testkit::OfferFrame(kOwn, testkit::kPass, kAnswerSeconds));
  }
  // The call to continue with the seats to change; its ready countdown presses Ready, which opens
  // the seat-change screen.
  void SeatChange() {
    Send(testkit::ContinueAskFrame(1));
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

  // The reply 29 on the new link, the seats' names and records again where the state voided the
  // seats, then the road's frames; the dump once the last is dispatched.
  QJsonObject Reconnected(const std::vector<testkit::ServerFrame>& frames) {
    EXPECT_TRUE(server_.WaitForCommand(testkit::kReconnectCommand, kWaitMs));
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
  QJsonObject NextHand() {
    return Reconnected({testkit::ContinueDealerFrame(kOwn),
                        testkit::HandStartFrame(kOwn, {1, 1, 1, 1}),
                        testkit::WildTileFrame(3, 4, 0x46, 0x45), testkit::DealFrame(kOwnTiles)});
  }
  std::optional<QJsonObject> GaveUp() {
    return WaitForDump(
        [](const QJsonObject& d) {
          return At(d, {"frmOtherExit", "visible"}).toBool() &&
                 ControlEntry(d, "frmOtherExit", "Label1")["caption"].toString() == kGiveUpText;
        },
        2 * kWaitMs);
  }

  // What the new link does not describe: nothing held or half done, no question of the lost hand
  // open, and no answer to one sent on the new link.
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
      EXPECT_FALSE(At(dump, {"Score", "visible"}).toBool()) << "no sheet of a half settlement";
      EXPECT_TRUE(ControlEntry(dump, "Hero", "Num", 0).value("lines").toArray().isEmpty());
    }
    for (std::uint16_t answer : {testkit::kOperateCommand, testkit::kDiscardCommand,
                                 testkit::kLaZhuangCommand, std::uint16_t{16}}) {
      for (const testkit::ReceivedFrame& f : FramesOf(answer))
        EXPECT_EQ(f.connection, 1) << "command " << answer << " on the new link";
    }
    EXPECT_TRUE(client_.Running());
  }

  testkit::FakeCarveshFolder plugin_;
  QJsonObject before_;
};

TEST_P(LinkLossRun, TheNewLinkAloneDescribesTheTable) {
  SitDown();
  if (HasFatalFailure()) return;
  (this->*State().reach)();
  if (HasFatalFailure()) return;
  ASSERT_FALSE(before_.isEmpty()) << "the state was never reached";
  ASSERT_TRUE(State().upAtLoss(before_));

  LoseTheLink();
  const auto lost = WaitForDump([](const QJsonObject& d) {
    return At(d, {"connection", "reconnectTries"}).toInt() >= 1;
  });
  ASSERT_TRUE(lost);
  EXPECT_EQ(Session(*lost, "loggedIn"), 0);
  EXPECT_TRUE(State().upAtLoss(*lost)) << "the state was still up when the link went";

  switch (GetParam().road) {
    case Road::Restore: {
      const QJsonObject dump = Restored();
      ASSERT_FALSE(dump.isEmpty());
      ExpectNothingOfTheLostLink(dump);
      EXPECT_EQ(At(dump, {"tick", "lastCommand"}).toString(), "Draw");
      EXPECT_EQ(Session(dump, "inHand"), -1) << "the hand restored";
      EXPECT_EQ(Seat(dump, 0).value("HandNum").toInt(), 13);
      EXPECT_EQ(Seat(dump, 3).value("HandNum").toInt(), 14) << "the draw after the restore";
      break;
    }
    case Road::NextHand: {
      const QJsonObject dump = NextHand();
      ASSERT_FALSE(dump.isEmpty());
      ExpectNothingOfTheLostLink(dump);
      EXPECT_EQ(At(dump, {"tick", "lastCommand"}).toString(), "Deal");
      EXPECT_EQ(Session(dump, "inHand"), -1) << "the next hand started";
      EXPECT_EQ(Seat(dump, 0).value("HandNum").toInt(), 12);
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
    {"AfterOneCoinFrame", 20, &LinkLossRun::AfterOne, Settling, true, false},
    {"AfterTwoCoinFrames", 20, &LinkLossRun::AfterTwo, Settling, true, false},
    {"AfterThreeCoinFrames", 20, &LinkLossRun::AfterThree, Settling, true, false},
    {"BetweenCoinAndScoreFrames", 20, &LinkLossRun::BeforeScores, Settling, true, false},
    {"WithAHeldCall", 20, &LinkLossRun::HeldCall, HoldingOne, true, false},
    {"WithAHeldLeave", 20, &LinkLossRun::HeldLeave, HoldingOne, true, false},
    {"InTheBoxRound", 4, &LinkLossRun::BoxRound, AnyPhase, false, false},
    {"InTheDealerRaise", 10, &LinkLossRun::DealerRaise, OfferOpen, false, false},
    {"WithAClaimChooser", 10, &LinkLossRun::Chooser, ChooserUp, false, false},
    {"AtTheOwnTurn", 20, &LinkLossRun::AtOwnTurn, OwnTurn, false, false},
    {"OnTheSeatChangeScreen", 20, &LinkLossRun::SeatChange, SeatChangeUp, false, true},
};

std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (const StateCase& state : kStates)
    for (Loss loss : {Loss::Close, Loss::CutMidFrame})
      for (Road road : {Road::Restore, Road::NextHand, Road::GiveUp})
        rows.push_back({&state, loss, road});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryState, LinkLossRun, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& param) {
                           return RowName(param.param);
                         });

}  // namespace
}  // namespace e2e
