// The main tick's jobs, run by calling TimerBong_Timer directly (one call = one 50 ms run).
#include "shell/main_tick.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "extras/props/prop_boxes.h"
#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/keep_alive_timer.h"
#include "ground/main_form.h"
#include "ground/peers.h"
#include "ground/pictures.h"
#include "ground/rings.h"
#include "ground/sound.h"
#include "ground/state_dump.h"
#include "platform/net/winsock.h"
#include "platform/vbtime/clock.h"
#include "play/sheets/hand_end.h"
#include "play/sheets/score_sheet.h"
#include "protocol/receive/dispatcher.h"
#include "protocol/receive/frame_reader.h"
#include "protocol/receive/hold.h"
#include "protocol/receive/link_loss.h"
#include "shell/command_line.h"
#include "shell/dump_contents.h"
#include "shell/reconnect.h"
#include "shell/socket_events.h"
#include "table/between_hands.h"
#include "table/seat_records.h"
#include "testkit/server/wait_until.h"
#include "testkit/session/deliver.h"
#include "testkit/session/session.h"
#include "tests/support/dispatch_log.h"
#include "wire/commands.h"
#include "wire/frame_writer.h"
#include "wire/session_token.h"

namespace morvast::testing {
namespace {

// Warning sounds asked of the sound device so far (loaded whether or not the file exists).
int WarningSounds(const Session& session) {
  // The count covers the whole session, so callers compare running totals and not the sounds of a
  // single step.
  int count = 0;
  for (const auto& call : session.sound.Calls())
    if (call.kind == testkit::SoundCall::Kind::Load && call.path == SoundFile(6)) ++count;
  return count;
}

// The two bytes form the frame's first value word, high byte first: 0x04 and 0x08 give 0x0408,
// which is 1032.
MsgFrame PropFrame(std::uint8_t high, std::uint8_t low) {
  MsgFrame frame;
  frame(frame::kCommandLow) = CmdProp;
  frame(ValueHigh(0)) = high;
  frame(ValueLow(0)) = low;
  return frame;
}

class TickTest : public ::testing::Test {
 protected:
  // Declared before the server, so it is constructed first and destroyed last.
  Session session;
  LoopbackServer server;

  // Sets linkFrameSent by hand, so queued frames may leave without a login frame having gone out.
  // It does not set loggedIn; tests that need it do so themselves.
  void ConnectAndLogIn() {
    // A failed ASSERT returns from this helper only; the calling test goes on with linkFrameSent
    // unset.
    ASSERT_TRUE(server.Connect(Winsock1()));
    linkFrameSent = true;
  }
};

// --- send job ------------------------------------------------------------------------------------

TEST_F(TickTest, QueuedFramesLeaveOneARunInOrder) {
  ConnectAndLogIn();
  TimerBong_Timer();
  EXPECT_TRUE(server.Frames().empty()) << "nothing queued sends nothing";
  // Three different commands, so the order in which they arrive shows.
  for (std::int16_t cmd : {2, 7, 26}) {
    CmdInfo info;
    info.Cmd = cmd;
    SendCmd(info);
  }
  for (std::size_t run = 1; run <= 3; ++run) {
    TimerBong_Timer();
    EXPECT_EQ(server.Frames().size(), run);
  }
  const auto frames = server.Frames();
  EXPECT_EQ(frames[0][3], 2);
  EXPECT_EQ(frames[1][3], 7);
  // One run more than there are frames: nothing is sent twice, and sendPending is cleared once the
  // queue is empty.
  TimerBong_Timer();
  EXPECT_EQ(server.Frames().size(), 3u);
  EXPECT_FALSE(sendPending);
}

TEST_F(TickTest, HeldPropFramesByTheirFirstWord) {
  struct Case {
    const char* name;
    // The bytes of the first value word, followed by the states put into holdCigarette,
    // holdCigaretteRender and inHand.
    std::uint8_t high, low;
    bool armCigarette, armRender, hand;
    bool held;
  };
  // The numbers in the names are the word divided by 8: 0x0408 is 1032 and gives 129, 0x040F is
  // 1039 and is the last to give 129, and 0x0C10 is 3088 and gives 386. With high byte 0x84 the
  // low byte is the same but the word is another number, so the frame is sent even with both holds
  // armed.
  const Case cases[] = {
      {"v129 armed is held", 0x04, 0x08, true, false, false, true},
      {"v129 last of range", 0x04, 0x0F, true, false, false, true},
      {"v129 not armed is sent", 0x04, 0x08, false, false, false, false},
      {"high byte 0x84 is never held", 0x84, 0x08, true, true, false, false},
      {"v386 outside a hand is held", 0x0C, 0x10, false, true, false, true},
      {"v386 during a hand is sent", 0x0C, 0x10, false, true, true, false},
  };
  ConnectAndLogIn();
  // The server keeps the frames of earlier cases, so the expected number is a running total.
  std::size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for every case, because a hold that takes a frame disarms itself.
    holdCigarette = c.armCigarette ? -1 : 0;
    holdCigaretteRender = c.armRender ? -1 : 0;
    inHand = c.hand ? -1 : 0;
    // Emptied so that a frame held in an earlier case is not taken for this one's.
    heldCigarette.Erase();
    heldCigaretteRender.Erase();
    MsgFrame frame = PropFrame(c.high, c.low);
    SendMsg(frame);
    TimerBong_Timer();
    if (!c.held) ++sent;
    EXPECT_EQ(server.Frames().size(), sent);
    // An erased buffer doesn't carry the Prop command, so finding it in either buffer means the
    // frame was kept back.
    const bool wasHeld = heldCigarette(frame::kCommandLow) == CmdProp ||
                         heldCigaretteRender(frame::kCommandLow) == CmdProp;
    EXPECT_EQ(wasHeld, c.held);
  }
}

// Two equal frames are queued with the hold armed. The first goes into heldCigarette and clears
// holdCigarette; the second then finds no hold and is sent.
TEST_F(TickTest, TheCigaretteHoldTakesOneFrame) {
  ConnectAndLogIn();
  holdCigarette = -1;
  for (int i = 0; i < 2; ++i) {
    MsgFrame frame = PropFrame(0x04, 0x08);
    SendMsg(frame);
  }
  RunTicks(2);
  EXPECT_EQ(server.Frames().size(), 1u);
  EXPECT_EQ(holdCigarette, 0);
  EXPECT_EQ(heldCigarette(ValueLow(0)), 0x08);
}

// Takes one queued frame through three states: no connection, a connection without a login frame,
// and a connection whose login frame has left. The frame must survive the first two and follow in
// the third.
TEST_F(TickTest, FramesWaitForTheLoginFrameOnTheCurrentConnection) {
  // The login job sends this buffer as it stands, so it is filled before the login is started.
  loginBuf = LoginFrame("alice", "ticket-1");
  CmdInfo info;
  info.Cmd = CmdKeepAlive;
  SendCmd(info);
  RunTicks(3);
  EXPECT_EQ(SendFramesWaiting(), 1u) << "not connected: the frame stays queued";
  ASSERT_TRUE(server.Connect(Winsock1()));
  RunTicks(3);
  EXPECT_TRUE(server.Frames().empty()) << "connected, but no login frame yet";
  // loginPending with loginTick at 0 starts the login job, which acts on its fourth run. After
  // four runs the login frame is therefore out and the keep-alive is still waiting; the fifth run
  // sends it.
  loginPending = true;
  loginTick = 0;
  RunTicks(4);
  const auto frames = server.Frames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0][3], CmdLogin) << "the login frame goes first";
  TimerBong_Timer();
  ASSERT_EQ(server.Frames().size(), 2u);
  EXPECT_EQ(server.Frames()[1][3], CmdKeepAlive);
}

