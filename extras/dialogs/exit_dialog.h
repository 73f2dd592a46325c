// The exit dialog frmExit (caption "退出", borderless, not in the task bar, 200/255 translucent):
// Label2 warns of the penalty for leaving, Label1 asks "您真的要退出吗？"; pbCloseMe leaves the
// table, pbCancel unloads the dialog. Loaded by its first opening; hidden and shown by
// ToggleExitDialog; unloaded by its buttons, by ResetToLobby and by the boss key.
#pragma once

#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace morvast {

class frmExitForm : public ui::Form {
 public:
  frmExitForm();

  ui::Label Label2{this, QStringLiteral("Label2")};
  ui::Label Label1{this, QStringLiteral("Label1")};
  ui::Image pbCloseMe{this, QStringLiteral("pbCloseMe")};
  ui::Image pbCancel{this, QStringLiteral("pbCancel")};

 protected:
  // Alpha 200, the buttons' pictures, Label2 shown only during a hand, no background picture while
  // the seat-change screen is up.
  void Form_Load() override;
};

inline ui::FormRef<frmExitForm> frmExit;

// The openers' rule (the toolbar's exit button, the close button, Esc): a shown dialog is hidden
// (not unloaded); otherwise it is centred over the table window, its warning set for the moment
// (during a hand "游戏正在进行，逃跑会扣分！"; between hands after a first hand and before a full
// round "您未打完一圈，逃跑会扣分！"; else hidden) and shown. Does nothing while a leave is in
// progress.
void ToggleExitDialog();

// pbCloseMe: the table's leave, asked of its owner (LeaveTable, ground/leave_door.h); the dialog
// is unloaded by ResetToLobby.
void pbCloseMe_Click();

// pbCancel: the dialog unloaded, so the next opening loads it afresh.
void pbCancel_Click();

}  // namespace morvast
