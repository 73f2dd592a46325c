// The dispatcher: the session token, the hand model, the route to the plug-in and the error exit.
#include "protocol/receive/dispatcher.h"

#include <gtest/gtest.h>

#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "platform/vb/runtime_error.h"
#include "platform/web/web_panel.h"
#include "play/model/save_info.h"
#include "protocol/login_replies.h"
#include "protocol/receive/frame_reader.h"
#include "testkit/session/deliver.h"
#include "testkit/session/session.h"
#include "wire/commands.h"
#include "wire/session_token.h"

namespace morvast::testing {
namespace {

// A frame whose every byte tells its place, so a copy can be checked byte for byte.
MsgFrame PatternFrame(std::uint8_t cmd) {
  MsgFrame frame;
  // A step of 7 gives the first 256 bytes different values, after which the pattern repeats. The
  // command goes in last, or the pattern would overwrite it.
  for (long i = 0; i < 272; ++i) frame(i) = static_cast<std::uint8_t>(i * 7 + 1);
  frame(frame::kCommandLow) = cmd;
  return frame;
}

class FailingWebPanel final : public web::WebPanel {
 public:
  void BringToFront() override {}

 protected:
  // Raised in place of loading and not caught in the panel, so the error climbs into the handler
  // that asked for the page.
  void Load(const QUrl&) override { vb::RaiseSubscript(9, 0, 3); }
};

class DispatcherTest : public ::testing::Test {
 protected:
  Session session;
};

TEST_F(DispatcherTest, CommandsWithoutAHandlerReachTheRunningPluginUnchanged) {
  for (std::uint8_t cmd : {0, 44, 45, 93, 255}) {
    SCOPED_TRACE(int{cmd});
    const MsgFrame frame = PatternFrame(cmd);
    session.prop.received.clear();
    // The pointer is set while the state is 0, so it is the state that holds the frame back.
    Prop_GameDllState = 0;
    Prop_GameDll = &session.prop;
    Deliver(frame);
    EXPECT_TRUE(session.prop.received.empty()) << "dropped while the plug-in does not run";
    session.RunPlugin();
    Deliver(frame);
    ASSERT_EQ(session.prop.received.size(), 1u);
    EXPECT_EQ(session.prop.received[0], ToPluginFrame(frame));
  }
}

TEST_F(DispatcherTest, HandledCommandsDoNotReachThePlugin) {
  session.RunPlugin();
  for (std::uint8_t cmd : {1, 2, 16, 19, 21, 40, 41}) Deliver(ServerFrame(cmd));
  EXPECT_TRUE(session.prop.received.empty());
}

TEST_F(DispatcherTest, PropScoreIsFlaggedBeforeThePluginSeesIt) {
  std::int16_t flagSeen = 0;
  // The flag is sampled inside the plug-in's receive call; a check after Deliver could not tell
  // which came first.
  session.prop.onRecMsg = [&] { flagSeen = Prop_ScoreReady; };
  Deliver(ServerFrame(CmdPropScore));
  EXPECT_EQ(Prop_ScoreReady, 0) << "no plug-in: nothing changes";
  session.RunPlugin();
  Deliver(ServerFrame(CmdPropScore));
  EXPECT_EQ(flagSeen, -1);
}

TEST_F(DispatcherTest, EveryCommandButTheReconnectReplyTakesTheToken) {
  Deliver(ServerFrame(93, 0, 0x0102));
  EXPECT_EQ(sessionToken(1), 0x02);
  Deliver(ServerFrame(CmdDeal, 0, 0x0304));
  EXPECT_EQ(sessionToken(1), 0x04);
  MsgFrame reply = ServerFrame(CmdReconnectReply, 0, 0x0506);
  // Kind 1 is a successful reconnect; a failed one would end the program before the token could be
  // checked.
  reply(ValueLow(3)) = 1;
  Deliver(reply);
  // The token 0x0304 of the deal is still there, its high byte in entry 0 and its low byte in
  // entry 1.
  EXPECT_EQ(sessionToken(0), 0x03);
  EXPECT_EQ(sessionToken(1), 0x04);
}

TEST_F(DispatcherTest, TheHandModelStepLeavesTheRouteAlone) {
  session.RunPlugin();
  localOpMode = -1;
  // 19 and 1 have handlers and 93 has none, so just one frame may reach the plug-in, with the hand
  // model switched on too.
  for (std::uint8_t cmd : {19, 93, 1}) Deliver(ServerFrame(cmd));
  ASSERT_EQ(session.prop.received.size(), 1u);
  EXPECT_EQ(session.prop.received[0][3], 93);
}

TEST_F(DispatcherTest, TheHandModelIsFedOnlyInItsRoomAndFailsThroughTheErrorExit) {
  // Makes seat code 2 the own seat, so the draw and the discard below count as the player's own.
  custom(0).Seat = 2;
  MsgFrame draw = ServerFrame(CmdDraw, 2);
  draw(ValueLow(3)) = 0x21;
  Deliver(ServerFrame(CmdHandStart));
  Deliver(draw);
  EXPECT_EQ(myHand, HandInfo{}) << "localOpMode is 0";
  localOpMode = -1;
  Deliver(ServerFrame(CmdHandStart));
  Deliver(draw);
  EXPECT_EQ(myHand.TileNum, 1);
  EXPECT_EQ(myHand.FirstTurn, -1);
  myHand.TileNum = 31;  // no command gives this; the discard's scan then reads past the entries
  MsgFrame discard = ServerFrame(CmdDiscard, 2);
  // Another tile than the drawn 0x21, so the scan does not end at the first entry.
  discard(ValueLow(3)) = 0x29;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(EndCodeOf([&] { Deliver(discard); }), vb::ExitCode::DispatchError);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "morvast: exit 7: run-time error 9 (subscript out of range) in saveInfo, dispatching "
            "command 2 (Discard)\n");
}

// The error exit's line names the handler and the command, never a byte of the frame.
TEST_F(DispatcherTest, AFailureWritesItsLineRestoresTheLobbyAndEnds) {
  // The table page's panel fails as LoginOk shows it: a control failing inside a handler.
  MainForm->WebBrowser1 = std::make_unique<FailingWebPanel>();
  MsgFrame loginOk = ServerFrame(CmdLogin);
  loginOk(ValueLow(3)) = LoginOk;
  // It has to be an acceptable web address: a refused page is not handed to the panel, and then
  // nothing would fail.
  const QByteArray page = "http://127.0.0.1/table";
  for (qsizetype i = 0; i < page.size(); ++i)
    loginOk(frame::kPayload + static_cast<long>(i)) = static_cast<std::uint8_t>(page[i]);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(EndCodeOf([&] { Deliver(loginOk); }), vb::ExitCode::DispatchError);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "morvast: exit 7: run-time error 9 (subscript out of range) in HandleLogin, "
            "dispatching command 18 (Login)\n");
  // Messages from the login itself may come before it, so the last entry alone is compared.
  // value() gives an empty string for an empty list, which fails the check without a crash.
  EXPECT_EQ(session.lobby.messages.value(session.lobby.messages.size() - 1), "send 274 61728")
      << "the lobby restored last";
}

}  // namespace
}  // namespace morvast::testing