// --- receive job ---------------------------------------------------------------------------------

TEST_F(TickTest, ThreeFramesAndOneByteAreDispatchedOnConsecutiveRuns) {
  DispatchLog log;
  QByteArray bytes;
  for (std::uint8_t cmd : {93, 94, 95}) bytes += Bytes(ServerFrame(cmd));
  // A lone byte after three whole frames. It cannot form a frame, so it must stay in the ring and
  // be neither dispatched nor dropped.
  bytes += char(1);
  ArriveBytes(bytes);
  // The receive job does not fire on the first run; from the second run on it takes one frame per
  // run.
  TimerBong_Timer();
  EXPECT_TRUE(log.commands.empty());
  for (std::size_t run = 1; run <= 3; ++run) {
    TimerBong_Timer();
    EXPECT_EQ(log.commands.size(), run);
  }
  RunTicks(4);
  EXPECT_EQ(log.commands, (std::vector<int>{93, 94, 95}));
  EXPECT_EQ(RecvBytesWaiting(), 1u);
}

TEST_F(TickTest, TheDumpNamesTheCommandDispatchedLast) {
  AddStateDumpContents();
  // Collects the state anew on every call, so each check sees the command of the latest dispatch.
  const auto lastCommand = [] {
    return CollectState()["tick"].toObject()["lastCommand"].toString();
  };
  Arrive(ServerFrame(CmdProp));
  // Two runs, because the receive job's first run comes on the second.
  RunTicks(2);
  ASSERT_EQ(RecvFramesWaiting(), 0u);
  EXPECT_EQ(lastCommand(), "Prop");
  Arrive(ServerFrame(93));
  RunTicks(2);
  ASSERT_EQ(RecvFramesWaiting(), 0u);
  EXPECT_EQ(lastCommand(), "") << "a number outside the command list has no name";
}

// Frames arriving faster than one per two runs never hold the receive job back: it keeps firing on
// every run while frames wait (one frame a run at most), and a stream it can keep up with is
// dispatched within 150 ms of each arrival.
TEST_F(TickTest, ASteadyStreamNeverStarvesTheReceiveJob) {
  // Arrivals every 40 ms outpace the 50 ms runs: 76 frames in 3000 ms need about 3800 ms of runs,
  // so the backlog delays the last by some 800 ms, under the bound of 1000. At 60 ms each frame is
  // taken before a backlog builds up, so 150 ms is enough.
  struct Case {
    int everyMs;
    int latencyMs;  // the bound on each frame's wait
  };
  for (const Case& c : {Case{40, 1000}, Case{60, 150}}) {
    SCOPED_TRACE(c.everyMs);
    // Clears what the earlier case left in the buffers, so it cannot count towards this one.
    ResetBuffers();
    DispatchLog log;
    std::vector<int> arrivals;  // ms
    std::vector<int> dispatched;
    // Simulated time in steps of 10 ms; nothing sleeps. Arrivals stop at 3000 ms and the remaining
    // 1500 ms give the backlog 30 more runs to drain.
    for (int ms = 0; ms <= 4500; ms += 10) {
      if (ms % c.everyMs == 0 && ms <= 3000) {
        arrivals.push_back(ms);
        Arrive(ServerFrame(93));
      }
      // Comes after the arrival of the same step, so a frame can be dispatched with a wait of 0
      // ms.
      if (ms % 50 == 0) {
        TimerBong_Timer();
        while (dispatched.size() < log.commands.size()) dispatched.push_back(ms);
      }
    }
    // Both lists must be equally long before the loop below pairs them by index.
    ASSERT_EQ(dispatched.size(), arrivals.size());
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
      EXPECT_LE(dispatched[i] - arrivals[i], c.latencyMs) << "frame " << i;
    }
  }
}

