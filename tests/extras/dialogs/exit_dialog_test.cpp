// The exit dialog: the openers' rule with its warning, and leaving the table by its confirm button.
#include "extras/dialogs/exit_dialog.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/peers.h"
#include "table/seat_records.h"
#include "testkit/session/deliver.h"
#include "testkit/session/session.h"
#include "wire/commands.h"

namespace morvast::testing {
namespace {

// Opens and closes the exit dialog through ToggleExitDialog and presses its two buttons through
// their click handlers. The warning depends on the globals inHand, handCount and roundDone at the
// moment of opening, so the tests set these first. Confirming resets the table, unloads the
// dialog, minimises the table window and sends the lobby a message, or ends the program when the
// lobby is absent. With a plug-in and an open socket, the last test also follows the plug-in call
// and the frame sent to the server.
const QString kInHand = QStringLiteral("游戏正在进行，逃跑会扣分！");
const QString kRound = QStringLiteral("您未打完一圈，逃跑会扣分！");

class ExitDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These are globals and outlive a test, so each test starts from a table where no hand has
    // been played.
    inHand = 0;
    handCount = 0;
    roundDone = 0;
    // This seat number comes back in the leave frame that the last test expects.
    custom(0).Seat = 4;
    // A name in another seat, so that clearing it shows that the table was reset.
    custom(1).Name = QStringLiteral("bob02");
  }
  Session session;
};

TEST_F(ExitDialogTest, TheWarningFollowsTheMomentAtEveryOpening) {
  // A hand in progress decides first, even after a full round. Between hands the warning needs a
  // nonzero handCount and a roundDone of 0; before the first hand there is none.
  const struct {
    const char* name;
    std::int16_t inHand, handCount, roundDone;
    const QString* warning;  // null: hidden
  } cases[] = {
      {"before any hand", 0, 0, 0, nullptr},
      {"during a hand", -1, 1, 0, &kInHand},
      {"between hands before a full round", 0, 2, 0, &kRound},
      {"between hands after a full round", 0, 4, -1, nullptr},
      {"during a hand after a full round", -1, 5, -1, &kInHand},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    inHand = c.inHand;
    handCount = c.handCount;
    roundDone = c.roundDone;
    ToggleExitDialog();
    ASSERT_TRUE(frmExit->Visible());
    EXPECT_EQ(frmExit->Label2.Visible(), c.warning != nullptr);
    if (c.warning) {
      EXPECT_EQ(frmExit->Label2.Caption(), *c.warning);
    }
    // Closes the dialog again, so the next case starts with an opening that works out its warning
    // afresh.
    ToggleExitDialog();
    EXPECT_FALSE(frmExit->Visible()) << "the second opener hides it";
    EXPECT_TRUE(frmExit.IsLoaded()) << "hidden, not unloaded";
  }
}

TEST_F(ExitDialogTest, TheDialogOpensCentredOverTheTableWindow) {
  MainFormWindow& table = MainForm.Get();
  table.Move(300, 600, 15360, 11520);
  ToggleExitDialog();
  // Centring leaves half the spare width on the left: (15360 - 4800) / 2 = 5280, added to the
  // window's own 300.
  EXPECT_DOUBLE_EQ(frmExit->Left(), 300 + 5280);
  EXPECT_DOUBLE_EQ(frmExit->Top(), 600 + 4410);
  EXPECT_DOUBLE_EQ(frmExit->Width(), 4800);
  EXPECT_EQ(frmExit->Alpha(), 200);
}

TEST_F(ExitDialogTest, CancelUnloadsTheDialog) {
  ToggleExitDialog();
  pbCancel_Click();
  EXPECT_FALSE(frmExit.IsLoaded());
}

TEST_F(ExitDialogTest, ConfirmingOnAClosedSocketSendsNothingAndStillLeaves) {
  ToggleExitDialog();
  inHand = -1;
  pbCloseMe_Click();
  EXPECT_EQ(inHand, 0);
  EXPECT_EQ(custom(1).Name, QString()) << "the table reset";
  EXPECT_FALSE(frmExit.IsLoaded());
  // 1 is the minimised window state.
  EXPECT_EQ(MainForm->WindowState(), 1);
  EXPECT_EQ(session.lobby.messages, QStringList{"send 274 61728"}) << "the lobby restored";
}

TEST_F(ExitDialogTest, ConfirmingWithTheLobbyGoneEndsTheProgram) {
  session.lobby.present = false;
  ToggleExitDialog();
  // The handler is handed over uncalled, so that EndCodeOf can run it and return the code with
  // which it ends the program.
  EXPECT_EQ(EndCodeOf(pbCloseMe_Click), vb::ExitCode::LobbyMissing);
}

TEST_F(ExitDialogTest, ConfirmingTellsThePluginFirstAndSendsOneLeaveFrameForTwoPresses) {
  LoopbackServer server;
  ASSERT_TRUE(server.Connect(Winsock1()));
  session.RunPlugin();
  ToggleExitDialog();
  bool openedDuringLeave = true;
  // Queued with a zero delay, so it runs when the outer press below lets events through while it
  // waits for the plug-in. The dialog is still visible then; an opener that acted would hide it
  // and make the flag false.
  QTimer::singleShot(0, [&] {
    pbCloseMe_Click();  // a second press inside the plug-in's wait
    ToggleExitDialog();
    openedDuringLeave = frmExit->Visible();
  });
  pbCloseMe_Click();
  EXPECT_TRUE(openedDuringLeave) << "the opener changes nothing while the leave runs";
  // One entry for two presses: the inner press does not tell the plug-in again.
  EXPECT_EQ(session.prop.calls.filter("UpdataMyProp"), QStringList{"UpdataMyProp 0"});
  const std::vector<QByteArray> frames = server.Frames();
  // Asserted before frames[0] is read. A second leave frame from the inner press would make this
  // 2.
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], Bytes(ServerFrame(CmdContinue, 4))) << "the leave frame, no token";
  EXPECT_EQ(session.lobby.messages, QStringList{"send 274 61728"});
}

}  // namespace
}  // namespace morvast::testing
