// The whole program between hands: the call to continue answered by exactly one ContinueReady
// (from the ready countdown or the player's Ready), the dealer's reconnect id in the reconnect
// frame, a player leaving (the own seat the highest leaver ends the program; with the seats voided
// the game-over screen and no connection after it), and the own player short of coins.
#include <vector>

#include "testkit/client/input_client.h"
#include "testkit/plugin/fake_carvesh_folder.h"
#include "testkit/server/commands.h"
#include "testkit/server/continue_frames.h"
#include "testkit/server/hand_start_frames.h"
#include "testkit/server/seating_frames.h"
#include "testkit/server/wait_until.h"
#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

// Speed of the client's clock against real time, handed to the client as text. RealMs divides by
// it, so the tests that start the client at 2 or 1 must not measure with RealMs.
constexpr int kTimeScale = 20;
constexpr std::uint8_t kOwnSeat = 4;  // SeatAtCodeFour

// Real milliseconds for a span on the client's clock: 10 seconds give 10 * 1000 / 20 = 500. The
// cast drops any fraction.
int RealMs(double seconds) { return static_cast<int>(seconds * 1000 / kTimeScale); }

class HandOverRun : public SessionRun {
 protected:
  // Goes with SendFrame, which hands back no dump: the first dump with the exit form visible is
  // the one to inspect. The result can be empty, so callers assert it before dereferencing.
  std::optional<QJsonObject> WaitForGameOverDialog() {
    return WaitForDump([](const QJsonObject& d) {
      return At(d, {"frmOtherExit", "visible"}).toBool();
    });
  }
};

TEST_F(HandOverRun, TheReadyCountdownAnswersTheCallToContinueOnce) {
  SeatAtCodeFour(QString::number(kTimeScale));
  const QJsonObject dump = Send(testkit::ContinueAskFrame(1));
  // Read before the coins frame further down goes out, so that the ready is compared with the
  // token of the call to continue itself.
  const auto token = server_.LastToken();
  EXPECT_EQ(TickerLines(dump), (QStringList{"请点击【继续】按钮继续游戏！", "游戏将在15秒内开始"}));
  EXPECT_EQ(ControlEntry(dump, "MainForm", "Number")["caption"].toString(), QStringLiteral("12"));
  ASSERT_TRUE(WaitForReady());
  ExpectOneReady(kOwnSeat, token);
  const QJsonObject after =
      Send(testkit::ServerFrame(testkit::kMyCoinsCommand));  // a dump after the countdown
  EXPECT_EQ(At(after, {"session", "tableCleared"}).toInt(), -1) << "the table reset once";
}

// The press has to beat the countdown, otherwise the single ready seen could be the countdown's
// own. The clock therefore runs at 2, not 20: 15 seconds last 7.5 real ones instead of 0.75.
TEST_F(HandOverRun, ThePlayersReadyAnswersTheCallToContinueOnce) {
  constexpr int kSlowScale = 2;  // 7.5 s for the press before the countdown's end
  // Must be set before SeatAtCodeFour, which brings up the client that reads its input there.
  inputPath_ = dir_.filePath(QStringLiteral("input"));
  SeatAtCodeFour(QString::number(kSlowScale));
  Send(testkit::ContinueAskFrame(1));
  const auto token = server_.LastToken();
  const QByteArray answer = testkit::SendInput(inputPath_, "press AnNiu 2 1\n");
  ASSERT_EQ(answer, QByteArray("ok\n"));
  ASSERT_TRUE(WaitForReady());
  ExpectOneReady(kOwnSeat, token);
  // No frame is sent for this dump, since any dump taken after the ready will do; the predicate
  // accepts the first one.
  const auto dump = WaitForDump([](const QJsonObject&) { return true; });
  ASSERT_TRUE(dump);
  EXPECT_TRUE(ControlEntry(*dump, "MainForm", "OK", 0)["visible"].toBool()) << "the own mark";
}

TEST_F(HandOverRun, TheDealersReconnectIdComesBackInTheReconnectFrame) {
  StartLoggedIn(QString::number(kTimeScale));
  server_.UseRollingToken(0x0300);
  const QJsonObject dump = Send(testkit::ContinueDealerFrame(4, 0xFF80FF01));
  // Compared as a double because 0xFF80FF01 is above the largest int, and toInt would give its
  // default 0 instead.
  EXPECT_EQ(At(dump, {"handOver", "reconnectId"}).toDouble(), 0xFF80FF01);
  EXPECT_EQ(At(dump, {"handOver", "readyArmed"}).toInt(), -1);
  server_.CutAfter(0);
  const auto frame = server_.WaitForCommand(testkit::kReconnectCommand, kWaitMs);
  ASSERT_TRUE(frame);
  // The id travels as four bytes at 268, lowest first: 0xFF80FF01 becomes 01 ff 80 ff.
  EXPECT_EQ(frame->frame.bytes.mid(268, 4), QByteArray::fromHex("01ff80ff"));
}