TEST_F(TickTest, AHandWithoutFramesForFiveThousandReceiveRunsLeavesTheTable) {
  inHand = -1;
  Arrive(ServerFrame(93));
  RunTicks(4);
  dataArrived = true;
  // Starts the idle count two short of the limit, so the next four runs pass it without going
  // through thousands.
  handIdleCount = kHandIdleRuns - 2;
  RunTicks(4);
  EXPECT_EQ(session.lobby.messages.filter("send 274 61728").size(), 1) << "the lobby restored";
  EXPECT_EQ(Ticker(0), QStringLiteral("已经与服务器断开连接，请重新入座！"));
  // Leaving also ends the hand and switches the main tick off.
  EXPECT_EQ(inHand, 0);
  EXPECT_FALSE(TimerBongEnabled());
}

// --- Winsock1 and the rings: bursts larger than the ring, new connections ------------------------

class GameLinkTest : public TickTest {
 protected:
  // Winsock1 connected to `peer`, its events feeding the rings.
  void ConnectWinsock1() {
    // Installed before connecting, so bytes that come right after the connection already find
    // their handlers.
    InstallSocketEvents();
    ASSERT_TRUE(peer.Connect(Winsock1()));
  }
  // Frames of an unhandled command carrying their number 1..count in the session token.
  static QByteArray NumberedFrames(int count) {
    // Each frame gets its number as the session token, which lets a test tell otherwise equal
    // frames apart.
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
      bytes += Bytes(ServerFrame(93, 0, static_cast<std::uint16_t>(i)));
    return bytes;
  }
  // The token is stored high byte first: frame 300 gives 1 and 44, and 1 * 256 + 44 = 300.
  static int LastToken() { return sessionToken(0) * 256 + sessionToken(1); }
  // Runs events until the client side holds `bytes` (ring and socket together).
  static bool ReceivedInAll(qsizetype bytes) {
    // Adds ring and socket, because a burst larger than the ring is split between them and neither
    // count reaches the total alone. It gives up after 5000 ms.
    return testkit::WaitUntil(
        [&] { return RecvBytesWaiting() + Winsock1().BytesReceived() == bytes; }, 5000);
  }

  LoopbackServer peer;
};

TEST_F(GameLinkTest, FramesBeyondTheRingWaitInTheSocketAndComeOneARunInOrder) {
  constexpr int kFrames = 300;  // more than twice the ring
  DispatchLog log;
  ConnectWinsock1();
  peer.Send(NumberedFrames(kFrames));
  ASSERT_TRUE(ReceivedInAll(kFrames * 272));
  EXPECT_EQ(ArrivalRoom(), 0u);
  // The ring is full with 127 whole frames, and any bytes left over are less than one more frame.
  // The other 173 have to be drawn in from the socket as runs free space.
  EXPECT_EQ(RecvFramesWaiting(), 127u);

  TimerBong_Timer();  // the receive job's first run comes on the second
  for (int run = 1; run <= kFrames; ++run) {
    TimerBong_Timer();
    // ASSERT stops at the first missing or extra frame, so one slip does not produce hundreds of
    // failures.
    ASSERT_EQ(log.commands.size(), static_cast<std::size_t>(run));
    // Token and run number match, which shows that no frame was lost, repeated or reordered while
    // the ring was refilled.
    ASSERT_EQ(LastToken(), run);
  }
  RunTicks(4);
  EXPECT_EQ(log.commands.size(), static_cast<std::size_t>(kFrames));
  EXPECT_EQ(RecvBytesWaiting() + Winsock1().BytesReceived(), 0);
}

// The SOCKS5 exchange's small ring takes what fits; the rest waits in the socket until the exchange
// has read its reply and made room.
TEST_F(GameLinkTest, TheSocksRingTakesWhatFitsAndTheRestWaits) {
  ConnectWinsock1();
  // With directRecv at 0 arriving bytes go to proxyBuf and not to the receive ring, which the last
  // check finds empty.
  directRecv = 0;
  QByteArray bytes(1500, Qt::Uninitialized);
  // Every byte tells its position modulo 251, so a gap or a repeat where the burst is split shows
  // up as a wrong value: byte 1022 is 18 and byte 1023 is 19.
  for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
  peer.Send(bytes);
  ASSERT_TRUE(
      testkit::WaitUntil([] { return proxyWrite + Winsock1().BytesReceived() == 1500; }, 5000));
  EXPECT_EQ(proxyWrite, 1023u);
  EXPECT_EQ(proxyBuf(1022), 1022 % 251);

  ResetProxyBuffer();  // the next request reads its reply from position 0
  // Fetches what stayed behind in the socket: 1500 - 1023 = 477 bytes, beginning with byte 1023 at
  // position 0.
  TakeWaitingData();
  EXPECT_EQ(proxyWrite, 477u);
  EXPECT_EQ(proxyBuf(0), 1023 % 251);
  EXPECT_EQ(Winsock1().BytesReceived(), 0);
  EXPECT_EQ(RecvBytesWaiting(), 0u);
}

