// The login and reconnect replies and the coin commands, dispatched as the tick dispatches them.
#include "protocol/login_replies.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/keep_alive_timer.h"
#include "ground/main_form.h"
#include "ground/rings.h"
#include "play/model/save_info.h"
#include "play/sheets/hand_end.h"
#include "protocol/receive/dispatcher.h"
#include "protocol/receive/frame_reader.h"
#include "testkit/session/deliver.h"
#include "testkit/session/session.h"
#include "wire/commands.h"
#include "wire/player_records.h"

namespace morvast::testing {
namespace {

// Puts the kind in the low byte of value(3), the flags in byte 8, the turn time in byte 11 and the
// page from byte 16 on, with no terminator of its own.
MsgFrame LoginReply(std::uint8_t kind, std::uint8_t flags = 0, std::uint8_t turnTime = 0,
                    const QByteArray& page = {}) {
  MsgFrame frame = ServerFrame(CmdLogin);
  frame(ValueLow(3)) = kind;
  frame(8) = flags;
  frame(11) = turnTime;
  // Nothing bounds the copy: a page over 244 bytes would run into bytes 260 and 261, where a frame
  // carries its session token.
  for (qsizetype i = 0; i < page.size(); ++i) frame(16 + i) = static_cast<std::uint8_t>(page[i]);
  return frame;
}

// The sign goes in byte 16, the amount in bytes 17 to 24 and the account from byte 25. The amount
// is written low byte first: 500 is 0x01F4, so byte 17 gets 0xF4, byte 18 gets 0x01 and the other
// six get 0.
MsgFrame CoinFrame(std::uint8_t cmd, std::uint8_t sign, std::uint64_t amount,
                   const QByteArray& account = {}) {
  MsgFrame frame = ServerFrame(cmd);
  frame(16) = sign;
  for (int i = 0; i < 8; ++i) frame(17 + i) = static_cast<std::uint8_t>(amount >> (8 * i));
  for (qsizetype i = 0; i < account.size(); ++i)
    frame(25 + i) = static_cast<std::uint8_t>(account[i]);
  return frame;
}

class LoginRepliesTest : public ::testing::Test {
 protected:
  Session session;

