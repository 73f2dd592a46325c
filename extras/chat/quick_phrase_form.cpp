// The quick-phrase window and its handlers.
#include "extras/chat/quick_phrase_form.h"

#include "extras/chat/chat_compose.h"
#include "extras/chat/chat_log_form.h"
#include "extras/chat/chat_phrases.h"
#include "extras/chat/whisper.h"
#include "ground/floating_window.h"
#include "ground/main_form.h"
#include "platform/vb/rnd.h"
#include "resources/design_pictures.h"
#include "wire/commands.h"
#include "wire/frame_writer.h"

namespace morvast {
namespace {

constexpr std::int16_t kVoiceLetter = 97;  // a
constexpr int kNeverWhispers = 4;
const ui::Color kListColor = ui::RGB(0xC0, 0xFF, 0xFF);

void DesignList(ui::ListBox& list) {
  list.Move(120, 240, 4575, 2340);
  list.FontName = QStringLiteral("宋体");
  list.FontSize = 14.25;
  list.BackColor = kListColor;
}

// Both buttons share this code through member pointers: `chosen` is the button's own list, `other`
// the one it replaces. The lists lie in the same place, so one is shown and the other hidden.
void OpenPhraseList(ui::ListBox HuifuForm::*chosen, ui::ListBox HuifuForm::*other) {
  if (Talk.IsLoaded() && Talk->Visible) Talk->Hide();
  HuifuForm& form = huifu.Get();
  // Read before anything is shown. A window already open only swaps its lists and stays where it
  // is; just a hidden one is placed anew.
  const bool shown = form.Visible;
  if (shown && (form.*chosen).Visible) return form.Hide();
  (form.*chosen).Visible = true;
  (form.*other).Visible = false;
  if (!shown) ShowAtChatPlace(form);
}

// The common tail of both lists: composed against the box, the box and the prefix emptied, sent.
void SendPhrase(CmdInfo info, const QString& phrase, bool whisperAllowed) {
  ui::TextBox& chat = MainForm->Chat;
  // Must come before the two clearing lines, because the box text and the prefix decide whether
  // the phrase is a whisper. Whatever else was typed in the box is lost.
  ComposeChat(info, phrase, chat.Text, whisperAllowed);
  chat.Text = QString();
  whisperPrefix.clear();
  SendCmd(info);
  huifu->Hide();
}

// Rnd lies in 0 to below 1, so the truncated product is 0, 1 or 2. A draw of 0.5 gives 1, plus 1
// is 2: code 1 yields 2 and code 2 yields 4. Code 1 can give 1, 2 or 3, code 2 gives 2, 4 or 6,
// and other codes give 0.
std::int16_t VoiceCode(int code) {
  if (code != 1 && code != 2) return 0;
  return static_cast<std::int16_t>(code * (static_cast<int>(vb::Rnd() * 3) + 1));
}

}  // namespace

HuifuForm::HuifuForm() : ui::Form(QStringLiteral("huifu")) {
  SetUpFloatingWindow(*this, 4785, 2700, design::kPhrases);
  Label1.Move(120, 0, 4575, 255);
  Label1.BackStyle = ui::vbTransparent;
  Label1.Click = [this] { Hide(); };
  DesignList(List1);
  DesignList(List2);
  List2.ToolTipText = QStringLiteral("双击后发送你想说的话");
  List1.DblClick = List1_DblClick;
  List2.DblClick = List2_DblClick;
}

// Runs once per load, so an edit of chat.txt shows only after the form is loaded again.
void HuifuForm::Form_Load() {
  Alpha = kFloatingWindowAlpha;
  MainForm->UseHandCursor(Label1);
  for (const QString& row : ReadChatPhrases(ChatPhraseFile())) List1.AddItem(row);
  for (const BuiltInPhrase& phrase : kBuiltInPhrases) {
    List2.AddItem(QString::fromUtf16(phrase.text));
    // The code travels with the row as item data, so List2_DblClick need not derive it from the
    // row's position.
    List2.SetItemData(List2.ListCount() - 1, phrase.code);
  }
}

void imgword1_Click() { OpenPhraseList(&HuifuForm::List1, &HuifuForm::List2); }
void imgword2_Click() { OpenPhraseList(&HuifuForm::List2, &HuifuForm::List1); }

void List1_DblClick() {
  const ui::ListBox& list = huifu->List1;
  const int row = list.ListIndex;
  // ListIndex is -1 while no row is selected.
  if (row < 0) return;
  CmdInfo info = ChatRecord(ChatFilePhrase);
  // ReadChatPhrases returns at most 32767 rows, so the last row, index 32766, becomes 32767 and
  // still fits 16 bits.
  info.value(3) = static_cast<std::int16_t>(row + 1);
  SendPhrase(info, list.List(row), true);
}

void List2_DblClick() {
  const ui::ListBox& list = huifu->List2;
  const int row = list.ListIndex;
  if (row < 0) return;
  const int code = list.ItemData(row);
  CmdInfo info = ChatRecord(ChatPhrase);
  info.value(2) = kVoiceLetter;
  info.value(3) = VoiceCode(code);
  // For code 4 the flag is false, so the phrase is said to the table even while the box holds a
  // whisper prefix.
  SendPhrase(info, list.List(row), code != kNeverWhispers);
}

}  // namespace morvast