// Whole frames from the earlier connection stay; its incomplete tail would be glued to the new
// connection's first frame.
TEST_F(GameLinkTest, ANewConnectionDropsTheIncompleteTailOfTheRing) {
  // Both positions stand one frame before the ring's end, so the first frame reaches the end
  // exactly and the rest wraps round. Finding the tail must not depend on the data lying in one
  // piece.
  recvRead = recvWrite = kRingBytes - 272;
  // Two frames and 100 bytes make 644 bytes. Connecting must drop the 100 and keep the 544.
  ArriveBytes(Bytes(ServerFrame(93)) + Bytes(ServerFrame(94)) + QByteArray(100, '\x5D'));
  ConnectGameLink(Winsock1(), QStringLiteral("127.0.0.1"), peer.Port());
  EXPECT_EQ(RecvBytesWaiting(), 2u * 272u);
  // A state other than Closed shows that the connection attempt was started as well as the ring
  // trimmed.
  EXPECT_NE(Winsock1().State(), net::SocketState::Closed);
}

// --- login job -----------------------------------------------------------------------------------

TEST_F(TickTest, LoginFrameLeavesOnTheFourthRunAfterTheNotice) {
  loginBuf = LoginFrame("alice", "ticket-1");
  ASSERT_TRUE(server.Connect(Winsock1()));
  // The plug-in must be running to receive the rec_state call checked at the end.
  session.RunPlugin();
  loginPending = true;
  loginTick = 0;
  // Three runs pass without a notice or a frame. The link is already up, so the fourth run does
  // both.
  RunTicks(3);
  EXPECT_TRUE(session.lobby.Posts().empty());
  EXPECT_TRUE(server.Frames().empty());
  TimerBong_Timer();
  EXPECT_EQ(session.lobby.Posts(), QStringList{"post 22"});
  const auto frames = server.Frames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], Bytes(loginBuf));
  EXPECT_EQ(connecting, -1);
  // The login frame starts the link watch and ends the pending login in the same run.
  EXPECT_TRUE(linkWatch);
  EXPECT_FALSE(loginPending);
  EXPECT_TRUE(session.prop.calls.contains("rec_state 3 1"));
}

TEST_F(TickTest, LoginWaitsForTheConnectionWithoutASecondNotice) {
  server.Connect(Winsock1());
  // Leaves the socket closed, so the login job has nothing to send on and has to wait.
  Winsock1().Close();
  loginPending = true;
  loginTick = 0;
  // The notice goes out on the fourth of these runs; the other waiting runs must not repeat it.
  RunTicks(40);
  EXPECT_EQ(session.lobby.Posts(), QStringList{"post 22"});
  EXPECT_FALSE(linkWatch) << "the link watch starts only with the login frame";
  ASSERT_TRUE(LoopbackServer().Connect(Winsock1()));
  // One run is enough once the link is up: the job is past its first runs and sends as soon as it
  // finds a connection.
  TimerBong_Timer();
  EXPECT_FALSE(loginPending);
  EXPECT_EQ(session.lobby.Posts(), QStringList{"post 22"});
}

TEST_F(TickTest, ALoginThatNeverConnectsLeavesTheTableAfterThirtySeconds) {
  loginPending = true;
  loginTick = 0;
  // Stops one run short of the bound, so the single run after it must be the one that gives up.
  // 600 runs of 50 ms make the thirty seconds.
  RunTicks(3 + kLoginWaitRuns - 1);  // the notice on the 4th run, then 599 runs of waiting
  EXPECT_TRUE(loginPending);
  TimerBong_Timer();
  EXPECT_FALSE(loginPending);
  EXPECT_TRUE(session.lobby.messages.contains("send 274 61728"));
  EXPECT_EQ(Ticker(0), QStringLiteral("已经与服务器断开连接，请重新入座！"));
}

TEST_F(TickTest, ANewAttemptDuringTheLoginWaitRestartsTheBoundWithoutASecondNotice) {
  AwaitLogin();
  RunTicks(400);
  AwaitLogin();  // LM_CONNECT while the first attempt still waits
  // Without a restart the first wait would have ended long before this: 400 + 599 = 999 runs
  // against about 600. The three runs before a first notice don't recur, as the notice has already
  // gone out.
  RunTicks(kLoginWaitRuns - 1);
  EXPECT_TRUE(loginPending);
  TimerBong_Timer();
  EXPECT_FALSE(loginPending);
  EXPECT_TRUE(session.lobby.messages.contains("send 274 61728"));
  EXPECT_EQ(session.lobby.Posts().count("post 22"), 1);
}

TEST_F(TickTest, ALoginWaitDuringAReconnectIsNotAbandoned) {
  // Get loads the reconnect form, and a loaded form marks a reconnect in progress. The wait then
  // runs 50 runs past the usual bound without leaving the table.
  frmReconnect.Get();
  loginPending = true;
  loginTick = 0;
  RunTicks(4 + kLoginWaitRuns + 50);
  EXPECT_TRUE(loginPending);
  EXPECT_FALSE(session.lobby.messages.contains("send 274 61728"));
}

