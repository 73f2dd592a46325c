// The lobby's messages to the table window and the client's answers.
#include "shell/lobby_link.h"

#include <gtest/gtest.h>

#include "platform/bus/system_messages.h"
#include "protocol/commands.h"
#include "shell/main_tick.h"
#include "shell/ground/data.h"
#include "table/seat_records.h"
#include "tests/shell/tick/session_fakes.h"

namespace morvast::testing {
namespace {

class LobbyLinkTest : public ::testing::Test {
 protected:
  Session session;
  LoopbackServer server;
};

TEST_F(LobbyLinkTest, AnswersFollowTheHandAndTheConnection) {
  enum class State { InHand, OutOfHand, Connecting };
  struct Case {
    const char* name;
    std::uint32_t msg;
    State state;
    QString answer;
    bool leaves;
  };
  const Case cases[] = {
      {"ask hand, in a hand", LM_ASKHAND, State::InHand, "post 1125", false},
      {"ask hand, out of a hand", LM_ASKHAND, State::OutOfHand, "post 1024", false},
      {"ask hand, connecting", LM_ASKHAND, State::Connecting, "post 1024", false},
      {"ask leave, in a hand", LM_ASKLEAVE, State::InHand, "post 1125", false},
      {"ask leave, out of a hand", LM_ASKLEAVE, State::OutOfHand, "post 1024", true},
      {"ask leave, connecting", LM_ASKLEAVE, State::Connecting, "post 1126", false},
      {"leave, in a hand", LM_LEAVE, State::InHand, "post 1024", true},
      {"leave, out of a hand", LM_LEAVE, State::OutOfHand, "post 1024", true},
      {"leave, connecting", LM_LEAVE, State::Connecting, "post 1024", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.lobby.messages.clear();
    session.table.calls.clear();
    inHand = c.state == State::InHand ? -1 : 0;
    connecting = c.state == State::Connecting ? -1 : 0;
    EXPECT_EQ(subwndproc(1, c.msg, 0, 0), 0);
    EXPECT_EQ(session.lobby.Posts(), QStringList{c.answer});
    EXPECT_EQ(session.table.Count("MinimiseTable") == 1, c.leaves);
    if (c.leaves) {
      EXPECT_EQ(inHand, 0);
      EXPECT_EQ(connecting, 0);
    }
  }
}

TEST_F(LobbyLinkTest, WithTheLobbyGoneTheQuestionsDoNothing) {
  session.lobby.present = false;
  for (std::uint32_t msg : {LM_ASKHAND, LM_ASKLEAVE}) {
    EXPECT_EQ(subwndproc(1, msg, 0, 0), 0);
  }
  EXPECT_TRUE(session.lobby.messages.isEmpty());
  EXPECT_TRUE(session.table.calls.isEmpty()) << "the client does not leave";
}

TEST_F(LobbyLinkTest, LeavingWhileConnectedSendsTheLeaveFrameFirst) {
  ASSERT_TRUE(server.Connect(session.table.socket));
  custom(0).Seat = 2;
  linkWatch = true;
  SetTimerBongEnabled(true);
  subwndproc(1, LM_ASKLEAVE, 0, 0);
  const auto frames = server.Frames();
  ASSERT_EQ(frames.size(), 1u);
  QByteArray expected(272, 0);
  expected[3] = CmdContinue;
  expected[6] = 2;
  EXPECT_EQ(frames[0], expected);
  EXPECT_EQ(g_bCanRecon, 0);
  EXPECT_FALSE(linkWatch);
  EXPECT_FALSE(TimerBongEnabled());
  EXPECT_EQ(session.table.socket.State(), net::SocketState::Closed);
  EXPECT_EQ(session.lobby.Posts(), QStringList{"post 1024"});
}

TEST_F(LobbyLinkTest, LeavingWithTheSocketClosedSendsNoFrame) {
  subwndproc(1, LM_LEAVE, 0, 0);
  EXPECT_EQ(session.table.Count("CloseSeatChange"), 0) << "no leave frame, no seat-change close";
  EXPECT_EQ(session.table.Count("ClearForLobby"), 1);
  EXPECT_EQ(session.lobby.Posts(), QStringList{"post 1024"});
}

TEST_F(LobbyLinkTest, ConnectClosesAnOpenSocketAndConnectsAgain) {
  ASSERT_TRUE(server.Connect(session.table.socket));
  LoopbackServer next;
  SetServerRoute({0, "127.0.0.1", next.Port(), nullptr});
  tableCleared = 0;
  subwndproc(1, LM_CONNECT, 0, 0);
  EXPECT_EQ(connecting, -1);
  EXPECT_TRUE(loginPending);
  EXPECT_TRUE(TimerBongEnabled());
  EXPECT_EQ(tableCleared, -1);
  EXPECT_EQ(session.table.socket.RemotePort, next.Port());
  EXPECT_NE(session.table.socket.State(), net::SocketState::Closed);
  EXPECT_EQ(session.table.calls, (QStringList{"Button 2 4", "HideCountdown"}));
  EXPECT_FALSE(anNiuPressed(2));
}

TEST_F(LobbyLinkTest, ConnectWithAnUnknownProxyTypeConnectsNowhere) {
  SetServerRoute({3, "127.0.0.1", server.Port(), nullptr});
  subwndproc(1, LM_CONNECT, 0, 0);
  EXPECT_EQ(session.table.socket.State(), net::SocketState::Closed);
  EXPECT_EQ(connecting, -1);
  subwndproc(1, LM_ASKLEAVE, 0, 0);
  EXPECT_EQ(session.lobby.Posts(), QStringList{"post 1126"});
}

TEST_F(LobbyLinkTest, OtherMessagesReachTheOldProcedure) {
  std::uint32_t seen = 0;
  OldWndProc = [&](bus::Handle, std::uint32_t msg, std::int32_t, std::int32_t) {
    seen = msg;
    return 42;
  };
  EXPECT_EQ(subwndproc(1, bus::WM_SYSCOMMAND, bus::SC_RESTORE, 0), 42);
  EXPECT_EQ(seen, bus::WM_SYSCOMMAND);
  OldWndProc = nullptr;
}

TEST_F(LobbyLinkTest, RestoreAndMinimiseSendTheSystemCommands) {
  RestoreLobby();
  MinimiseLobby();
  EXPECT_EQ(session.lobby.messages, (QStringList{"send 274 61728", "send 274 61472"}));
  session.lobby.present = false;
  EXPECT_EQ(EndCodeOf(RestoreLobby), vb::ExitCode::LobbyMissing);
  EXPECT_EQ(EndCodeOf(MinimiseLobby), vb::ExitCode::LobbyMissing);
  PostLobbyMessage(GM_CONNECTED);
  EXPECT_EQ(session.lobby.messages.size(), 2) << "a post to a missing lobby does nothing";
}

}  // namespace
}  // namespace morvast::testing
