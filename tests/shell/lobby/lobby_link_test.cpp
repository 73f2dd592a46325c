// The lobby's messages to the table window and the client's answers.
#include "shell/lobby_link.h"

#include <gtest/gtest.h>

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/peers.h"
#include "ground/pictures.h"
#include "platform/bus/system_messages.h"
#include "shell/main_tick.h"
#include "table/between_hands.h"
#include "table/seat_records.h"
#include "testkit/session/session.h"
#include "wire/commands.h"

namespace morvast::testing {
namespace {

// Calls subwndproc as a message from the lobby would and reads the answer from the fake lobby in
// session; server stands in for the game server in the tests that need an open socket.
class LobbyLinkTest : public ::testing::Test {
 protected:
  Session session;
  LoopbackServer server;
};

// Three messages are crossed with three states. In a hand both questions are answered 1125; while
// connecting only LM_ASKLEAVE is held off, with 1126. LM_LEAVE is an order: it is answered 1024
// and carried out in all three states.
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
    // Back to normal for each case, since a case that leaves minimises the window and would make
    // the next one look like a leave.
    MainForm->WindowState = 0;
    inHand = c.state == State::InHand ? -1 : 0;
    connecting = c.state == State::Connecting ? -1 : 0;
    EXPECT_EQ(subwndproc(1, c.msg, 0, 0), 0);
    EXPECT_EQ(session.lobby.Posts(), QStringList{c.answer});
    EXPECT_EQ(MainForm->WindowState() == 1, c.leaves) << "leaving minimises the table window";
    if (c.leaves) {
      EXPECT_EQ(inHand, 0);
      EXPECT_EQ(connecting, 0);
    }
  }
}

TEST_F(LobbyLinkTest, WithTheLobbyGoneTheQuestionsDoNothing) {
  session.lobby.present = false;
  MainForm->WindowState = 0;
  // Leaving empties the seats, so a caption that survives shows that the leave did not get that
  // far.
  MainForm->Nid(1).Caption = "bob";
  for (std::uint32_t msg : {LM_ASKHAND, LM_ASKLEAVE}) {
    EXPECT_EQ(subwndproc(1, msg, 0, 0), 0);
  }
  EXPECT_TRUE(session.lobby.messages.isEmpty());
  EXPECT_EQ(MainForm->WindowState(), 0) << "the client does not leave";
  EXPECT_EQ(MainForm->Nid(1).Caption(), "bob");
}

TEST_F(LobbyLinkTest, LeavingWhileConnectedSendsTheLeaveFrameFirst) {
  ASSERT_TRUE(server.Connect(Winsock1()));
  custom(0).Seat = 2;
  linkWatch = true;
  SetTimerBongEnabled(true);
  subwndproc(1, LM_ASKLEAVE, 0, 0);
  const auto frames = server.Frames();
  ASSERT_EQ(frames.size(), 1u);
  // The leave frame is 272 bytes, zero but for the command at byte 3 and the seat at byte 6, here
  // the 2 from custom(0).Seat.
  QByteArray expected(272, 0);
  expected[3] = CmdContinue;
  expected[6] = 2;
  EXPECT_EQ(frames[0], expected);
  EXPECT_EQ(g_bCanRecon, 0);
  EXPECT_FALSE(linkWatch);
  EXPECT_FALSE(TimerBongEnabled());
  EXPECT_EQ(Winsock1().State(), net::SocketState::Closed);
  EXPECT_EQ(session.lobby.Posts(), QStringList{"post 1024"});
}

// Without a connection the table is still cleared and the lobby still answered; only the frame and
// what follows from it fall away. LblShuffle is the sign: it stays visible because no leave frame
// went out.
TEST_F(LobbyLinkTest, LeavingWithTheSocketClosedSendsNoFrame) {
  MainFormWindow& form = MainForm.Get();
  form.LblShuffle.Visible = true;
  form.Nid(1).Caption = "bob";
  form.Cash(2).Caption = "100";
  form.OK(3).Visible = true;
  form.lbwealth.Caption = "7";
  form.lbwealth.Visible = true;
  form.Sysmsg(0).AddItem("line");
  subwndproc(1, LM_LEAVE, 0, 0);
  EXPECT_TRUE(form.LblShuffle.Visible()) << "no leave frame, no seat-change close";
  EXPECT_EQ(form.Nid(1).Caption(), "") << "the seats are emptied";
  EXPECT_EQ(form.Cash(2).Caption(), "");
  EXPECT_FALSE(form.OK(3).Visible());
  EXPECT_EQ(form.lbwealth.Caption(), "0");
  EXPECT_FALSE(form.lbwealth.Visible());
  EXPECT_EQ(PictureId(form.AnNiu(2)), ResButton(4).toInt());
  EXPECT_EQ(form.Sysmsg(0).ListCount(), 0) << "the ticker is emptied";
  EXPECT_EQ(session.lobby.Posts(), QStringList{"post 1024"});
}

