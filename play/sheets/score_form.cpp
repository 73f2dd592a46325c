/*
 * Lays out the score sheet window and supplies the centring and emptying helpers around it. Seat
 * pos owns two lists, State(pos) above and State(pos + kSheetSeats) below it. The contents come
 * from outside: ShowScoreSheet or LoadHandRecord writes straight into the controls, and showing
 * the window is a separate step. CentreOverTable also serves Hero.
 */
#include "play/sheets/score_form.h"

#include "extras/chat/chat_windows.h"
#include "ground/floating_window.h"
#include "ground/lobby_door.h"
#include "ground/main_form.h"
#include "platform/ui/key_codes.h"
#include "platform/vb/guard.h"
#include "play/sheets/score_sheet.h"
#include "play/sheets/sheet_window.h"
#include "resources/design_pictures.h"

namespace morvast {

namespace {

constexpr int kWidth = 647;
constexpr int kHeight = 471;
constexpr ui::Color kFinalScoreColor = ui::RGB(255, 0, 0);

struct Box {
  double left, top, width, height;
};

// In pixels. The upper lists end at 78 + 326 = 404, 10 above the lower ones, so a taller upper
// list needs the lower row moved too.
constexpr Box kUpperLists[kSheetSeats] = {
    {4, 78, 153, 326}, {162, 78, 159, 326}, {326, 78, 155, 326}, {486, 78, 157, 326}};
constexpr Box kLowerLists[kSheetSeats] = {
    {6, 414, 149, 50}, {164, 414, 155, 50}, {328, 414, 151, 50}, {488, 414, 153, 50}};
constexpr double kColumns[kSheetSeats] = {6, 164, 328, 490};
constexpr double kNameLefts[kSheetSeats] = {56, 214, 376, 536};
constexpr Box kHotSpots[2] = {{600, 6, 21, 17}, {620, 4, 21, 19}};

void PlaceList(ui::ListBox& list, const Box& box, double fontSize) {
  PlaceSheetList(list, box.left, box.top, box.width, box.height, fontSize);
}

}  // namespace

ScoreForm::ScoreForm()
    : ui::Form(QStringLiteral("Score"), ui::ScaleUnits::Pixels),
      State(this, QStringLiteral("State"), 2 * kSheetSeats),
      Tou(this, QStringLiteral("Tou"), kSheetSeats),
      ID(this, QStringLiteral("ID"), kSheetSeats),
      Image1(this, QStringLiteral("Image1"), 2) {
  Caption = QStringLiteral("战绩板");
  // Lets the form see a key before the focused control does; otherwise F1 would be lost while one
  // of the lists has the focus.
  KeyPreview = true;
  SetUpFloatingWindow(*this, kWidth * ui::kTwipsPerPixel, kHeight * ui::kTwipsPerPixel,
                      design::kScoreSheet);
  for (int spot = 0; spot < 2; ++spot) {
    const Box& box = kHotSpots[spot];
    Image1(spot).Move(box.left, box.top, box.width, box.height);
  }
  Image1.Click = [this](int) { Hide(); };
  for (int pos = 0; pos < kSheetSeats; ++pos) {
    PlaceList(State(pos), kUpperLists[pos], 9);
    PlaceList(State(pos + kSheetSeats), kLowerLists[pos], 12);
    // Fixed here for the lower lists only; the upper lists take their colour from the sheet's
    // ForeColor.
    State(pos + kSheetSeats).ForeColor = kFinalScoreColor;
    Tou(pos).Move(kColumns[pos], 26, 45, 41);
    Tou(pos).Stretch = true;
    ui::Label& name = ID(pos);
    name.Left = kNameLefts[pos];
    name.Top = 40;
    name.AutoSize = true;
    name.BackStyle = ui::vbTransparent;
    name.FontName = QStringLiteral("宋体");
    name.FontSize = 10.5;
    name.FontBold = true;
    // Read from the sheet, so a window first loaded after MarkSheetWinner starts with the win's
    // colours.
    name.ForeColor = scoreSheet.IDColor(pos);
    name.Caption = QStringLiteral("玩家%1").arg(pos);
  }
}

void ScoreForm::Form_Load() {
  Alpha = kFloatingWindowAlpha;
  CentreOverTable(*this);
  for (int spot = 0; spot < 2; ++spot) MainForm->UseHandCursor(Image1(spot));
}

void ScoreForm::Form_MouseDown(int, int, double, double) { StartSystemMove(); }

void ScoreForm::Form_KeyDown(int keyCode, int) {
  if (keyCode != ui::kVkF1) return;
  vb::Step([this] { Hide(); });
  vb::Step([] { MainForm->WindowState = 1; });
  vb::Step(HideLoadedChatWindows);
  vb::Step([] { ui::UnloadForms({"Information"}); });
  vb::Step(MinimiseLobby);
}

// Half the difference in size is added to the surface's position: with the table at 1000, Pic1 at
// 300 and 9000 high, a window 7000 high gets Top 1000 + 300 + 1000 = 2300. A window larger than
// the surface gives a negative half and sticks out equally on both sides.
void CentreOverTable(ui::Form& window) {
  MainFormWindow& table = MainForm.Get();
  window.Top = table.Top + table.Pic1.Top + (table.Pic1.Height - window.Height) / 2;
  window.Left = table.Left + table.Pic1.Left + (table.Pic1.Width - window.Width) / 2;
}

void EmptyScore() {
  // Touching Score would load it, so an unloaded window is left alone.
  if (!Score.IsLoaded()) return;
  // Only the controls are emptied; scoreSheet keeps its hand.
  for (long pos = 0; pos <= 3; ++pos) {
    Score->Tou(pos).Picture = ui::Picture();
    Score->ID(pos).Caption = QString();
    Score->State(pos).Clear();
    Score->State(pos + kSheetSeats).Clear();
  }
  Score->Hide();
}

}  // namespace morvast
