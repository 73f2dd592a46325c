// The TextBox control on QLineEdit.
#include "platform/ui/text_box.h"

#include <QLineEdit>

namespace ui {

TextBox::TextBox(Container* container, QString name, int index)
    : WindowedControl(container, std::move(name), index, std::make_unique<QLineEdit>()),
      TextLook(this) {
  QLineEdit& edit = Edit();
  edit.setFrame(false);
  ForwardWidgetEvents(&edit);
  // textEdited fires for typing but not for setText, so a change made by code raises Change from
  // PropertyChanged instead, and just once.
  QObject::connect(&edit, &QLineEdit::textEdited,
                   [this](const QString& text) { UserEdited(text); });
  QObject::connect(&edit, &QLineEdit::selectionChanged, [this] { SyncSelection(); });
  QObject::connect(&edit, &QLineEdit::cursorPositionChanged, [this](int, int) { SyncSelection(); });
  ApplyLookTo(edit);
}

QLineEdit& TextBox::Edit() const { return static_cast<QLineEdit&>(Widget()); }

void TextBox::UserEdited(const QString& text) {
  // A plain assignment would call PropertyChanged, which sets the text again and raises Change a
  // second time.
  Text.StoreFromOwner(text);
  SyncSelection();
  if (Change) {
    // The copy keeps the running handler alive if it assigns a new one to Change.
    ClickSlot copy = Change;
    copy();
  }
}

void TextBox::SyncSelection() {
  // Qt signals selection changes while PropertyChanged is still applying values; reading them back
  // then would overwrite what is being set.
  if (applying_) return;
  QLineEdit& edit = Edit();
  if (edit.hasSelectedText()) {
    SelStart.StoreFromOwner(edit.selectionStart());
    SelLength.StoreFromOwner(static_cast<int>(edit.selectedText().size()));
  } else {
    SelStart.StoreFromOwner(edit.cursorPosition());
    SelLength.StoreFromOwner(0);
  }
}

void TextBox::CopyDesignFrom(const TextBox& design) {
  CopyWindowedFrom(design);
  MaxLength = design.MaxLength;
  Locked = design.Locked;
  CopyLookFrom(design);
  Text = design.Text;
  // Copied last, so that assigning Text above does not run the design's handler.
  Change = design.Change;
}

void TextBox::PropertyChanged(const void* property) {
  QLineEdit& edit = Edit();
  if (property == &Text) {
    // Code may set a text longer than MaxLength, as in VB; the user cannot type past it.
    applying_ = true;
    // QLineEdit cuts text to its limit, so the limit is raised before the text is set.
    edit.setMaxLength(32767);
    edit.setText(Text);
    if (MaxLength > 0 && Text->size() <= MaxLength) edit.setMaxLength(MaxLength);
    applying_ = false;
    SyncSelection();
    if (Change) {
      ClickSlot copy = Change;
      copy();
    }
  } else if (property == &MaxLength) {
    // Does not go below the current length, which would cut the text: MaxLength 5 with 8
    // characters gives 8.
    edit.setMaxLength(MaxLength > 0 ? std::max<int>(MaxLength, edit.text().size()) : 32767);
  } else if (property == &Locked) {
    edit.setReadOnly(Locked);
  } else if (property == &SelStart || property == &SelLength) {
    const int length = static_cast<int>(edit.text().size());
    // Clamped to the text and stored back: with 10 characters, SelStart 8 and SelLength 5 become 8
    // and 2.
    const int start = std::clamp<int>(SelStart, 0, length);
    const int count = std::clamp<int>(SelLength, 0, length - start);
    applying_ = true;
    if (count > 0)
      edit.setSelection(start, count);
    else
      edit.setCursorPosition(start);
    applying_ = false;
    SelStart.StoreFromOwner(start);
    SelLength.StoreFromOwner(count);
  } else if (IsLookProperty(property)) {
    ApplyLookTo(Edit());
  } else {
    WindowedControl::PropertyChanged(property);
  }
}

}  // namespace ui
