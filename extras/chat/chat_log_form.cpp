// The chat-log window, the chat place and the Alt-then-C pair.
#include "extras/chat/chat_log_form.h"

#include "ground/floating_window.h"
#include "ground/general.h"
#include "ground/main_form.h"
#include "platform/ui/key_codes.h"
#include "resources/design_pictures.h"
#include "table/scale.h"

namespace morvast {
namespace {

constexpr std::int16_t kLogColumns = 44;

}  // namespace

vb::VbArray<std::int16_t, 0, 1> altCKeys;

TalkForm::TalkForm() : ui::Form(QStringLiteral("Talk")) {
  Caption = QStringLiteral("聊天");
  SetUpFloatingWindow(*this, 4785, 2715, design::kChatLog);
  Text1.Move(120, 240, 4575, 2370);
  Label1.Move(120, 0, 4575, 255);
  Label1.BackStyle = ui::vbTransparent;
  Label1.Click = [this] { Hide(); };
  Text1.KeyDown = [this](int& keyCode, int) {
    if (AltCPairDone(keyCode)) Hide();
  };
}

void TalkForm::Form_Load() {
  Alpha = kFloatingWindowAlpha;
  MainForm->UseHandCursor(Label1);
}

void AddChatLogLines(const QString& text) {
  ui::ListBox& log = Talk->Text1;
  AddWrappedText(log, text, kLogColumns);
  // An empty list would otherwise get a TopIndex of -1.
  if (log.ListCount() > 0) log.TopIndex = log.ListCount() - 1;
}

// Key releases are not tracked, so the two keys need not be held together: Alt, Alt, C completes
// the pair, while Alt, X, C does not, because X clears both marks.
bool AltCPairDone(int keyCode) {
  if (keyCode == ui::kVkAlt) {
    altCKeys(0) = 1;
  } else if (keyCode == ui::kVkC) {
    altCKeys(1) = 1;
  } else {
    altCKeys(0) = 0;
    altCKeys(1) = 0;
  }
  if (altCKeys(0) != 1 || altCKeys(1) != 1) return false;
  // Both marks are cleared on success, or the next C or Alt alone would complete the pair again.
  altCKeys(0) = 0;
  altCKeys(1) = 0;
  return true;
}

// Example at scale 1: a window at (600, 300) with a surface at (150, 450) of 12000 by 9000 gives
// the corner (750, 750) and the place (4350, 6690). Below 1 the shares are taken of the window's
// size, but still counted from the surface's corner.
QPointF ChatPlace(const TwipsBox& window, const TwipsBox& table, double scale) {
  const double left = window.left + table.left, top = window.top + table.top;
  if (scale < 1) return {left + 0.27 * window.width, top + 0.60 * window.height};
  return {left + 0.30 * table.width, top + 0.66 * table.height};
}

void ShowAtChatPlace(ui::Form& form) {
  MainFormWindow& table = MainForm.Get();
  const ui::PictureBox& surface = table.Pic1;
  // scaleY alone decides between the two rules, for both axes.
  const QPointF place =
      ChatPlace({table.Left, table.Top, table.Width, table.Height},
                {surface.Left, surface.Top, surface.Width, surface.Height}, scaleY);
  form.Show();
  form.TopMost = true;
  form.Left = place.x();
  form.Top = place.y();
}

void ToggleTalk() {
  // IsLoaded comes first, since reading Visible through Talk would itself load the window.
  if (Talk.IsLoaded() && Talk->Visible) {
    Talk->Hide();
    return;
  }
  ShowAtChatPlace(Talk.Get());
}

}  // namespace morvast