// --- link watch ----------------------------------------------------------------------------------

TEST_F(TickTest, ADroppedLinkBeforeTheLoginReplyOnlyTellsThePlugin) {
  ConnectAndLogIn();
  session.RunPlugin();
  // The watch is switched on by hand, while loggedIn is left unset; that is what keeps this drop
  // from starting a reconnect.
  linkWatch = true;
  linkTick = 0;
  server.Drop(Winsock1());
  RunTicks(6);
  // Three calls in six runs: the watch looks at the link on every second run.
  EXPECT_EQ(session.prop.calls.count("rec_state 3 0"), 3);
  EXPECT_FALSE(frmReconnect.IsLoaded());
}

TEST_F(TickTest, ADroppedLinkStartsReconnectingWhenAllowed) {
  ConnectAndLogIn();
  linkWatch = true;
  // Both flags are needed here: the session was logged in, and reconnecting is allowed.
  loggedIn = -1;
  g_bCanRecon = -1;
  server.Drop(Winsock1());
  RunTicks(4);
  EXPECT_TRUE(frmReconnect.IsLoaded());
  // The drop ends the logged-in state and stops the watch, so the same loss is not handled again
  // while the reconnect form is up.
  EXPECT_EQ(loggedIn, 0);
  EXPECT_FALSE(linkWatch);
}

TEST_F(TickTest, ADroppedLinkWithTheLobbyGoneEndsTheProgram) {
  session.lobby.present = false;
  linkWatch = true;
  // EndCodeOf yields the code the program ended with. No connection was made, so the watch finds
  // the link down, and with the lobby absent the program ends.
  EXPECT_EQ(EndCodeOf([] { RunTicks(2); }), vb::ExitCode::LobbyMissing);
}

// --- countdowns ----------------------------------------------------------------------------------

TEST_F(TickTest, TurnCountdownWarnsBelowSixThenTimesOut) {
  loggedIn = -1;
  turnCountOn = true;
  // The full length of a turn; countDown returns to it at the timeout.
  turnSeconds = 10;
  countDown = 7;
  MainForm->Number.Visible = true;
  MainForm->Time_Img.Visible = true;
  struct Second {
    QString number;
    std::int32_t colour;
    int warnings;  // warning sounds so far
  };
  // Starting from 7, each second shows the next lower number. The colour changes at 5, together
  // with the first warning, and the warnings add up to six by the time 0 is shown.
  const Second seconds[] = {{"6", 0xFF00, 0}, {"5", 0xFF, 1}, {"4", 0xFF, 2}, {"3", 0xFF, 3},
                            {"2", 0xFF, 4},   {"1", 0xFF, 5}, {"0", 0xFF, 6}};
  for (const Second& second : seconds) {
    SCOPED_TRACE(second.number.toStdString());
    // Twenty runs of 50 ms are one second of the countdown.
    RunTicks(20);
    EXPECT_EQ(MainForm->Number.Caption(), second.number);
    EXPECT_EQ(MainForm->Number.ForeColor(), second.colour);
    EXPECT_EQ(WarningSounds(session), second.warnings) << "one warning for each of 5 .. 0";
    EXPECT_TRUE(MainForm->Number.Visible());
  }
  // The timeout comes a full second after 0 is shown, and without a seventh warning.
  RunTicks(20);
  EXPECT_EQ(answerState, 3);
  EXPECT_EQ(countDown, 10);
  EXPECT_FALSE(turnCountOn);
  EXPECT_FALSE(MainForm->Number.Visible()) << "the countdown hidden at the timeout";
  EXPECT_FALSE(MainForm->Time_Img.Visible());
  EXPECT_EQ(WarningSounds(session), 6);
}

TEST_F(TickTest, AClickedAnswerStopsTheTimeout) {
  loggedIn = -1;
  turnCountOn = true;
  countDown = 0;
  // An answer is already recorded, so three seconds at 0 must neither replace it with the
  // timeout's 3 nor stop the count.
  answerState = 2;
  MainForm->Number.Visible = true;
  RunTicks(60);
  EXPECT_EQ(answerState, 2);
  EXPECT_TRUE(turnCountOn);
  EXPECT_TRUE(MainForm->Number.Visible()) << "the countdown stays";
}

TEST_F(TickTest, RepeatedTimeoutsPressTheBossKey) {
  struct Case {
    const char* name;
    std::int16_t limit;
    // The starting value of bossHidden; -1 means the table is hidden already.
    std::int16_t hidden;
    int keyCalls;  // the tick tells the plug-in, then the table's boss key tells it again
  };
  session.RunPlugin();
  for (const Case& c : {Case{"limit 3", 3, 0, 2}, Case{"limit 0 never", 0, 0, 0},
                        Case{"hidden turns do not count", 3, -1, 0}}) {
    SCOPED_TRACE(c.name);
    // Calls of the earlier case are forgotten, as keyCalls is counted per case.
    session.prop.calls.clear();
    timeoutCount = 0;
    timeoutLimit = c.limit;
    bossHidden = c.hidden;
    loggedIn = -1;
    for (int turn = 0; turn < 3; ++turn) {
      // Each round sets up a turn with no time left and no answer, so twenty runs bring exactly
      // one timeout. With limit 3 the third round presses the key.
      countDown = 0;
      answerState = 0;
      turnCountOn = true;
      turnTick = 0;
      RunTicks(20);
    }
    EXPECT_EQ(session.prop.calls.count("SetKeyDown 112"), c.keyCalls);
    // Pressing the key hides the table; where it is not pressed, the case's own value stays.
    EXPECT_EQ(bossHidden, c.keyCalls > 0 ? -1 : c.hidden);
  }
}

