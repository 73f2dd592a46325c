// Command 20 and command 23 dispatched in process: where a newcomer sits, what the third newcomer
// does while a hand has been played, and the reset once all other players are ready.
#include <gtest/gtest.h>

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "protocol/receive/dispatcher.h"
#include "protocol/receive/frame_reader.h"
#include "table/between_hands.h"
#include "table/seat_records.h"
#include "testkit/session/deliver.h"
#include "testkit/session/session.h"
#include "wire/commands.h"
#include "wire/player_records.h"

namespace morvast::testing {
namespace {

// Builds player records and ready marks, dispatches them and checks the places, the player count
// and the reset of the table. The frames are made by writing account bytes at fixed offsets into a
// frame from ServerFrame. The outcome depends on shared state that the tests set first:
// playerCount, handStarted, the captions of Nid, which tell whether a place is taken, and the OK
// marks, which tell who is ready.
MsgFrame WithAccount(MsgFrame frame, long at, const QByteArray& account) {
  for (qsizetype i = 0; i < account.size(); ++i)
    frame(at + i) = static_cast<std::uint8_t>(account[i]);
  return frame;
}

// The nickname is written to both text fields, at 16 and at 168, so a test need not care which of
// them the code under test reads.
MsgFrame Newcomer(const QByteArray& nickname) {
  return WithAccount(WithAccount(ServerFrame(CmdUserInfo, 0), 16, nickname), 168, nickname);
}

MsgFrame ReadyMark(const QByteArray& account, std::uint8_t ready) {
  MsgFrame frame = WithAccount(ServerFrame(CmdReadyMark), 16, account);
  frame(ValueLow(3)) = ready;
  return frame;
}

class UserInfoTest : public ::testing::Test {
 protected:
  // An empty caption means a free place, so all four are emptied, and no player and no played hand
  // are counted.
  UserInfoTest() {
    for (long pos = 0; pos <= 3; ++pos) MainForm->Nid(pos).Caption = QString();
    playerCount = 0;
    handStarted = 0;
    between_hands::StartOverForTests();
  }
  static QString PlacedAt(long pos) { return players(pos).NickName; }
  Session session;
};

// The search for an empty caption starts at place 1 but is skipped while playerCount is 0: then
// the newcomer takes place 1 and overwrites the name shown there. With two counted and places 1
// and 3 taken, it goes to 2. The count rises by one in each case.
TEST_F(UserInfoTest, ANewcomerTakesTheFirstFreePlace) {
  const struct {
    const char* name;
    std::int16_t counted;
    bool taken[3];  // Nid(1..3) show a name
    long place;
  } cases[] = {
      {"nobody counted: place 1 whatever it shows", 0, {true, true, false}, 1},
      {"one counted, place 1 taken", 1, {true, false, false}, 2},
      {"two counted, places 1 and 3 taken", 2, {true, false, true}, 2},
      {"one counted, place 1 free", 1, {false, true, false}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (long pos = 1; pos <= 3; ++pos) {
      // Old records are emptied for each row, so a name left by the row before cannot pass for the
      // new one.
      players(pos) = UserInfo{};
      MainForm->Nid(pos).Caption = c.taken[pos - 1] ? QStringLiteral("[] x") : QString();
    }
    playerCount = c.counted;
    Deliver(Newcomer("new"));
    EXPECT_EQ(PlacedAt(c.place), QStringLiteral("new"));
    EXPECT_EQ(MainForm->Nid(c.place).Caption(), QStringLiteral("[] new"));
    EXPECT_EQ(playerCount, c.counted + 1);
  }
}

// Two counted players make this newcomer the third, which fills the table. Because handStarted is
// 1, the window state stays at 1 and the lobby gets no message.
TEST_F(UserInfoTest, TheThirdNewcomerLeavesTheWindowAloneOnceAHandHasBeenPlayed) {
  MainForm->WindowState = 1;
  playerCount = 2;
  handStarted = 1;
  MainForm->Nid(1).Caption = QStringLiteral("[] a");
  MainForm->Nid(2).Caption = QStringLiteral("[] b");
  Deliver(Newcomer("c"));
  EXPECT_EQ(MainForm->WindowState(), 1);
  EXPECT_TRUE(session.lobby.messages.isEmpty());
  EXPECT_EQ(tableCleared, -1) << "the full table is reset all the same";
  EXPECT_EQ(Ticker(0), QStringLiteral("游戏将在15秒内开始"));
}

// The check for all others ready runs after either command, whatever the frame itself changes: a
// mark of value 0 or for an unknown account still resets the table when OK(1) to OK(3) are shown.
// It needs all three marks and a played hand.
TEST_F(UserInfoTest, AllOthersReadyAfterAHandResetsTheTable) {
  const struct {
    const char* name;
    MsgFrame frame;
    std::int16_t handStarted;
    bool marks[3];  // OK(1..3) shown before
    bool resets;
  } cases[] = {
      {"a ready mark of value 0", ReadyMark("nobody", 0), 1, {true, true, true}, true},
      {"a ready mark for an unknown account", ReadyMark("nobody", 1), 1, {true, true, true}, true},
      {"a player record", Newcomer("late"), 1, {true, true, true}, true},
      {"no hand played yet", ReadyMark("nobody", 0), 0, {true, true, true}, false},
      {"one mark missing", ReadyMark("nobody", 0), 1, {true, false, true}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    handStarted = c.handStarted;
    // A row that resets leaves Ready pressed, its picture at 6 and tableCleared at -1, so the
    // state is put back before each row; otherwise the last two rows would see the reset of an
    // earlier one.
    between_hands::StartOverForTests();
    playerCount = 0;
    anNiuPressed(2) = false;
    LoadGifRes(ResButton(4), QStringLiteral("GIF"), MainForm->AnNiu(2));
    for (long pos = 1; pos <= 3; ++pos) MainForm->OK(pos).Visible = c.marks[pos - 1];
    Deliver(c.frame);
    EXPECT_EQ(anNiuPressed(2), c.resets);
    EXPECT_EQ(tableCleared, c.resets ? -1 : 0);
    EXPECT_EQ(PictureId(MainForm->AnNiu(2)), ResButton(c.resets ? 6 : 4).toInt());
  }
}

// Only ann's mark meets all conditions: the account matches, it is not empty, the place shows a
// name, and the value is 1. Each other frame breaks one of them: bob's caption is empty, place 3
// has no account, and the own mark carries 2.
TEST_F(UserInfoTest, AReadyMarkNeedsASeatedPlaceWithThatAccount) {
  const char* accounts[] = {"me", "ann", "bob", ""};
  for (long pos = 0; pos <= 3; ++pos) {
    custom(pos).Name = accounts[pos];
    MainForm->Nid(pos).Caption = pos == 2 ? QString() : QStringLiteral("[] x");
    MainForm->OK(pos).Visible = false;
  }
  Deliver(ReadyMark("ann", 1));
  Deliver(ReadyMark("bob", 1));  // bob's place shows no name
  Deliver(ReadyMark("", 1));     // the empty account of place 3
  Deliver(ReadyMark("me", 2));
  EXPECT_FALSE(MainForm->OK(0).Visible());
  EXPECT_TRUE(MainForm->OK(1).Visible());
  EXPECT_FALSE(MainForm->OK(2).Visible());
  EXPECT_FALSE(MainForm->OK(3).Visible());
}

}  // namespace
}  // namespace morvast::testing
