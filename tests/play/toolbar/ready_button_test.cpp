// Ready on the toolbar: one ContinueReady for the coming hand, the table reset once, the
// seat-change screen when the seats are shuffled, and back to the lobby after the game is over.
#include <gtest/gtest.h>

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "ground/rings.h"
#include "play/toolbar/toolbar.h"
#include "table/between_hands.h"
#include "table/seat_records.h"
#include "testkit/session/deliver.h"
#include "testkit/session/session.h"
#include "wire/commands.h"

namespace morvast::testing {
namespace {

// Presses Ready through AnNiu_Click and reads the outcome from the shared table globals, the
// controls of MainForm and the queue of frames to send. SetUp puts those into a known state that a
// press has to change. ReadyFrames empties the queue as it counts, so a test calls it after its
// last press; a second call would see only newer frames.
constexpr std::int16_t kReady = 2;

class ReadyButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetBuffers();
    custom(0).Seat = 4;
    anNiuPressed(2) = false;
    firstReady = -1;
    readyCountOn = true;
    sessionOver = 0;
    between_hands::StartOverForTests();
    MainForm->Number.Visible = true;
    MainForm->Time_Img.Visible = true;
    // Marker for the reset: a table reset empties this caption, so 北 still standing means that no
    // reset ran.
    MainForm->Zhuang.Caption = QStringLiteral("北");
    MainForm->ImgShuffle.Visible = false;
  }
  // The ContinueReady frames queued, each checked byte for byte.
  int ReadyFrames() {
    int count = 0;
    MsgFrame frame;
    while (TakeSendFrame(frame)) {
      // Built with seat code 4 rather than custom(0).Seat, because a press that opens the
      // seat-change screen has set that field to 0 by now, while its frame still carries 4.
      MsgFrame expected = ServerFrame(CmdContinue, 4);
      expected(ValueLow(3)) = ContinueReady;
      // The comparison ends before the session token; bytes from there on are not checked.
      for (long i = 0; i < frame::kSessionToken; ++i) EXPECT_EQ(frame(i), expected(i)) << i;
      ++count;
    }
    return count;
  }
  Session session;
};

TEST_F(ReadyButtonTest, ReadySendsOneContinueReadyAndTheSecondPressChangesNothing) {
  AnNiu_Click(kReady);
  MainFormWindow& form = MainForm.Get();
  EXPECT_TRUE(anNiuPressed(2));
  EXPECT_EQ(firstReady, 0);
  EXPECT_EQ(PictureId(form.AnNiu(2)), ResButton(6).toInt()) << "继续";
  EXPECT_TRUE(form.OK(0).Visible()) << "the own ready mark";
  EXPECT_FALSE(readyCountOn);
  EXPECT_FALSE(form.Number.Visible());
  EXPECT_FALSE(form.Time_Img.Visible());
  EXPECT_EQ(tableCleared, -1);
  EXPECT_EQ(form.Zhuang.Caption(), QString()) << "the table reset for the coming hand";
  // The first press emptied the caption, and a second reset would empty this new one too.
  form.Zhuang.Caption = QStringLiteral("东");
  AnNiu_Click(kReady);
  EXPECT_EQ(form.Zhuang.Caption(), QStringLiteral("东"));
  EXPECT_EQ(ReadyFrames(), 1);
}

TEST_F(ReadyButtonTest, ATableClearedAlreadyIsNotResetAgain) {
  between_hands::TableReset();
  AnNiu_Click(kReady);
  EXPECT_EQ(MainForm->Zhuang.Caption(), QStringLiteral("北"));
  EXPECT_EQ(ReadyFrames(), 1);
}

TEST_F(ReadyButtonTest, TheSeatChangeScreenOpensOnlyWhenTheSeatsAreShuffled) {
  const struct {
    const char* name;
    std::int16_t pending, shuffle;
    bool opened;
  } cases[] = {
      {"announced and shuffled", -1, -1, true},
      {"announced alone", -1, 0, false},
      {"shuffled alone", 0, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture runs SetUp once per test, so each case repeats it to undo the seat, flags and
    // picture of the case before.
    SetUp();
    if (c.pending != 0) between_hands::ScreenPlaced();
    if (c.shuffle != 0) between_hands::ShuffleAnnounced();
    AnNiu_Click(kReady);
    EXPECT_EQ(MainForm->ImgShuffle.Visible(), c.opened);
    EXPECT_EQ(MainForm->TimerShuffle.Enabled(), c.opened);
    EXPECT_EQ(shufflePending, c.opened ? 0 : c.pending);
    EXPECT_EQ(custom(0).Seat, c.opened ? 0 : 4) << "the seats are assigned anew";
    EXPECT_EQ(ReadyFrames(), 1);
    // SetUp does not stop this timer; left running, it would fail the next case, which expects it
    // off.
    MainForm->TimerShuffle.Enabled = false;
  }
}

TEST_F(ReadyButtonTest, AfterTheGameIsOverReadyLeadsBackToTheLobby) {
  sessionOver = -1;
  // The button already counts as pressed, yet this press must still lead out of the table.
  anNiuPressed(2) = true;
  custom(1).Name = QStringLiteral("bob02");
  AnNiu_Click(kReady);
  EXPECT_EQ(ReadyFrames(), 0);
  EXPECT_EQ(custom(1).Name, QString()) << "the table left";
  EXPECT_EQ(MainForm->WindowState(), 1);
  EXPECT_EQ(session.lobby.messages, QStringList{"send 274 61728"});
}

}  // namespace
}  // namespace morvast::testing
