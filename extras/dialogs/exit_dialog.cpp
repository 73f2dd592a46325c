// The exit dialog.
#include "extras/dialogs/exit_dialog.h"

#include "extras/dialogs/game_over_dialog.h"
#include "ground/data.h"
#include "ground/floating_window.h"
#include "ground/leave_door.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "resources/design_pictures.h"

namespace morvast {

namespace {

constexpr double kWidth = 4800, kHeight = 2700;   // twips, not scaled with the table
constexpr long kOkButton = 0, kCancelButton = 2;  // in ResDialogButton

const QString kInHandWarning = QStringLiteral("游戏正在进行，逃跑会扣分！");
const QString kRoundWarning = QStringLiteral("您未打完一圈，逃跑会扣分！");

void StyleLabel(ui::Label& label) {
  label.Alignment = ui::vbCenter;
  label.FontName = QStringLiteral("宋体");
  label.FontSize = 14.25;
  label.FontBold = true;
  label.ForeColor = 0xC0FFFF;
  label.BackStyle = ui::vbTransparent;
}

// A running hand takes precedence over an unfinished round. With inHand 0, handCount 3 and
// roundDone 0 the round warning shows; with handCount 0 the label is hidden and its caption stays
// as it was.
void SetWarning(ui::Label& warning) {
  if (inHand != 0) {
    warning.Caption = kInHandWarning;
    warning.Visible = true;
  } else if (handCount >= 1 && roundDone == 0) {
    warning.Caption = kRoundWarning;
    warning.Visible = true;
  } else {
    warning.Visible = false;
  }
}

}  // namespace

frmExitForm::frmExitForm() : ui::Form(QStringLiteral("frmExit")) {
  Caption = QStringLiteral("退出");
  SetUpFloatingWindow(*this, kWidth, kHeight, design::kExitDialog);
  Label2.Move(480, 480, 3975, 330);
  StyleLabel(Label2);
  Label2.Caption = kInHandWarning;
  Label1.Move(720, 960, 3495, 330);
  StyleLabel(Label1);
  Label1.Caption = QStringLiteral("您真的要退出吗？");
  pbCloseMe.Move(720, 1680);
  pbCancel.Move(2760, 1680);
  pbCloseMe.Click = pbCloseMe_Click;
  pbCancel.Click = pbCancel_Click;
}

void frmExitForm::Form_Load() {
  Alpha = kFloatingWindowAlpha;
  LoadGifRes(ResDialogButton(kOkButton), QStringLiteral("GIF"), pbCloseMe);
  LoadGifRes(ResDialogButton(kCancelButton), QStringLiteral("GIF"), pbCancel);
  MainForm->UseHandCursor(pbCloseMe);
  MainForm->UseHandCursor(pbCancel);
  // Applies to the load alone: ToggleExitDialog calls SetWarning after loading the form, and that
  // call settles both caption and visibility for the opening.
  Label2.Visible = inHand != 0;
  // Decided once per load, so a dialog that was merely hidden and is shown again keeps the
  // background it was loaded with.
  if (shuffleShown != 0) Picture = ui::Picture();
}

void ToggleExitDialog() {
  if (LeaveInProgress()) return;
  // IsLoaded is asked first because touching the form loads it; without that test a mere look at
  // Visible would create the dialog.
  if (frmExit.IsLoaded() && frmExit->Visible) {
    frmExit->Hide();
    return;
  }
  frmExitForm& dialog = frmExit.Get();
  CentreOverTableWindow(dialog);
  // Repeated at every opening, not just at load, because the dialog survives being hidden while
  // inHand, handCount and roundDone can change.
  SetWarning(dialog.Label2);
  dialog.Show();
}

void pbCloseMe_Click() { LeaveTable(); }

void pbCancel_Click() { frmExit.Unload(); }

}  // namespace morvast
