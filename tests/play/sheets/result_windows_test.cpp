// The Score and Hero windows: translucent and centred when loaded, the hot spots, F1 in Score,
// Hero's rows kept in step and a double click opening its hand, and the sheet put on Score.
#include <QWidget>

#include "extras/chat/chat_log_form.h"
#include "extras/chat/quick_phrase_form.h"
#include "ground/floating_window.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/surface.h"
#include "play/sheets/hand_record.h"
#include "play/sheets/hero_form.h"
#include "play/sheets/score_form.h"
#include "play/sheets/score_sheet.h"
#include "tests/play/sheets/sheet_fixture.h"

namespace morvast::testing {
namespace {

using ResultWindowsTest = SheetTest;

// The table window shown at a place of its own, so that centring has something to add.
void PlaceTable() {
  MainForm->Move(1500, 900, 1024 * 15, 768 * 15);
  // State 0 is the normal window and 1 the minimised one, which the F1 test expects to find here
  // afterwards.
  MainForm->WindowState = 0;
  MainForm->Show();
}

void ExpectCentred(const ui::Form& window) {
  const MainFormWindow& table = MainForm.Get();
  // The centre is that of Pic1 inside the table window, not of the table window itself, so Pic1's
  // own offset is added to the table's. A window wider than Pic1 gives a negative half and starts
  // to the left of it.
  EXPECT_EQ(window.Left(), table.Left + table.Pic1.Left + (table.Pic1.Width - window.Width) / 2);
  EXPECT_EQ(window.Top(), table.Top + table.Pic1.Top + (table.Pic1.Height - window.Height) / 2);
}

void ExpectLoadedHiddenTranslucentAndCentred(ui::Form& window) {
  EXPECT_EQ(window.Alpha(), kFloatingWindowAlpha);
  // Alpha is the form's own record of its translucency, from 0 to 255; the opacity of the real Qt
  // window is checked as well, on Qt's scale from 0 to 1.
  EXPECT_DOUBLE_EQ(window.Window().windowOpacity(), kFloatingWindowAlpha / 255.0);
  ExpectCentred(window);
  EXPECT_FALSE(window.Visible);
  EXPECT_EQ(window.WindowState(), 0);
}

TEST_F(ResultWindowsTest, BothWindowsLoadHiddenTranslucentAndCentredOverTheTable) {
  // The table has to be in place before the two windows are touched, since they take their
  // position from it when they load.
  PlaceTable();
  ExpectLoadedHiddenTranslucentAndCentred(Score.Get());
  ExpectLoadedHiddenTranslucentAndCentred(Hero.Get());
  EXPECT_EQ(Score->Width(), 647 * 15);
  EXPECT_EQ(Hero->Height(), 454 * 15);
}

TEST_F(ResultWindowsTest, EitherHotSpotHidesItsWindowAndKeepsTheContents) {
  PlaceTable();
  const struct {
    const char* name;
    ui::Form& window;
    ui::ControlArray<ui::Image>& spots;
  } windows[] = {{"Score", Score.Get(), Score->Image1}, {"Hero", Hero.Get(), Hero->Image1}};
  Score->State(0).AddItem("kept");
  for (const auto& w : windows) {
    for (long spot = 0; spot <= 1; ++spot) {
      // The click on the spot before has hidden the window, so it is shown anew for each one.
      w.window.Show();
      EXPECT_EQ(w.spots(spot).MousePointer(), kCustomPointer) << w.name;
      ui::ClickAt(ui::CentreOf(w.spots(spot)), Qt::LeftButton);
      EXPECT_FALSE(w.window.Visible) << w.name << " " << spot;
    }
  }
  // Finding the line after another show tells hiding from unloading: the same window comes back
  // with its list intact.
  Score->Show();
  EXPECT_EQ(Lines(Score->State(0)), QStringList{"kept"});
}

TEST_F(ResultWindowsTest, F1InScoreHidesTheResultAndChatWindowsAndMinimisesTableAndLobby) {
  PlaceTable();
  Talk->Text1.AddItem("hello");
  Talk->Show();
  huifu->Show();
  // An extra form under this name stands for an open player card. Talk and huifu are only hidden
  // by F1, but this one has to leave the list of loaded forms, which the loop further down checks.
  ui::Form& card = ui::LoadNew<ui::Form>(QStringLiteral("Information"));
  card.Show();
  Score->Show();
  Score->State(2).SetFocus();

  // The key goes to the list that has the focus, not to the form, so the form must see it before
  // its controls do.
  ASSERT_TRUE(ui::PressKey(Score->State(2).Widget(), ui::kVkF1, 0)) << "through key preview";
  EXPECT_FALSE(Score->Visible);
  EXPECT_EQ(Score->WindowState(), 0) << "the next show is a normal one";
  EXPECT_EQ(MainForm->WindowState(), 1);
  EXPECT_FALSE(Talk->Visible);
  EXPECT_EQ(Lines(Talk->Text1), QStringList{"hello"}) << "the chat log is kept";
  EXPECT_FALSE(huifu->Visible);
  for (ui::Form* form : ui::LoadedForms()) EXPECT_NE(form->Name(), "Information");
  // The lobby is a window outside the program and is reached by a message, so the test looks at
  // the last one sent to it.
  EXPECT_EQ(session.lobby.messages.filter("send ").back(), "send 274 61472");
}

TEST_F(ResultWindowsTest, OtherKeysInScoreDoNothing) {
  PlaceTable();
  Score->Show();
  ASSERT_TRUE(ui::PressKey(Score->State(0).Widget(), 113, 0));
  EXPECT_TRUE(Score->Visible);
  EXPECT_EQ(MainForm->WindowState(), 0);
  // This is the message that the F1 test expects; without it the lobby stays as it is.
  EXPECT_TRUE(session.lobby.messages.filter("send 274 61472").isEmpty());
}

// Hero with one row per hand of `hands` (its hand number, "h<n>" as each seat's score) and each of
// those hands saved with the names "hand<n>-<seat>".
void SettleHands(const std::vector<std::int16_t>& hands) {
  // Row, saved record and rowHand entry are added together, because rowHand is what leads from a
  // row back to the hand number. For hand 4, FillSheet gets the tag "hand4-", so seat 1 is named
  // "hand4-1" and the first line of list 0 is "hand4-0.0". Afterwards scoreSheet holds the last
  // hand of the list.
  for (std::int16_t hand : hands) {
    FillSheet(1, QStringLiteral("hand%1-").arg(hand));
    SaveHandRecord(hand);
    Hero->Num.AddItem(QString::number(hand));
    for (long pos = 0; pos <= 3; ++pos) Hero->Grade(pos).AddItem(QStringLiteral("h%1").arg(hand));
    Hero->rowHand.push_back(hand);
  }
}

TEST_F(ResultWindowsTest, AClickOnARowSelectsItAndItsScrollInAllFiveLists) {
  PlaceTable();
  // Forty rows are meant to be more than a list can show at once, so that there is a scroll
  // position to keep in step.
  std::vector<std::int16_t> hands;
  for (std::int16_t hand = 1; hand <= 40; ++hand) hands.push_back(hand);
  SettleHands(hands);
  Hero->Show();
  // Index 0 is the list of hand numbers and 1 to 4 are the seats, so the click {3, 5, 2} lands in
  // Grade(2), on row 5, with row 2 at the top.
  ui::ListBox* lists[] = {&Hero->Num, &Hero->Grade(0), &Hero->Grade(1), &Hero->Grade(2),
                          &Hero->Grade(3)};
  const struct { int clicked, row, top; } clicks[] = {{0, 30, 20}, {3, 5, 2}, {4, 39, 25}};
  for (const auto& click : clicks) {
    ui::ListBox& list = *lists[click.clicked];
    // Only the list to be clicked is scrolled; the other four can reach the same top row only by
    // following the click.
    list.TopIndex = click.top;
    ui::ClickAt(ui::RowCentreOf(list, click.row), Qt::LeftButton);
    for (const ui::ListBox* other : lists) {
      EXPECT_EQ(other->ListIndex(), click.row) << other->Name().toStdString() << other->Index();
      // The comparison is with where the clicked list really stands, not with click.top, so it
      // also holds when a list stops scrolling earlier.
      EXPECT_EQ(other->TopIndex(), list.TopIndex()) << other->Name().toStdString();
    }
  }
}

TEST_F(ResultWindowsTest, ADoubleClickOnARowOfGrade2OpensThatRowsHand) {
  PlaceTable();
  // Row 2 belongs to hand 4. Counting rows from 1 would give hand 3, which has no record, so the
  // number has to come from rowHand.
  SettleHands({1, 2, 4});  // hand 3 was abandoned
  FillSheet(1, "latest");
  Hero->Show();
  // Moved off its place so that the later check shows the double click centring the window again.
  Score->Move(0, 0);
  ui::DoubleClickAt(ui::RowCentreOf(Hero->Grade(2), 2));
  EXPECT_EQ(Hero->Num.ListIndex(), 2);
  for (long pos : {0, 1, 3}) EXPECT_EQ(Hero->Grade(pos).ListIndex(), 2);
  EXPECT_EQ(Score->ID(1).Caption(), "hand4-1");
  EXPECT_EQ(Lines(Score->State(0)), QStringList{"hand4-0.0"});
  EXPECT_TRUE(Score->Visible);
  EXPECT_TRUE(Hero->Visible);
  ExpectCentred(Score.Get());
  EXPECT_EQ(scoreSheet.name(1), "latest1") << "the sheet of the latest hand is not touched";

  // The list of hand numbers opens a hand just as the seats' lists do, and the new record replaces
  // the one on display.
  ui::DoubleClickAt(ui::RowCentreOf(Hero->Num, 0));
  EXPECT_EQ(Score->ID(1).Caption(), "hand1-1");
}

TEST_F(ResultWindowsTest, ADoubleClickOnAnEmptyListShowsScoreAsItWas) {
  PlaceTable();
  FillScoreWithOldContents();
  Hero->Show();
  // With no rows there is no hand to look up: Score comes up, but nothing is loaded onto it.
  ui::DoubleClickAt(ui::CentreOf(Hero->Grade(1)));
  EXPECT_TRUE(Score->Visible);
  EXPECT_EQ(Score->ID(0).Caption(), "before");
  EXPECT_EQ(Lines(Score->State(0)), QStringList{"old"});
}

TEST_F(ResultWindowsTest, TheSheetPutsItsNamesAndAvatarsOnScore) {
  FillScoreWithOldContents();
  FillSheet(2, "p");
  // Avatars run from 0 to 19. For "20" and for the empty text the picture stays as
  // FillScoreWithOldContents set it, which is 10 plus the seat, so 12 and 13.
  Assign(scoreSheet.PicIndex, {"0", "19", "20", ""});
  ShowScoreSheet(scoreSheet);
  for (long pos = 0; pos <= 3; ++pos)
    EXPECT_EQ(Score->ID(pos).Caption(), "p" + QString::number(pos));
  EXPECT_EQ(PictureId(Score->Tou(0)), ResHead(0).toInt());
  EXPECT_EQ(PictureId(Score->Tou(1)), ResHead(19).toInt());
  EXPECT_EQ(PictureId(Score->Tou(2)), ResHead(12).toInt()) << "20 names no avatar";
  EXPECT_EQ(PictureId(Score->Tou(3)), ResHead(13).toInt()) << "none named";
  EXPECT_EQ(Score->ID(0).ForeColor(), kWinnerNameColor);
  EXPECT_EQ(Lines(Score->State(7)), (QStringList{"p7.0", "p7.1"}));
}

}  // namespace
}  // namespace morvast::testing