  LoginRepliesTest() {
    const char* accounts[4] = {"me", "bob", "carol", "dave"};
    // The player records are globals, so each is replaced whole before it gets its account.
    // Position 0 is the own player, which the coin cases rely on.
    for (int pos = 0; pos < 4; ++pos) {
      players(pos) = UserInfo{};
      players(pos).Account = accounts[pos];
    }
  }
};

TEST_F(LoginRepliesTest, LoginOkSetsTheRoomsRules) {
  struct Case {
    const char* name;
    std::uint8_t flags, turnTime;
    std::int16_t localOp, wide, seconds;
  };
  // The turn seconds are twice the low four bits of byte 11: 0x25 gives 5 * 2 = 10, 0x10 gives 0
  // and 0x04 gives 8. In byte 8, bit 0 switches localOpMode and bit 1 wideBaseScore, with -1 as
  // true.
  const Case cases[] = {
      {"byte 11 0x25 gives 10 s", 0, 0x25, 0, 0, 10},
      {"byte 11 0x10 gives 0 s", 0, 0x10, 0, 0, 0},
      {"byte 8 = 3 sets both", 3, 0x04, -1, -1, 8},
      {"byte 8 = 2 sets the wide score only", 2, 0x04, 0, -1, 8},
      {"byte 8 = 1 sets the hand model only", 1, 0x04, -1, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MsgFrame reply = LoginReply(LoginOk, c.flags, c.turnTime);
    reply(9) = 3;
    Deliver(reply);
    EXPECT_EQ(localOpMode, c.localOp);
    EXPECT_EQ(wideBaseScore, c.wide);
    EXPECT_EQ(turnSeconds, c.seconds);
    EXPECT_EQ(timeoutLimit, 3);
    // A localOpMode of -1 would make the dispatcher feed the next frame to the hand model, so it
    // goes back to 0. wideBaseScore is left as it is, so the last case also shows the reply
    // turning -1 back to 0.
    localOpMode = 0;
  }
}

TEST_F(LoginRepliesTest, LoginOkStartsTheSession) {
  hand_end::FirstSettleFrame();
  connecting = -1;
  holdCigarette = -1;
  heldCigarette(5) = 9;
  handCount = 4;
  Deliver(LoginReply(LoginOk, 0, 0x25, "http://127.0.0.1:8080/table"));
  EXPECT_EQ(loggedIn, -1);
  EXPECT_EQ(g_bCanRecon, -1);
  EXPECT_EQ(session.lobby.Posts(), QStringList{"post 771"});
  EXPECT_TRUE(TimerKeepAliveEnabled());
  EXPECT_EQ(Ticker(0), QStringLiteral("连接服务器成功！"));
  EXPECT_TRUE(Ticker(1).startsWith(QStringLiteral("欢迎进入Morvast麻将 ")));
  EXPECT_EQ(session.WebBrowser1().Loaded(), QList<QUrl>{QUrl("http://127.0.0.1:8080/table")});
  EXPECT_TRUE(MainForm->WebBrowser1->Visible());
  EXPECT_EQ(gameAdUrl, "http://127.0.0.1:8080/table.gamead");
  EXPECT_EQ(settleBusy, 0);
  EXPECT_EQ(connecting, 0);
  EXPECT_EQ(holdCigarette, 0);
  EXPECT_EQ(heldCigarette(5), 0);
  EXPECT_EQ(handCount, 0);
  EXPECT_EQ(readyArmed, -1);
}

TEST_F(LoginRepliesTest, OnlyAWebAddressIsShownBesideTheTable) {
  for (const QByteArray& page : {QByteArray(), QByteArray("javascript:alert(1)"),
                                 QByteArray("file:///etc/passwd"), QByteArray("http://a b")}) {
    SCOPED_TRACE(page.constData());
    // Set to an old address each time, since a refused page must leave gameAdUrl as it was and not
    // empty it.
    gameAdUrl = "http://old.gamead";
    Deliver(LoginReply(LoginOk, 0, 0, page));
    EXPECT_TRUE(session.WebBrowser1().Loaded().isEmpty());
    EXPECT_FALSE(MainForm->WebBrowser1->Visible());
    EXPECT_EQ(gameAdUrl, "http://old.gamead");
  }
}

TEST_F(LoginRepliesTest, ARefusedLoginTellsTheLobbyAndEnds) {
  struct Case {
    std::uint8_t kind;
    QString line;
  };
  const Case cases[] = {
      {0, QStringLiteral("验证错误，请重新登陆游戏！")},
      {2, QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！")},
      {3, QStringLiteral("验证错误，请重新登陆游戏！")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.kind});
    session.lobby.messages.clear();
    // The refusal ends the program inside Deliver; EndCodeOf hands the exit code back, so the
    // checks after it can run.
    EXPECT_EQ(EndCodeOf([&] { Deliver(LoginReply(c.kind)); }), vb::ExitCode::LoginRefused);
    EXPECT_EQ(session.lobby.messages, (QStringList{"post 22", "send 274 61728"}));
    EXPECT_EQ(Ticker(0), c.line);
    EXPECT_EQ(loggedIn, 0);
  }
}

TEST_F(LoginRepliesTest, ASuccessfulReconnectResumesTheLink) {
  session.RunPlugin();
  connecting = -1;
  MsgFrame reply = ServerFrame(CmdReconnectReply);
  reply(ValueLow(3)) = 1;
  Deliver(reply);
  EXPECT_EQ(loggedIn, -1);
  EXPECT_EQ(reconnected, -1);
  EXPECT_EQ(connecting, 0) << "the lobby may ask the client to leave again";
  EXPECT_TRUE(sendPending);
  EXPECT_EQ(Ticker(0), QStringLiteral("正在重连服务器，请等待...！"));
  EXPECT_TRUE(session.prop.calls.contains("rec_state 3 1"));
}

TEST_F(LoginRepliesTest, AFailedReconnectShowsItsBoxThenEnds) {
  QTemporaryDir dir;
  const QString log = dir.filePath("boxes.log");
  // The variable is set for the whole process, so it is removed at the end; otherwise later tests
  // would be pointed at a folder that is deleted with dir.
  qputenv("MORVAST_MSGBOX_LOG", log.toUtf8());
  session.RunPlugin();
  MsgFrame reply = ServerFrame(CmdReconnectReply);
  reply(ValueLow(3)) = 2;
  EXPECT_EQ(EndCodeOf([&] { Deliver(reply); }), vb::ExitCode::ReconnectFailed);
  QFile file(log);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(file.readAll())
                  .contains(QStringLiteral("重连服务器失败，退出后请重新入座！")));
  EXPECT_TRUE(session.prop.calls.contains("InitExit 0"));
  EXPECT_EQ(session.lobby.messages, QStringList{"send 274 61728"});
  qunsetenv("MORVAST_MSGBOX_LOG");
}

TEST_F(LoginRepliesTest, CoinChangesNeverGoBelowZero) {
  struct Case {
    const char* name;
    std::uint8_t cmd, sign;
    std::uint64_t amount;
    QByteArray account;
    int pos;  // the player whose coins change, -1 none
    double before, after;
    QString caption;
  };
  // With 100 coins, adding 250 gives 350, while taking 500 would give -400 and is held at 0.
  // CmdUserCoins compares the whole account, so bobby does not match bob, and the own account
  // changes no one's coins.
  const Case cases[] = {
      {"own coins added", CmdMyCoins, 0, 250, {}, 0, 100, 350, QStringLiteral("350金币")},
      {"own coins taken below 0", CmdMyCoins, 1, 500, {}, 0, 100, 0, QStringLiteral("0金币")},
      {"another player's coins added", CmdUserCoins, 0, 5, "carol", 2, 10, 15,
       QStringLiteral("15金币")},
      {"another player's coins taken", CmdUserCoins, 1, 4, "dave", 3, 10, 6,
       QStringLiteral("6金币")},
      {"an account stopped by a zero byte", CmdUserCoins, 0, 1, QByteArray("bob\0zz", 6), 1, 0, 1,
       QStringLiteral("1金币")},
      {"a longer account", CmdUserCoins, 0, 1, "bobby", -1, 0, 0, {}},
      {"the own account", CmdUserCoins, 0, 1, "me", -1, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The dash marks a caption nobody wrote, so redrawing the wrong player's coins is caught even
    // if the number is unchanged.
    for (long pos = 0; pos < 4; ++pos) MainForm->Cash(pos).Caption = "-";
    for (UserInfo& player : players) player.Cash = c.before;
    Deliver(CoinFrame(c.cmd, c.sign, c.amount, c.account));
    for (int pos = 0; pos < 4; ++pos)
      EXPECT_EQ(players(pos).Cash, pos == c.pos ? c.after : c.before) << pos;
    for (long pos = 0; pos < 4; ++pos) {
      EXPECT_EQ(MainForm->Cash(pos).Caption(), pos == c.pos ? c.caption : QStringLiteral("-"))
          << pos;
    }
  }
}

TEST_F(LoginRepliesTest, CoinFieldsReadAsTheFrameLaysThemOut) {
  MsgFrame frame = CoinFrame(CmdUserCoins, 0, 0x0102030405060708ull);
  // Eight different bytes show up any that are read in the wrong order. The value is above 2^56,
  // where doubles lie 16 apart, so the literal is itself a rounded value.
  EXPECT_EQ(CoinChange(frame), 72623859790382856.0);
  frame(16) = 1;
  EXPECT_EQ(CoinChange(frame), -72623859790382856.0);
  // Sixteen letters fill bytes 25 to 40, which leaves byte 41 as the last of the field. The pair
  // 0xB0 0xA1 is one GBK character, and the z in byte 43 shows that reading stops after the pair.
  for (long i = 25; i <= 40; ++i) frame(i) = 'a';
  frame(41) = 0xB0;  // a lead byte at the end takes byte 42 with it
  frame(42) = 0xA1;
  frame(43) = 'z';
  EXPECT_EQ(CoinAccount(frame), QString(16, 'a') + QStringLiteral("啊"));
}

}  // namespace
}  // namespace morvast::testing