TEST_F(LobbyLinkTest, ConnectClosesAnOpenSocketAndConnectsAgain) {
  ASSERT_TRUE(server.Connect(Winsock1()));
  // A second server on its own port, so that RemotePort tells the new connection from the old one.
  LoopbackServer next;
  ProxyType = 0;
  ServerHost = "127.0.0.1";
  ServerPort = next.Port();
  between_hands::StartOverForTests();
  MainForm->Number.Visible = true;
  MainForm->Time_Img.Visible = true;
  subwndproc(1, LM_CONNECT, 0, 0);
  EXPECT_EQ(connecting, -1);
  EXPECT_TRUE(loginPending);
  EXPECT_TRUE(TimerBongEnabled());
  EXPECT_EQ(tableCleared, -1);
  EXPECT_EQ(Winsock1().RemotePort, next.Port());
  // The connect may still be under way, so the check is for not Closed rather than for a finished
  // connection.
  EXPECT_NE(Winsock1().State(), net::SocketState::Closed);
  EXPECT_EQ(PictureId(MainForm->AnNiu(2)), ResButton(4).toInt()) << "Ready back to its picture";
  EXPECT_FALSE(MainForm->Number.Visible()) << "the countdown hidden";
  EXPECT_FALSE(MainForm->Time_Img.Visible());
  EXPECT_FALSE(anNiuPressed(2));
}

// ProxyType 3 is neither the direct 0 nor the SOCKS5 type 5. No socket opens, yet connecting is
// set and stays set, so a later LM_ASKLEAVE is still answered 1126.
TEST_F(LobbyLinkTest, ConnectWithAnUnknownProxyTypeConnectsNowhere) {
  ProxyType = 3;
  ServerHost = "127.0.0.1";
  ServerPort = server.Port();
  subwndproc(1, LM_CONNECT, 0, 0);
  EXPECT_EQ(Winsock1().State(), net::SocketState::Closed);
  EXPECT_EQ(connecting, -1);
  subwndproc(1, LM_ASKLEAVE, 0, 0);
  EXPECT_EQ(session.lobby.Posts(), QStringList{"post 1126"});
}

TEST_F(LobbyLinkTest, OtherMessagesReachTheOldProcedure) {
  std::uint32_t seen = 0;
  OldWndProc = [&](bus::Handle, std::uint32_t msg, std::int32_t, std::int32_t) {
    seen = msg;
    // An arbitrary value; getting 42 back from subwndproc shows that the old procedure's result is
    // passed through unchanged.
    return 42;
  };
  EXPECT_EQ(subwndproc(1, bus::WM_SYSCOMMAND, bus::SC_RESTORE, 0), 42);
  EXPECT_EQ(seen, bus::WM_SYSCOMMAND);
  // The lambda refers to the local variable seen, so it must not outlive this test.
  OldWndProc = nullptr;
}

TEST_F(LobbyLinkTest, RestoreAndMinimiseSendTheSystemCommands) {
  RestoreLobby();
  MinimiseLobby();
  EXPECT_EQ(session.lobby.messages, (QStringList{"send 274 61728", "send 274 61472"}));
  // Restoring and minimising need the lobby and end the program without it, while a post is simply
  // dropped. The count stays at the two messages sent before.
  session.lobby.present = false;
  EXPECT_EQ(EndCodeOf(RestoreLobby), vb::ExitCode::LobbyMissing);
  EXPECT_EQ(EndCodeOf(MinimiseLobby), vb::ExitCode::LobbyMissing);
  PostLobbyMessage(GM_CONNECTED);
  EXPECT_EQ(session.lobby.messages.size(), 2) << "a post to a missing lobby does nothing";
}

}  // namespace
}  // namespace morvast::testing
