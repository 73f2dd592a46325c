/*
 * Builds a modeless dialog with one text from the caller and two picture buttons.
 * ShowGameOverDialog gets the form through frmOtherExit, sets the text, centres it and shows it.
 * The constructor wires the buttons to BackToLobby and StayAtTable, which both return at once
 * while inHand is set. CentreOverTableWindow serves the exit dialog as well.
 */
#include "extras/dialogs/game_over_dialog.h"

#include "ground/data.h"
#include "ground/floating_window.h"
#include "ground/leave_door.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "resources/design_pictures.h"

namespace morvast {
namespace {

constexpr double kWidth = 4785, kHeight = 2700;  // twips, not scaled with the table
constexpr double kButtonPixels[2] = {70, 30};

void SizeButton(ui::Image& button) {
  button.Stretch = true;
  button.Width = kButtonPixels[0] * ui::kTwipsPerPixel;
  button.Height = kButtonPixels[1] * ui::kTwipsPerPixel;
  // The hand cursor is set only if the table window is already loaded, so sizing a button never
  // loads it.
  if (MainForm.IsLoaded()) MainForm->UseHandCursor(button);
}

void BackToLobby() {
  if (inHand != 0) return;
  ReturnToLobby();
}

void StayAtTable() {
  if (inHand != 0) return;
  sessionOver = -1;
  MainForm->WindowState = 0;
  frmOtherExit.Unload();
}

}  // namespace

frmOtherExitForm::frmOtherExitForm() : ui::Form(QStringLiteral("frmOtherExit")) {
  Caption = QStringLiteral("退出");
  SetUpFloatingWindow(*this, kWidth, kHeight, design::kGameOverDialog);
  Label1.Move(480, 600, 3855, 1020);
  Label1.FontName = QStringLiteral("宋体");
  Label1.FontSize = 14.25;
  Label1.ForeColor = 0xC0FFFF;
  Label1.BackStyle = ui::vbTransparent;
  Label1.WordWrap = true;
  imgOK.Move(720, 1680);
  LoadDesignPicture(design::kGameOverOk, imgOK);
  imgCancel.Move(2520, 1680);
  LoadDesignPicture(design::kGameOverCancel, imgCancel);
  imgOK.Click = BackToLobby;
  imgCancel.Click = StayAtTable;
}

void frmOtherExitForm::Form_Load() {
  Alpha = kFloatingWindowAlpha;
  SizeButton(imgOK);
  SizeButton(imgCancel);
}

void ShowGameOverDialog(const QString& text) {
  frmOtherExitForm& dialog = frmOtherExit.Get();
  dialog.Label1.Caption = text;
  dialog.TopMost = true;
  CentreOverTableWindow(dialog);
  dialog.Show();
}

void CentreOverTableWindow(ui::Form& dialog) {
  const MainFormWindow& table = MainForm.Get();
  // Half the difference in size is added to the table's corner: a table at Left 1000, 15000 wide,
  // puts a 4785 wide dialog at 1000 + 5107.5 = 6107.5. A dialog larger than the table overhangs it
  // equally on both sides.
  dialog.Move(table.Left + (table.Width - dialog.Width) / 2,
              table.Top + (table.Height - dialog.Height) / 2);
}

}  // namespace morvast
