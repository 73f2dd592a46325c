// The player card: shown for a seated player near the seat, kept until the pointer crosses the
// table surface.
#include "extras/dialogs/player_card.h"

#include <gtest/gtest.h>

#include "extras/dialogs/hover_pictures.h"
#include "ground/main_form.h"
#include "shell/table_window_events.h"
#include "table/scale.h"
#include "testkit/session/session.h"
#include "wire/player_records.h"

namespace morvast::testing {
namespace {

// Points at a seat's head through Tou_MouseMove and checks the card window Information that
// appears. The card takes its texts from players and its place from the table window, the seat and
// the vertical scale. Once shown it ignores further seats until Pic1_MouseMove hides it, so a test
// that wants a second card crosses the surface first. One test sends the move through the window's
// own event instead.
class PlayerCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainFormWindow& table = MainForm.Get();
    // An offset from the screen's corner, so the expected places show whether the window's
    // position was added.
    table.Move(150, 300, 15360, 11520);
    table.Pic1.Move(0, 0, 15360, 11520);
    // Connects the handlers, so that the MouseMove event of Nid reaches the card code.
    InstallTableWindowEvents(table);
    // A nickname marks a seat as taken; clearing it makes the seat empty.
    for (long k = 0; k <= 3; ++k) players(k).NickName = QStringLiteral("player%1").arg(k);
  }
  Session session;
};

TEST_F(PlayerCardTest, TheCardStandsNearItsSeat) {
  const struct {
    const char* name;
    std::int16_t pos;
    float scale;
    double left, top;
  } cases[] = {
      {"own seat", 0, kFullScale, 150, 300 + 4838.4},
      {"own seat on the small table", 0, kSmallScale, 150, 300 + 3456},
      {"left seat", 1, kFullScale, 150, 300 + 1267.2},
      {"opposite seat", 2, kFullScale, 150 + 5120, 300 + 1267.2},
      {"right seat", 3, kFullScale, 150 + 10240, 300 + 1267.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scaleY = c.scale;
    Tou_MouseMove(c.pos, 0, 0, 0, 0);
    ASSERT_TRUE(Information->Visible());
    EXPECT_DOUBLE_EQ(Information->Left(), c.left);
    EXPECT_DOUBLE_EQ(Information->Top(), c.top);
    EXPECT_EQ(Information->Inf(0).Caption(), players(c.pos).NickName);
    Pic1_MouseMove(0, 0);
    EXPECT_FALSE(Information->Visible()) << "the table surface hides it";
  }
}

TEST_F(PlayerCardTest, TheCardShowsTheRecord) {
  UserInfo& player = players(2);
  player.Sex = 0;
  player.Location = QStringLiteral("杭州");
  player.Points = 1250;
  player.Credit = -3;
  player.Logins = 88;
  player.Drops = 2;
  player.Wins = 40;
  player.Losses = 41;
  Tou_MouseMove(2, 0, 0, 0, 0);
  // The order of the card's nine rows. Sex 0 reads 女 and 1 reads 男.
  const QStringList expected{"player2", "女", "杭州", "1250", "-3", "88", "2", "40", "41"};
  for (int row = 0; row < 9; ++row)
    EXPECT_EQ(Information->Inf(row).Caption(), expected[row]) << row;
  // Hides the card; while it is shown, another move over the seat would not refresh it.
  Pic1_MouseMove(0, 0);
  player.Sex = 1;
  Tou_MouseMove(2, 0, 0, 0, 0);
  EXPECT_EQ(Information->Inf(1).Caption(), QStringLiteral("男"));
}

TEST_F(PlayerCardTest, AnEmptySeatShowsNoCard) {
  players(1).NickName.clear();
  Tou_MouseMove(1, 0, 0, 0, 0);
  // Loading is asked first, so Visible is read on a loaded card only. A card never loaded passes
  // as well.
  EXPECT_FALSE(Information.IsLoaded() && Information->Visible());
}

TEST_F(PlayerCardTest, TheFirstCardStaysWhileThePointerGoesStraightToAnotherSeat) {
  Tou_MouseMove(3, 0, 0, 0, 0);
  // Seat 2 has a nickname too, so the card stays with seat 3 because it is still shown and not
  // because seat 2 is empty.
  MainForm->Nid.MouseMove(2, 0, 0, 0, 0);
  EXPECT_EQ(Information->Inf(0).Caption(), QStringLiteral("player3"));
  EXPECT_DOUBLE_EQ(Information->Left(), 150 + 10240);
}

}  // namespace
}  // namespace morvast::testing