TEST_F(HandOverRun, TheOwnSeatAsTheHighestLeaverEndsTheProgramAndThePlugin) {
  testkit::FakeCarveshFolder plugin;
  ASSERT_TRUE(plugin.Valid());
  ASSERT_TRUE(plugin.WriteScript("answer Initdll true\nanswer GetBaoInfo false\n"));
  StartWithPlugin(plugin.AppPath(), QStringLiteral("1"));
  if (HasFatalFailure()) return;
  server_.UseRollingToken(0x0100);
  Send(LoginReply(1));
  SendNames();
  testkit::PlayerRecord own;
  own.seat = testkit::kOwnRecordSeat;
  own.nickname = "Me";
  own.account = "player01";
  own.cash = 1000;
  Send(testkit::PlayerRecordFrame(own));
  // The leave frame may only follow once the plugin has been initialised, or the InitExit call
  // expected at the end would prove nothing about a running plugin.
  ASSERT_TRUE(
      testkit::WaitUntil([&] { return !plugin.Calls().filter("Initdll").isEmpty(); }, kWaitMs));
  // The mask holds the seats that stay: 15 - 4 - 1 = 10 keeps 8 and 2, so 4 and 1 leave and 4 is
  // the higher. SendFrame is used because the client exits instead of answering with a dump.
  server_.SendFrame(testkit::ContinueUserLeftFrame(15 - 4 - 1));
  EXPECT_EQ(client_.WaitForExit(kExitTimeoutMs), 0);
  EXPECT_TRUE(plugin.Calls().contains(QStringLiteral("InitExit 0")));
}

TEST_F(HandOverRun, WithTheSeatsVoidedALeaverEndsTheGameAndNoConnectionFollows) {
  SeatAtCodeFour(QString::number(kTimeScale));
  SendOtherRecords();
  Send(testkit::ServerFrame(testkit::kUserLeaveCommand).Bytes(16, "bob02"));  // every seat code 0
  // 15 - 1 = 14 marks seat 1 as the leaver, a code that no seat holds any more after the frame
  // before.
  server_.SendFrame(testkit::ContinueUserLeftFrame(15 - 1));
  const auto dump = WaitForGameOverDialog();
  ASSERT_TRUE(dump);
  EXPECT_EQ(ControlEntry(*dump, "frmOtherExit", "Label1")["caption"].toString(),
            QStringLiteral("一圈未打完，玩家逃跑，已被扣分，游戏结束！"))
      << "the own record at RelPos 0 has no nickname";
  ASSERT_TRUE(server_.WaitForClientClose(kWaitMs));
  // Ten client seconds after the close leave room for a reconnect attempt, which the connection
  // count would show.
  testkit::RunEventsFor(RealMs(10));
  EXPECT_EQ(server_.ConnectionCount(), 1) << "no reconnect";
  EXPECT_TRUE(client_.Running());
}

// Both numbers are seat masks: withCoins has the bits of the seats that can still pay, changeRoom
// those of the seats told to change room.
struct NoCoinsCase {
  const char* name;
  std::uint8_t withCoins, changeRoom;
  const char* dialog;
};

// Makes googletest print a failing case by its name; it is found through the type's namespace, so
// it has to stay beside the struct.
void PrintTo(const NoCoinsCase& c, std::ostream* out) { *out << c.name; }

class NoCoinsRun : public HandOverRun, public ::testing::WithParamInterface<NoCoinsCase> {};

TEST_P(NoCoinsRun, TheOwnPlayerShortOfCoinsGetsItsTextAndTheLinkEndsForGood) {
  const NoCoinsCase& c = GetParam();
  SeatAtCodeFour(QString::number(kTimeScale));
  SendOtherRecords();
  server_.SendFrame(testkit::ContinueNoCoinsFrame(c.withCoins, c.changeRoom));
  const auto dump = WaitForGameOverDialog();
  ASSERT_TRUE(dump);
  EXPECT_EQ(ControlEntry(*dump, "frmOtherExit", "Label1")["caption"].toString(),
            QString::fromUtf8(c.dialog));
  ASSERT_TRUE(server_.WaitForClientClose(kWaitMs));
  // The link can close before the keep-alive timer is off, so the frame count below is taken only
  // once a dump shows it stopped.
  const auto settled = WaitForDump([](const QJsonObject& d) {
    return !At(d, {"tick", "TimerKeepAlive"}).toBool();
  });
  ASSERT_TRUE(settled) << "no keep-alive";
  EXPECT_EQ(At(*settled, {"session", "g_bCanRecon"}).toInt(), 0);
  const std::size_t frames = server_.Frames().size();
  testkit::RunEventsFor(RealMs(10));
  EXPECT_EQ(server_.ConnectionCount(), 1) << "no reconnect";
  EXPECT_EQ(server_.Frames().size(), frames);
  EXPECT_TRUE(client_.Running());
}

// With 15 - 4 - 2 - 8 = 1 only seat 1 has coins, so Bob and Cy are named beside the own player.
// The own bit 4 of changeRoom picks the advice: 4 | 2 gives the change of room, while 8 alone,
// another seat's bit, gives the allowance.
INSTANTIATE_TEST_SUITE_P(
    Texts, NoCoinsRun,
    ::testing::Values(NoCoinsCase{"AloneToChangeRoom", 15 - 4, 4,
                                  "您的金币不够，请更换房间或充值后继续游戏！"},
                      NoCoinsCase{"AloneToClaimTheAllowance", 15 - 4, 0,
                                  "您的金币不够，请领取低保或充值后继续游戏！"},
                      NoCoinsCase{"WithOthersToChangeRoom", 15 - 4 - 2 - 8, 4 | 2,
                                  "玩家Bob，Cy以及您的金币不够，请更换房间或充值后继续游戏！"},
                      NoCoinsCase{"WithOthersToClaimTheAllowance", 15 - 4 - 2 - 8, 8,
                                  "玩家Bob，Cy以及您的金币不够，请领取低保或充值后继续游戏！"}),
    [](const ::testing::TestParamInfo<NoCoinsCase>& param) { return param.param.name; });

}  // namespace
}  // namespace e2e
