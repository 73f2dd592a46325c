// Players leaving (command 21), the game over (command 22) and the game-over dialog's buttons.
#include "protocol/players_leaving.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "extras/dialogs/game_over_dialog.h"
#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/keep_alive_timer.h"
#include "ground/main_form.h"
#include "ground/peers.h"
#include "ground/rings.h"
#include "platform/net/winsock.h"
#include "platform/vbtime/clock.h"
#include "play/sheets/hero_form.h"
#include "play/sheets/score_form.h"
#include "table/seat_records.h"
#include "testkit/session/deliver.h"
#include "testkit/session/session.h"
#include "wire/commands.h"
#include "wire/player_records.h"

namespace morvast::testing {
namespace {

// The account is written from byte 16 without a closing zero. With raised at 1 the first character
// is read as one less than sent, so "Bob02" stands for "Aob02".
MsgFrame LeaveFrame(const QByteArray& account, std::uint8_t raised = 0,
                    std::uint8_t shortCount = 0) {
  MsgFrame frame = ServerFrame(CmdUserLeave);
  frame(8) = raised;
  frame(11) = shortCount;
  for (qsizetype i = 0; i < account.size(); ++i)
    frame(16 + i) = static_cast<std::uint8_t>(account[i]);
  return frame;
}

MsgFrame GameOverFrame(const QByteArray& text) {
  MsgFrame frame = ServerFrame(CmdGameOver);
  // The frame's last byte is 271, so at most 256 bytes of text go in and the rest is dropped.
  for (qsizetype i = 0; i < text.size() && 16 + i <= 271; ++i)
    frame(16 + i) = static_cast<std::uint8_t>(text[i]);
  return frame;
}

class PlayersLeavingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vbtime::SetTimeScaleForTests(100);  // the game over's 2 s pause
    MainForm->WindowState = 0;
    custom(0).Name = QStringLiteral("player01");
    const char* names[] = {"", "bob02", "ann01", "cy03"};
    for (long pos = 1; pos <= 3; ++pos) {
      custom(pos).Name = names[pos];
      // The codes here are 2, 4 and 8 for positions 1 to 3. These tests need them only to be other
      // than 0, so that voiding a seat can be seen.
      custom(pos).Seat = static_cast<std::uint8_t>(1 << pos);
      players(pos).NickName = QStringLiteral("Nick%1").arg(pos);
      players(pos).Account = names[pos];
      players(pos).Cash = 100;
      MainForm->Nid(pos).Caption = players(pos).NickName;
      MainForm->OK(pos).Visible = true;
    }
    playerCount = 3;
  }
  void TearDown() override { vbtime::SetTimeScaleForTests(1); }

  Session session;
};

