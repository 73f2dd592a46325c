// The hold behind a running settlement, driven by the main tick as the program runs it: its sets as
// the command list gives them, the order of held frames, its bound, and the lost link it waits out.
#include "protocol/receive/hold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ground/data.h"
#include "ground/keep_alive_timer.h"
#include "ground/peers.h"
#include "ground/rings.h"
#include "platform/net/winsock.h"
#include "play/sheets/hand_end.h"
#include "shell/reconnect.h"
#include "table/seat_records.h"
#include "testkit/session/deliver.h"
#include "testkit/session/session.h"
#include "tests/support/dispatch_log.h"
#include "wire/commands.h"
#include "wire/session_token.h"

namespace morvast::testing {
namespace {

// The sets the hold kept before the command list stated them: every number of the command byte
// not named here waits.
TEST(HoldSets, TheListsHoldColumnGivesTheHoldsSets) {
  const std::map<int, HoldRole> named = {
      {16, HoldRole::Starts},     {21, HoldRole::Starts}, {9, HoldRole::Passes},
      {15, HoldRole::Passes},     {17, HoldRole::Passes}, {46, HoldRole::Passes},
      {29, HoldRole::PassesLost},
  };
  for (int cmd = 0; cmd <= 255; ++cmd) {
    const auto row = named.find(cmd);
    const HoldRole expected = row == named.end() ? HoldRole::Waits : row->second;
    EXPECT_EQ(HoldRoleOf(static_cast<std::int16_t>(cmd)), expected) << cmd;
  }
}

class HoldTest : public ::testing::Test {
 protected:
  Session session;
  LoopbackServer server;

  // Logged in on a watched link that may reconnect, a settlement running and another seat's call
  // to continue behind it.
  void HoldACallOnAWatchedLink() {
    ASSERT_TRUE(server.Connect(Winsock1()));
    linkFrameSent = true;
    linkWatch = true;
    loggedIn = -1;
    g_bCanRecon = -1;
    hand_end::FirstSettleFrame();
    Arrive(ServerFrame(CmdContinue, 2));
  }
};

TEST_F(HoldTest, HeldCommandsLetTheSettlementPassAndFollowInOrder) {
  DispatchLog log;
  custom(0).Seat = 1;
  hand_end::FirstSettleFrame();
  for (auto [cmd, seat] : {std::pair{CmdContinue, 2},
                           {CmdSettle, 0},
                           {CmdUserInfo, 0},
                           {CmdScoreSheet, 0},
                           {CmdUserLeave, 1}}) {
    Arrive(ServerFrame(static_cast<std::uint8_t>(cmd), static_cast<std::uint8_t>(seat)));
  }
  RunTicks(12);
  EXPECT_EQ(log.commands, (std::vector<int>{CmdSettle, CmdScoreSheet}));
  EXPECT_EQ(HeldCommandsWaiting(), 3u);
  EXPECT_TRUE(TimerKeepAliveEnabled()) << "another seat's 16 switches the keep-alive on";
  hand_end::ReleaseSettlement();
  RunTicks(8);
  EXPECT_EQ(log.commands,
            (std::vector<int>{CmdSettle, CmdScoreSheet, CmdContinue, CmdUserInfo, CmdUserLeave}));
}

// The hold keeps 4096 frames; one more gives the link up: the held frames and the ring's unread
// ones are dropped with it, none is dispatched, and the link watch starts the reconnect.
TEST_F(HoldTest, AHoldPastItsBoundGivesTheLinkUpAndReconnects) {
  DispatchLog log;
  HoldACallOnAWatchedLink();
  constexpr std::size_t kBound = 4096;
  constexpr std::size_t kBatch = 100;
  for (std::size_t held = 1; held < kBound; held += kBatch) {
    const std::size_t batch = std::min(kBatch, kBound - held);
    for (std::size_t k = 0; k < batch; ++k) Arrive(ServerFrame(93));
    RunTicks(static_cast<int>(batch) + 2);
  }
  ASSERT_EQ(HeldCommandsWaiting(), kBound) << "every frame behind the call is held";
  EXPECT_EQ(Winsock1().State(), net::SocketState::Connected);
  Arrive(ServerFrame(93));
  Arrive(ServerFrame(CmdScoreSheet));
  RunTicks(2);
  EXPECT_EQ(HeldCommandsWaiting(), 0u);
  EXPECT_EQ(RecvFramesWaiting(), 0u) << "the lost link's settlement frame is dropped too";
  EXPECT_NE(Winsock1().State(), net::SocketState::Connected);
  RunTicks(4);
  EXPECT_TRUE(frmReconnect.IsLoaded());
  EXPECT_TRUE(log.commands.empty());
}

MsgFrame ReconnectAccepted() {
  MsgFrame reply = ServerFrame(CmdReconnectReply);
  reply(ValueLow(3)) = 1;
  return reply;
}

// A call and a frame held behind a settlement when the link drops: the new link's reconnect reply
// passes them and drops them, the settlement ends without its sheet, and the new link's frames,
// a call among them, follow the reply in order.
TEST_F(HoldTest, ALostLinksReconnectReplyEndsItsHoldAndTheNewLinkFollowsInOrder) {
  DispatchLog log;
  HoldACallOnAWatchedLink();
  Arrive(ServerFrame(93));
  RunTicks(6);
  ASSERT_EQ(HeldCommandsWaiting(), 2u);
  server.Drop(Winsock1());
  RunTicks(4);
  ASSERT_TRUE(linkLossPending);
  for (const MsgFrame& frame : {ReconnectAccepted(), ServerFrame(93), ServerFrame(CmdContinue, 2)})
    Arrive(frame);
  RunTicks(8);
  EXPECT_EQ(log.commands, (std::vector<int>{CmdReconnectReply, 93, CmdContinue}));
  EXPECT_EQ(HeldCommandsWaiting(), 0u);
  EXPECT_EQ(settleBusy, 0);
  EXPECT_EQ(hand_end::Current(), hand_end::Phase::Idle) << "no sheet of a half settlement";
  EXPECT_FALSE(linkLossPending);
}

// With no link lost a reconnect reply is a frame like any other: it waits behind a held call.
TEST_F(HoldTest, AReconnectReplyWithoutALostLinkWaitsBehindTheHeldCall) {
  DispatchLog log;
  hand_end::FirstSettleFrame();
  Arrive(ServerFrame(CmdContinue, 2));
  Arrive(ReconnectAccepted());
  RunTicks(6);
  EXPECT_TRUE(log.commands.empty());
  EXPECT_EQ(HeldCommandsWaiting(), 2u);
  hand_end::ReleaseSettlement();
  RunTicks(6);
  EXPECT_EQ(log.commands, (std::vector<int>{CmdContinue, CmdReconnectReply}));
}

TEST_F(HoldTest, AHeldCommandDoesNotTakeTheNewerSessionToken) {
  hand_end::FirstSettleFrame();
  Arrive(ServerFrame(CmdContinue, 0, 0x0101));
  Arrive(ServerFrame(CmdSettle, 0, 0x0202));
  RunTicks(6);
  hand_end::ReleaseSettlement();
  RunTicks(4);
  EXPECT_EQ(sessionToken(0), 2);
  EXPECT_EQ(sessionToken(1), 2);
}

}  // namespace
}  // namespace morvast::testing
