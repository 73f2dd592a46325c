// The game-over and disconnection dialog frmOtherExit (caption "退出", borderless, not in the task
// bar, 200/255 translucent): Label1 shows the text its caller sets; imgOK leads back to the lobby,
// imgCancel keeps the player at the table to look at it. Both do nothing while a hand is in play.
// Loaded by its first touch, hidden; unloaded by its buttons and by ResetToLobby.
#pragma once

#include <QString>

#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace morvast {

class frmOtherExitForm : public ui::Form {
 public:
  frmOtherExitForm();

  ui::Label Label1{this, QStringLiteral("Label1")};
  ui::Image imgOK{this, QStringLiteral("imgOK")};
  ui::Image imgCancel{this, QStringLiteral("imgCancel")};

 protected:
  void Form_Load() override;
};

inline ui::FormRef<frmOtherExitForm> frmOtherExit;

// Sets Label1 to `text`, centres the dialog over the table window, makes it top-most and shows it
// (modeless).
void ShowGameOverDialog(const QString& text);

// Places a dialog centred over the whole table window (twips), as both leave dialogs open.
void CentreOverTableWindow(ui::Form& dialog);

}  // namespace morvast