TEST_F(TickTest, ReadyCountdownSendsOneContinueReady) {
  struct Case {
    const char* name;
    std::int16_t cleared;
    // 1 where the ready wait has to clear the table itself, 0 where that was done beforehand.
    int resets;
  };
  for (const Case& c :
       {Case{"table not yet cleared", 0, 1}, Case{"table already cleared", -1, 0}}) {
    SCOPED_TRACE(c.name);
    ResetBuffers();
    // Blanked so that the pressed look checked below can only come from this case.
    MainForm->AnNiu(2).Picture = ui::Picture();
    loggedIn = -1;
    custom(0).Seat = 4;
    // Brings the table to the state the case names; TableReset is the same clearing the ready wait
    // would do.
    if (c.cleared != 0)
      between_hands::TableReset();
    else
      between_hands::StartOverForTests();
    countDown = 1;
    readyCountOn = true;
    readyTick = 0;
    // Four seconds for a count of 1, so the runs after it has ended would show a second Continue
    // frame.
    RunTicks(20 * 4);
    EXPECT_FALSE(readyCountOn);
    EXPECT_EQ(tableCleared, -1);
    EXPECT_EQ(PictureId(MainForm->AnNiu(2)), c.resets ? ResButton(6).toInt() : 0)
        << "Ready shows its pressed look when the ready wait clears the table";
    ASSERT_EQ(SendFramesWaiting(), 1u);
    MsgFrame ready;
    ASSERT_TRUE(TakeSendFrame(ready));
    EXPECT_EQ(ready(frame::kCommandLow), CmdContinue);
    EXPECT_EQ(ready(frame::kSeat), 4);
    EXPECT_EQ(ready(ValueLow(3)), 1);
  }
}

TEST_F(TickTest, DealerOfferIsDeclinedOnTheRunAfterItsTicks) {
  // The two kinds of offer are declined with different answers: offer 1 with 2, offer 2 with 6.
  for (auto [offer, answer] : {std::pair<std::int16_t, int>{1, 2}, {2, 6}}) {
    SCOPED_TRACE(offer);
    ResetBuffers();
    // The three buttons start visible and enabled, so that both being off at the end is the
    // decline's doing.
    for (long i = 0; i <= 2; ++i) {
      MainForm->operZ(i).Visible = true;
      MainForm->operZ(i).Enabled = true;
    }
    loggedIn = -1;
    zhuangOffer = offer;
    // 160 ticks of 50 ms are eight seconds. The first run leaves 159, and 159 / 20 in whole
    // seconds shows "7".
    zhuangOfferTicks = 160;
    TimerBong_Timer();
    EXPECT_EQ(MainForm->Number.Caption(), "7");
    // With the run above this makes 160 runs, which use up the ticks without sending; the decline
    // leaves on the 161st.
    RunTicks(159);
    EXPECT_EQ(SendFramesWaiting(), 0u);
    TimerBong_Timer();
    ASSERT_EQ(SendFramesWaiting(), 1u);
    MsgFrame decline;
    ASSERT_TRUE(TakeSendFrame(decline));
    EXPECT_EQ(decline(frame::kCommandLow), CmdLaZhuang);
    EXPECT_EQ(decline(ValueLow(1)), answer);
    EXPECT_EQ(zhuangOffer, 0);
    for (long i = 0; i <= 2; ++i) {
      EXPECT_FALSE(MainForm->operZ(i).Visible()) << i;
      EXPECT_FALSE(MainForm->operZ(i).Enabled()) << i;
    }
  }
}

// --- pictures ------------------------------------------------------------------------------------

TEST_F(TickTest, BlinkTogglesTheCentreTileThenLeavesItShown) {
  blinkOn = true;
  outImage = 12;
  blinkPrevImage = 30;
  // A count of 3 gives four changes, and the last of them leaves the centre tile shown.
  blinkCount = 3;
  MainForm->MJ_Image(12).Visible = true;
  MainForm->MJ_Image(30).Visible = false;
  struct Blink {
    bool centre, previous;
  };
  for (const Blink& blink :
       {Blink{false, true}, Blink{true, true}, Blink{false, true}, Blink{true, true}}) {
    // A blink changes every eight runs, 400 ms.
    RunTicks(8);
    EXPECT_EQ(MainForm->MJ_Image(12).Visible(), blink.centre);
    EXPECT_EQ(MainForm->MJ_Image(30).Visible(), blink.previous) << "the previous tile shown again";
    EXPECT_EQ(PictureId(MainForm->AnNiu(1)), ResButton(2).toInt())
        << "the chat button's normal look";
  }
}