TEST_F(PlayersLeavingTest, TheLeaversAccountByTheRaisedFirstByte) {
  struct Case {
    const char* name;
    QByteArray bytes;
    std::uint8_t raised;
    QString account;
  };
  // A first byte of 0 means an empty account even when raised is set; it is not lowered to 255.
  // Its length is given explicitly because a plain literal would end at the zero. The last row
  // sends seventeen letters and gets sixteen back: the first and fifteen more, with the q dropped.
  const Case cases[] = {
      {"raised", "Bob02", 1, "Aob02"},
      {"as sent", "Bob02", 0, "Bob02"},
      {"raised from zero: empty", QByteArray("\0bc", 3), 1, ""},
      {"fifteen bytes after the first", "abcdefghijklmnopq", 0, "abcdefghijklmnop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LeaverAccount(LeaveFrame(c.bytes, c.raised)), c.account);
  }
}

TEST_F(PlayersLeavingTest, ALeaverIsEmptiedTheSeatsVoidedAndTheReadyCountdownRestarted) {
  struct Case {
    const char* name;
    std::uint8_t shortCount;
    std::int16_t bossHidden;
    std::int16_t countDown;
  };
  // Byte 11 picks 10 seconds when it is 1 and 15 otherwise. The boss key comes before both: the
  // third row also has a 1 there but counts from 1.
  const Case cases[] = {
      {"byte 11 is 1", 1, 0, 10}, {"any other byte 11", 2, 0, 15}, {"boss key", 1, -1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The leaver's seat was emptied by the case before and playerCount went from 3 to 2, so the
    // table has to be filled again.
    SetUp();
    bossHidden = c.bossHidden;
    readyArmed = -1;
    Deliver(LeaveFrame("bob02", 0, c.shortCount));
    EXPECT_EQ(MainForm->Nid(1).Caption(), QString());
    EXPECT_FALSE(MainForm->OK(1).Visible());
    EXPECT_EQ(players(1).NickName, QString());
    EXPECT_EQ(players(1).Cash, 0);
    // The account in the player record stays, while the nickname, the coins and the name in the
    // seat record are cleared.
    EXPECT_EQ(players(1).Account, QStringLiteral("bob02"));
    EXPECT_EQ(custom(1).Name, QString());
    EXPECT_EQ(MainForm->Nid(2).Caption(), QStringLiteral("Nick2")) << "only the leaver";
    // The clock time is appended to the text, so only its shape can be checked, with one or two
    // digits in each part.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Nick1退出了游戏 \\d{1,2}:\\d{1,2}:\\d{1,2}$"))
                    .match(Ticker(0))
                    .hasMatch())
        << Ticker(0).toStdString();
    EXPECT_EQ(playerCount, 2);
    // All four seats lose their codes, not just the leaver's, though the others keep their names.
    // Code that looks up a seat must therefore expect several zeros at once.
    for (long k = 0; k <= 3; ++k) EXPECT_EQ(custom(k).Seat, 0);
    EXPECT_TRUE(readyCountOn);
    EXPECT_EQ(countDown, c.countDown);
    EXPECT_EQ(MainForm->Number.Caption(), QString::number(c.countDown));
    EXPECT_TRUE(MainForm->Number.Visible());
    EXPECT_EQ(readyArmed, -1) << "the next leaver restarts it again";
    EXPECT_TRUE(TimerKeepAliveEnabled());
  }
}

TEST_F(PlayersLeavingTest, ANameThatMatchesNobodyStillVoidsTheSeatsAndNeverCountsBelowZero) {
  playerCount = 0;
  custom(2).Name = QString();
  // Both accounts are sent as raised: "zed09" becomes "yed09", which nobody has, and the single
  // zero becomes an empty account, which meets the empty name put into seat 2.
  for (const QByteArray& account : {QByteArray("zed09"), QByteArray("\0", 1)}) {
    Deliver(LeaveFrame(account, 1));
    EXPECT_EQ(custom(1).Seat, 0);
    EXPECT_EQ(MainForm->Nid(1).Caption(), QStringLiteral("Nick1"));
    EXPECT_EQ(playerCount, 0);
  }
  // Now the name does match, so a player is really removed while the count is already 0; it must
  // stay there and not become -1.
  custom(1).Name = QStringLiteral("bob02");
  Deliver(LeaveFrame("bob02"));
  EXPECT_EQ(playerCount, 0);
}

TEST_F(PlayersLeavingTest, TheOwnAccountLeavingEndsTheProgramInTheOrderlyWay) {
  session.RunPlugin();
  // Only the own name in seat 0 matches here, and it ends the program instead of emptying a seat.
  // The plug-in was started first so that its exit is on record.
  EXPECT_EQ(EndCodeOf([] { Deliver(LeaveFrame("player01")); }), vb::ExitCode::Normal);
  EXPECT_TRUE(session.prop.calls.contains("InitExit 0"));
  EXPECT_TRUE(session.lobby.messages.isEmpty()) << "without a word to the lobby";
}

TEST_F(PlayersLeavingTest, TheGameOverTextOrOneOfTheFixedTexts) {
  // The text may fill bytes 16 to 215 without a closing zero. In the second text, 199 letters end
  // at 214, so the lead byte falls on 215 and its partner on 216. That one byte past the limit
  // must still be read, or the last character would be broken.
  QByteArray full(200, 'x');
  QByteArray leadAtEnd(199, 'y');
  leadAtEnd += QByteArray::fromHex("d3ce");  // 游 from its lead byte at 215
  struct Case {
    const char* name;
    QByteArray text;
    std::int16_t roundDone;
    QString shown;
  };
  // A text from the server is shown as it is; roundDone matters only when it is empty, and then
  // chooses whether the wording speaks of lost points.
  const Case cases[] = {
      {"GBK text", QByteArray::fromHex("d3cecfb7bde1caf8"), 0, QStringLiteral("游戏结束")},
      {"empty after a full round", "", -1, QStringLiteral("有用户退出，请退出重新开始游戏!")},
      {"empty before one", "", 0,
       QStringLiteral("一圈未打完,有用户退出已被扣分，请退出重新开始游戏!")},
      {"200 bytes without a zero", full, 0, QString(full)},
      {"a lead byte at 215", leadAtEnd, 0, QString(199, 'y') + QStringLiteral("游")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    roundDone = c.roundDone;
    Deliver(GameOverFrame(c.text));
    EXPECT_EQ(frmOtherExit->Label1.Caption(), c.shown);
  }
}

TEST_F(PlayersLeavingTest, TheGameOverScreenEndsTheLinkAndKeepsTheTableToLookAt) {
  LoopbackServer server;
  ASSERT_TRUE(server.Connect(Winsock1()));
  linkWatch = true;
  readyCountOn = true;
  // Moves the send ring's write position on, so that there is something waiting to be thrown away.
  sendWrite = 272;
  // The bytes are put in and the job run by hand so that part of a frame stays behind the game
  // over. Such a rest would normally wait for its remainder; here it has to be dropped with the
  // link.
  ArriveBytes(Bytes(GameOverFrame("bye")) + QByteArray(100, '\0'));  // an incomplete frame behind
  RunReceiveJob();
  EXPECT_EQ(Winsock1().State(), net::SocketState::Closed);
  EXPECT_FALSE(linkWatch) << "no reconnect";
  EXPECT_FALSE(readyCountOn) << "no countdown clearing the table";
  EXPECT_EQ(sessionOver, -1);
  EXPECT_EQ(RecvBytesWaiting(), 0u);
  EXPECT_EQ(SendFramesWaiting(), 0u);
  EXPECT_EQ(playerCount, 0);
  for (long pos = 1; pos <= 3; ++pos) {
    EXPECT_EQ(custom(pos).Name, QString());
    EXPECT_EQ(players(pos).NickName, QString());
    EXPECT_EQ(players(pos).Cash, 100) << "the coins stay";
    EXPECT_FALSE(MainForm->OK(pos).Visible());
    EXPECT_EQ(MainForm->Nid(pos).Caption(), QStringLiteral("Nick%1").arg(pos)) << "captions kept";
  }
  EXPECT_TRUE(Hero->Visible());
  EXPECT_TRUE(Score->Visible()) << "the latest sheet beside the finished hands";
  EXPECT_TRUE(frmOtherExit->Visible());
  EXPECT_TRUE(frmOtherExit->TopMost());
}

TEST_F(PlayersLeavingTest, TheGameOverScreenWhileMinimisedOrWhileThePluginEndsAHand) {
  session.RunPlugin();
  MainForm->WindowState = 1;
  // With the plug-in busy ending a hand, the game-over dialog still appears at once; only the
  // plug-in's exit is put off, as Prop_ExitPending shows. A hand-over frame in the same state is
  // held back as a whole.
  HandOverToPlugin();
  Deliver(GameOverFrame("bye"));
  EXPECT_FALSE(Hero.IsLoaded() && Hero->Visible());
  EXPECT_FALSE(Score.IsLoaded() && Score->Visible());
  EXPECT_TRUE(frmOtherExit->Visible());
  EXPECT_EQ(Prop_ExitPending, -1);
  EXPECT_FALSE(session.prop.calls.contains("InitExit 0")) << "exits after the score sheet";
}

TEST_F(PlayersLeavingTest, TheDialogsButtonsDoNothingInAHandElseLeaveOrStay) {
  ShowGameOverDialog(QStringLiteral("over"));
  // Both buttons are tried during a hand first: the dialog must survive the clicks and the lobby
  // must hear nothing.
  inHand = -1;
  frmOtherExit->imgOK.Click();
  frmOtherExit->imgCancel.Click();
  EXPECT_TRUE(frmOtherExit.IsLoaded());
  EXPECT_TRUE(session.lobby.messages.isEmpty());

  inHand = 0;
  // Minimised beforehand so that the cancel button's restoring of the window can be seen. This
  // button ends the session but keeps the table on the screen.
  MainForm->WindowState = 1;
  frmOtherExit->imgCancel.Click();
  EXPECT_EQ(sessionOver, -1);
  EXPECT_EQ(MainForm->WindowState(), 0);
  EXPECT_FALSE(frmOtherExit.IsLoaded());

  // The cancel button unloaded the dialog, so it is shown again for the other button, and a seat
  // gets a name so that leaving has something to empty.
  ShowGameOverDialog(QStringLiteral("over"));
  custom(1).Name = QStringLiteral("bob02");
  frmOtherExit->imgOK.Click();
  EXPECT_FALSE(frmOtherExit.IsLoaded());
  EXPECT_EQ(custom(1).Name, QString()) << "the table left";
  EXPECT_EQ(MainForm->WindowState(), 1);
  // Comparing the whole list shows that leaving told the lobby once and that none of the earlier
  // clicks sent anything.
  EXPECT_EQ(session.lobby.messages, QStringList{"send 274 61728"});
}

}  // namespace
}  // namespace morvast::testing
