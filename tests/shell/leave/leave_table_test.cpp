// Leaving the table: the one leave in progress and the not-seated state.
#include "shell/leave_table.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "extras/chat/chat_log_form.h"
#include "extras/chat/whisper.h"
#include "extras/dialogs/game_over_dialog.h"
#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/peers.h"
#include "ground/pictures.h"
#include "platform/ui/app.h"
#include "play/sheets/hand_end.h"
#include "play/sheets/hero_form.h"
#include "play/sheets/score_form.h"
#include "play/sheets/score_sheet.h"
#include "shell/command_line.h"
#include "shell/lobby_link.h"
#include "shell/reconnect.h"
#include "table/between_hands.h"
#include "table/seat_records.h"
#include "testkit/session/deliver.h"
#include "testkit/session/session.h"
#include "wire/player_records.h"

namespace morvast::testing {
namespace {

// Drives the ways of leaving against two fakes: session records what the client sends to the lobby
// window, and server records the frames that reach the game server.
class LeaveTableTest : public ::testing::Test {
 protected:
  Session session;
  LoopbackServer server;
};

// A second order arrives while the first is still waiting after its frame. It must not send
// another frame, yet its sender still gets an answer.
TEST_F(LeaveTableTest, ALeaveOrderedInsideTheLeavesWaitOnlyAnswers) {
  ASSERT_TRUE(server.Connect(Winsock1()));
  custom(0).Seat = 4;
  // Queued before the outer call, which returns only when its leave is over; the timer can fire in
  // between only because the leave runs events while it waits.
  QTimer::singleShot(50, [] { subwndproc(1, LM_LEAVE, 0, 0); });  // inside the 0.4 s wait
  subwndproc(1, LM_LEAVE, 0, 0);
  EXPECT_EQ(server.Frames().size(), 1u) << "one leave frame";
  EXPECT_EQ(session.lobby.Posts(), (QStringList{"post 1024", "post 1024"})) << "both answered";
  EXPECT_FALSE(LeaveInProgress());
}

TEST_F(LeaveTableTest, TheDoorsLeavesShareTheOneLeaveInProgress) {
  ASSERT_TRUE(server.Connect(Winsock1()));
  custom(0).Seat = 4;
  // Starts false, so the check below also fails if the timer never fired inside LeaveTable.
  bool leavingInside = false;
  QTimer::singleShot(0, [&] {  // inside the leave frame's wait: Ready after the game's end
    leavingInside = LeaveInProgress();
    ReturnToLobby();
  });
  LeaveTable();
  EXPECT_TRUE(leavingInside);
  EXPECT_EQ(server.Frames().size(), 1u) << "one leave frame";
  EXPECT_EQ(session.lobby.messages, QStringList{"send 274 61728"}) << "the lobby restored once";
  EXPECT_FALSE(LeaveInProgress());
}

// The values are first set to something other than their reset state, so a field the reset skips
// shows up. A seat's record is cleared selectively: the nickname and cash of seat 2 go, its
// account stays.
TEST_F(LeaveTableTest, TheNotSeatedStateForgetsTheTableAndTheSessionButKeepsTheAccounts) {
  QTemporaryDir dir;
  qputenv("MORVAST_APP_PATH", dir.path().toUtf8());
  QFile record(ui::App.Path() + "/info.vn");
  ASSERT_TRUE(record.open(QIODevice::WriteOnly));
  record.close();
  const MsgFrame login = LoginFrame(QStringLiteral("player01"), QStringLiteral("ticket"));
  KeepLoginFrame(login);
  // Puts the reconnect command, 28, in the command byte of loginBuf, so the comparison below
  // proves that the reset puts the login frame back.
  loginBuf(3) = 28;
  loggedIn = -1;
  seatNames(2) = QStringLiteral("bob02");
  custom(2).Name = QStringLiteral("bob02");
  players(2).NickName = QStringLiteral("Bob");
  players(2).Account = QStringLiteral("bob02");
  players(2).Cash = 40;
  reconnectTries = 5;
  frmOtherExit->Label1.Caption = QStringLiteral("over");

  ResetToLobby();
  EXPECT_EQ(loggedIn, 0);
  EXPECT_EQ(seatNames(2), QString()) << "the next table's names are not appended to these";
  EXPECT_EQ(custom(2).Name, QString());
  EXPECT_EQ(players(2).NickName, QString());
  EXPECT_EQ(players(2).Cash, 0);
  EXPECT_EQ(players(2).Account, QStringLiteral("bob02"));
  EXPECT_EQ(Bytes(loginBuf), Bytes(login));
  EXPECT_EQ(reconnectTries, 0);
  EXPECT_FALSE(frmOtherExit.IsLoaded());
  EXPECT_FALSE(QFile::exists(ui::App.Path() + "/info.vn"));
  EXPECT_EQ(MainForm->WindowState(), 1);
  qunsetenv("MORVAST_APP_PATH");
}

TEST_F(LeaveTableTest, TheChatLogTheBoxAndThePreparedWhisperAreEmptied) {
  Talk->Text1.AddItem(QStringLiteral(" Bob说道： hi"));
  whisperPrefix = QStringLiteral("你对Bob说 ：");
  whisperSeat = 2;
  // The box holds the prefix and typed text, so removing only the prepared prefix would leave
  // "typed" behind.
  MainForm->Chat.Text = whisperPrefix + QStringLiteral("typed");
  ResetToLobby();
  EXPECT_EQ(Talk->Text1.ListCount(), 0);
  EXPECT_EQ(MainForm->Chat.Text, QString());
  EXPECT_EQ(whisperPrefix, QString());
  EXPECT_EQ(whisperSeat, 0);
}

// The hand went to the plug-in; its results never came before the leave.
TEST_F(LeaveTableTest, ASheetWaitingForThePluginIsDroppedWithTheTable) {
  session.RunPlugin();
  HandOverToPlugin();
  ResetToLobby();
  // The ticks run after the reset, so a sheet still waiting would get its chance to add a row to
  // Hero->Num.
  RunTicks(2);
  EXPECT_EQ(Hero->Num.ListCount(), 0) << "no row for the table left";
  EXPECT_EQ(hand_end::Current(), hand_end::Phase::Idle);
  EXPECT_EQ(settleBusy, 0);
}

TEST_F(LeaveTableTest, TheResultWindowsAreEmptiedAndHiddenAndTheSheetIsBackToItsDesign) {
  // Fills the four seats of the Hero window and of scoreSheet, the record that ShowScoreSheet puts
  // in the Score window; the record and both windows must come back empty.
  for (long pos = 0; pos <= 3; ++pos) {
    LoadGifRes(ResHead(pos), QStringLiteral("GIF"), Hero->Tou(pos));
    Hero->ID(pos).Caption = QStringLiteral("name");
    Hero->Grade(pos).AddItem(QStringLiteral("      300金币"));
    Hero->sumScore(pos).Caption = QStringLiteral("300金币");
    scoreSheet.State(pos) = QStringList{QStringLiteral("line")};
    scoreSheet.name(pos) = QStringLiteral("name");
  }
  Hero->Num.AddItem(QStringLiteral("           1"));
  Hero->rowHand.push_back(1);
  MarkSheetWinner(2);
  ShowScoreSheet(scoreSheet);
  Hero->Show();
  Score->Show();

  ResetToLobby();
  for (long pos = 0; pos <= 3; ++pos) {
    EXPECT_EQ(PictureId(Hero->Tou(pos)), 0);
    EXPECT_EQ(Hero->ID(pos).Caption(), QString());
    EXPECT_EQ(Hero->Grade(pos).ListCount(), 0);
    EXPECT_EQ(Hero->sumScore(pos).Caption(), QString());
    EXPECT_EQ(PictureId(Score->Tou(pos)), 0);
    EXPECT_EQ(Score->ID(pos).Caption(), QString());
    EXPECT_EQ(Score->State(pos).ListCount(), 0);
    // A seat's second State list lies four further on: seat 3 has lists 3 and 7.
    EXPECT_EQ(Score->State(pos + 4).ListCount(), 0);
  }
  EXPECT_EQ(Hero->Num.ListCount(), 0);
  EXPECT_TRUE(Hero->rowHand.empty());
  EXPECT_FALSE(Hero->Visible);
  EXPECT_FALSE(Score->Visible);
  for (long pos = 0; pos <= 3; ++pos) {
    EXPECT_TRUE(scoreSheet.State(pos).isEmpty());
    EXPECT_EQ(scoreSheet.name(pos), QString());
    // Seat 2 was marked as the winner above, so its name colour must return to the one the other
    // seats have.
    EXPECT_EQ(scoreSheet.IDColor(pos), kNameColor);
  }
}

TEST_F(LeaveTableTest, TheLeaveSequenceRestoresTheLobbyOrEndsWithoutIt) {
  MainForm->WindowState = 0;
  between_hands::TableReset();
  LeaveToLobby();
  EXPECT_EQ(MainForm->WindowState(), 1);
  EXPECT_EQ(session.lobby.messages, QStringList{"send 274 61728"});
  EXPECT_EQ(tableCleared, 0);
  // From here the lobby window is gone, so the restore that the first leave sent has nothing to
  // reach and the program ends with LobbyMissing instead.
  session.lobby.present = false;
  EXPECT_EQ(EndCodeOf(LeaveToLobby), vb::ExitCode::LobbyMissing);
}

}  // namespace
}  // namespace morvast::testing