TEST_F(TickTest, BubblesAndTheSpeechPictureHideOnTime) {
  loggedIn = -1;
  seatSpeakOn(2) = -1;
  // This count runs down from 40, while speakTick runs up from 0. That is why the speech picture
  // goes on the 40th run and the bubble on the 41st.
  seatSpeakTicks(2) = 40;
  speakOn = -1;
  speakIndex = 1;
  speakTick = 0;
  // All six are shown, so hiding the wrong one would be noticed. Seat 2's bubble is Speak(4), the
  // speech picture is Speak(1), and Speak(3) must stay.
  for (long i = 0; i <= 5; ++i) MainForm->Speak(i).Visible = true;
  MainForm->Words.Visible = true;
  RunTicks(39);
  EXPECT_TRUE(MainForm->Speak(1).Visible());
  TimerBong_Timer();
  EXPECT_FALSE(MainForm->Speak(1).Visible()) << "the speech picture after 40 runs";
  EXPECT_FALSE(MainForm->Words.Visible());
  EXPECT_TRUE(MainForm->Speak(4).Visible());
  TimerBong_Timer();
  EXPECT_FALSE(MainForm->Speak(4).Visible()) << "a 40-tick bubble on the 41st run";
  EXPECT_TRUE(MainForm->Speak(3).Visible());
  EXPECT_EQ(seatSpeakOn(2), 0);
}

TEST_F(TickTest, ABadPictureIndexDoesNotStopTheTick) {
  blinkOn = true;
  blinkCount = 2;
  // No picture has this index, and eight runs are enough to reach the first blink, where it is
  // used.
  outImage = 500;
  loggedIn = -1;
  zhuangOffer = 1;
  zhuangOfferTicks = 50;
  RunTicks(8);
  // 50 - 8 = 42: the offer counted on in every run, including the one with the bad index.
  EXPECT_EQ(zhuangOfferTicks, 42);
}

// --- plug-in polling -----------------------------------------------------------------------------

TEST_F(TickTest, PluginMessagesAreHandledByKindWhenTheirShapeIsRight) {
  struct Case {
    const char* name;
    std::int16_t kind;
    QString text;
    // A label needs four layout numbers; with three it is dropped.
    std::vector<std::int32_t> layout;
    QString label;  // LbProp's caption afterwards ("-" when it is left alone)
  };
  const Case cases[] = {
      {"label", 1, "hi", {1, 2, 3, 4}, "hi"},
      {"label with a short layout", 1, "hi", {1, 2, 3}, "-"},
      {"empty label", 1, "", {1, 2, 3, 4}, "-"},
      {"key press", 4, "113", {}, "-"},
      {"key out of 16 bits", 4, "70000", {}, "-"},
      {"unknown kind", 9, "1", {}, "-"},
  };
  session.RunPlugin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A marker, so that a label left alone can be told from one set to empty text.
    MainForm->LbProp.Caption = "-";
    session.prop.queue.push_back({c.kind, c.text, c.layout, {}});
    TimerBong_Timer();
    EXPECT_EQ(MainForm->LbProp.Caption(), c.label);
    // Messages of the wrong shape are taken off the queue too, so they can't block the ones behind
    // them.
    EXPECT_TRUE(session.prop.queue.empty());
  }
}

TEST_F(TickTest, APluginFrameIsQueuedWithTheToken) {
  session.RunPlugin();
  // The message's own token bytes are not set, so the values found later were put in when the
  // frame was queued.
  sessionToken(0) = 0x12;
  sessionToken(1) = 0x34;
  FakePlugin::Message message;
  message.kind = 2;
  message.frame[3] = CmdProp;
  // A mark in the middle of the frame, to show that the plug-in's contents are carried over.
  message.frame[100] = 0xAB;
  session.prop.queue.push_back(message);
  TimerBong_Timer();
  MsgFrame queued;
  ASSERT_TRUE(TakeSendFrame(queued));
  EXPECT_EQ(queued(100), 0xAB);
  EXPECT_EQ(queued(frame::kSessionToken), 0x12);
  EXPECT_EQ(queued(frame::kSessionToken + 1), 0x34);
}

TEST_F(TickTest, APluginThatStopsWhileFetchingLeavesTheRestAndTheTickRuns) {
  session.RunPlugin();
  for (int i = 0; i < 3; ++i) session.prop.queue.push_back({0, "x", {}, {}});
  // Stops the plug-in from inside its own GetSendBuff call. The tick must look at the state again
  // after each message: one is fetched and two of the three remain.
  session.prop.onGetSendBuff = [] { Prop_GameDllState = 0; };
  loggedIn = -1;
  zhuangOffer = 1;
  zhuangOfferTicks = 10;
  RunTicks(2);
  EXPECT_EQ(session.prop.calls.count("GetSendBuff"), 1);
  EXPECT_EQ(session.prop.queue.size(), 2u);
  // 10 - 2 = 8: the offer's count went on in both runs.
  EXPECT_EQ(zhuangOfferTicks, 8);
}

TEST_F(TickTest, TheSettlementWaitsForThePluginResults) {
  session.RunPlugin();
  HandOverToPlugin();
  // Announces that plug-in results are to come; without this call the settlement does not ask for
  // them.
  hand_end::PropScore();
  // 0 means no results yet. The tick asks again on each run, so three runs make three calls.
  session.prop.scoreInfoResult = 0;
  RunTicks(3);
  EXPECT_EQ(session.prop.calls.count("GetScoreInfo"), 3);
  EXPECT_EQ(settleBusy, -1) << "no results yet: no score sheet";
  session.prop.scoreInfoResult = 1;
  // The run that gets the results also clears the waiting flags and shows the sheet.
  TimerBong_Timer();
  EXPECT_EQ(settleBusy, 0);
  EXPECT_EQ(Prop_SettlePending, 0);
  EXPECT_EQ(Prop_ScoreReady, 0);
  EXPECT_EQ(hand_end::Current(), hand_end::Phase::Shown);
  EXPECT_TRUE(session.prop.calls.contains("InitShowNext 0"));
}

