// The TextBox control: one line of plain text. MaxLength 0 means no limit (in UTF-16 units, as
// VB's Len). Locked: the user cannot edit it; code still can. Change runs after every change of
// Text, by the user or by code.
#pragma once

#include <QString>

#include "platform/ui/text_look.h"
#include "platform/ui/windowed_control.h"

class QLineEdit;

namespace ui {

class TextBox : public WindowedControl, public TextLook {
 public:
  explicit TextBox(Container* container, QString name = {}, int index = 0);

  Property<QString> Text{this};
  Property<int> MaxLength{this, 0};
  Property<bool> Locked{this, false};
  Property<int> SelStart{this, 0};
  Property<int> SelLength{this, 0};

  ClickSlot Change;

  void CopyDesignFrom(const TextBox& design);

 protected:
  void PropertyChanged(const void* property) override;

 private:
  QLineEdit& Edit() const;
  void UserEdited(const QString& text);
  void SyncSelection();
  bool applying_ = false;
};

}  // namespace ui