// The plug-in stopped after the hand-over: the check still runs, without the polling.
TEST_F(TickTest, TheSettlementCheckRunsWithoutThePolling) {
  session.RunPlugin();
  HandOverToPlugin();
  hand_end::PropScore();
  // Ends the plug-in while its results are still awaited. The settlement must go on without
  // asking, or the hand would stay busy.
  ExitProp(0);
  EXPECT_EQ(Prop_Polling, 0);
  TimerBong_Timer();
  EXPECT_EQ(settleBusy, 0);
  EXPECT_EQ(hand_end::Current(), hand_end::Phase::Shown);
  EXPECT_FALSE(session.prop.calls.contains("GetScoreInfo"));
  RunTicks(3);
  EXPECT_EQ(scoreSheetDue, 0);
}

TEST_F(TickTest, TheSettlementWithoutPluginResultsShowsTheSheetAtOnce) {
  session.RunPlugin();
  HandOverToPlugin();
  // PropScore was not called, so there is nothing to wait for and the first run finishes the
  // settlement.
  TimerBong_Timer();
  EXPECT_EQ(settleBusy, 0);
  EXPECT_FALSE(session.prop.calls.contains("GetScoreInfo"));
  EXPECT_TRUE(session.prop.calls.contains("InitShowNext 0"));
}

// The results come in the tick after the hand-over; the countdown counts in that tick already.
TEST_F(TickTest, TheBoxCountdownFollowsTheResultsInTheTick) {
  session.RunPlugin(2);
  HandOverToPlugin();
  hand_end::PropScore();
  // Supplies a box text at the moment the tick fetches the results, which starts the countdown in
  // the middle of that run.
  session.prop.onGetScoreInfo = [] { Prop_ScoreBao(1, 0) = "box"; };
  TimerBong_Timer();
  EXPECT_EQ(Prop_BaoCountdown, -1);
  EXPECT_EQ(Prop_BaoTick, 1);
  // With the run above this makes twenty, one full second, after which the caption shows 4.
  RunTicks(19);
  EXPECT_EQ(MainForm->LbProp.Caption(), QStringLiteral("请选择一个宝箱打开\n4"));
  RemoveBoxes();
}

// --- timers --------------------------------------------------------------------------------------

TEST_F(TickTest, ALeaveInsideARunIsNotUndoneAtItsEnd) {
  SetTimerBongEnabled(true);
  EXPECT_TRUE(MainForm->TimerBong.Enabled());
  ResetBuffers();
  Arrive(ServerFrame(93));
  session.RunPlugin();
  bool pausedInRun = false;
  // Called while a frame is being dispatched, so it sees the timer as it is within a run.
  session.prop.onRecMsg = [&] {
    pausedInRun = !MainForm->TimerBong.Enabled();
    SetTimerBongEnabled(false);  // a leave inside the dispatch
  };
  // The frame is dispatched on the second run. The end of that run must not switch the timer back
  // on after the hook turned it off.
  RunTicks(2);
  EXPECT_TRUE(pausedInRun) << "the table window's timer is paused during a run";
  EXPECT_FALSE(TimerBongEnabled());
  EXPECT_FALSE(MainForm->TimerBong.Enabled());
}

TEST_F(TickTest, KeepAliveCarriesTheOwnSeatAndTheToken) {
  // Seat and token bytes differ from zero, so a field left unfilled would show.
  custom(0).Seat = 8;
  sessionToken(0) = 0xBE;
  sessionToken(1) = 0xEF;
  TimerKeepAlive_Timer();
  MsgFrame frame;
  ASSERT_TRUE(TakeSendFrame(frame));
  EXPECT_EQ(frame(frame::kCommandLow), CmdKeepAlive);
  EXPECT_EQ(frame(frame::kSeat), 8);
  EXPECT_EQ(frame(frame::kSessionToken), 0xBE);
  EXPECT_EQ(frame(frame::kSessionToken + 1), 0xEF);
  // The value bytes up to the token stay zero: a keep-alive carries the seat and the token but no
  // values.
  for (long i = frame::kValues; i < frame::kSessionToken; ++i) EXPECT_EQ(frame(i), 0) << i;
}

TEST_F(TickTest, TheStateDumpShowsTheTickAndTheSession) {
  // Adds the "tick" and "session" parts to the dump; they have to be in place before CollectState
  // is called.
  AddStateDumpContents();
  loginPending = true;
  loggedIn = -1;
  turnSeconds = 10;
  // Taken after the values above are set, as the result is a snapshot that later changes do not
  // reach.
  const QJsonObject state = CollectState();
  EXPECT_EQ(state["tick"].toObject()["loginPending"].toBool(), true);
  EXPECT_EQ(state["tick"].toObject()["linkTick"].toInt(), 0);
  EXPECT_EQ(state["session"].toObject()["loggedIn"].toInt(), -1);
  EXPECT_EQ(state["session"].toObject()["turnSeconds"].toInt(), 10);
}

}  // namespace
}  // namespace morvast::testing
