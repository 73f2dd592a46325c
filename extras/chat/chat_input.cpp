// The chat box's handlers.
#include "extras/chat/chat_input.h"

#include "extras/chat/chat_compose.h"
#include "extras/chat/chat_log_form.h"
#include "extras/chat/whisper.h"
#include "extras/props/props.h"
#include "ground/boss_turn_seconds.h"
#include "ground/data.h"
#include "ground/lobby_door.h"
#include "ground/main_form.h"
#include "platform/ui/form.h"
#include "platform/ui/key_codes.h"
#include "platform/vb/rnd.h"
#include "platform/vb/strings.h"
#include "wire/commands.h"
#include "wire/frame_writer.h"

namespace morvast {
namespace {

constexpr int kEnterKey = 13;
constexpr int kBackspaceKey = 8;
constexpr int kLogRowsKept = 100;
const QString kTooFast = QStringLiteral("（发送消息太快！）");

// The notice goes to the own log only. The refused text is thrown away, not kept for a later
// Enter, and an empty box gives no notice.
void RefuseTooFast(MainFormWindow& form) {
  if (form.Chat.Text->isEmpty()) return;
  ui::ListBox& log = Talk->Text1;
  log.AddItem(kTooFast);
  log.TopIndex = log.ListCount() - 1;
  form.Chat.Text = QString();
}

void SendTypedLine() {
  MainFormWindow& form = MainForm.Get();
  if (chatReady != -1) return RefuseTooFast(form);
  // The wait starts before the box is looked at, so Enter on an empty box also uses up the turn
  // until TimerChat_Timer sets chatReady back to -1.
  chatReady = 0;
  form.TimerChat.Enabled = true;
  SendChatBox();
}

// Only a Backspace that deletes something in a text that begins with the prefix arms the cut.
void NoteBackspace() {
  const ui::TextBox& chat = MainForm->Chat;
  const QString text = chat.Text;
  // The empty prefix needs its own test, because every text starts with an empty string.
  if (whisperPrefix.isEmpty() || !text.startsWith(whisperPrefix)) return;
  // With the caret at 0 and no selection nothing is deleted, so no change would follow and the
  // flag would stay armed for a later, unrelated edit.
  if (chat.SelStart == 0 && chat.SelLength == 0) return;
  savedChatText = text;
  // For a prefix of 5 characters, a caret at 5 deletes the last prefix character and arms the cut;
  // a caret at 6 deletes the first character of the message and does not.
  if (chat.SelStart <= whisperPrefix.size()) prefixCutPending = -1;
}

void ChatBossKey() {
  bossHidden = -1;
  ui::UnloadForms({"Information"});
  ui::HideForms({"Talk", "huifu", "VosSet"});
  ui::UnloadForms({"frmExit"});
  ui::HideForms({"Hero", "Score"});
  SetBossTurnSeconds(0);
  MainForm->WindowState = 1;
  MinimiseLobby();
}

}  // namespace

QString savedChatText;
std::int16_t prefixCutPending = 0;

void Chat_KeyPress(int& keyAscii) {
  vb::Randomize();
  ui::ListBox& log = Talk->Text1;
  // Tested before the key is handled, so a too-fast notice from this same key lands in the emptied
  // log.
  if (log.ListCount() > kLogRowsKept) log.Clear();
  if (keyAscii == kEnterKey) {
    SendTypedLine();
  } else if (keyAscii == kBackspaceKey) {
    NoteBackspace();
  }
}

void Chat_KeyDown(int keyCode, int) {
  if (keyCode >= ui::kVkF1 && keyCode <= ui::kVkF6)
    CallProp(
        [keyCode](plugin::Carvesh& dll) { dll.SetKeyDown(static_cast<std::int16_t>(keyCode)); });
  // F1 has gone to the plug-in first; the boss key comes on top of that.
  if (keyCode == ui::kVkF1) ChatBossKey();
}

void Chat_Change() {
  if (prefixCutPending == 0) return;
  // Dropped before the text is set below, so that a Change raised by that assignment returns at
  // once.
  prefixCutPending = 0;
  ui::TextBox& chat = MainForm->Chat;
  // The box has already lost a character, so the cut works on the saved text: 8 characters with a
  // prefix of 5 leave the last 3. The prefix must still be set here, as its length is the cut.
  chat.Text = savedChatText.mid(whisperPrefix.size());
  whisperPrefix.clear();
  whisperSeat = 0;
  chat.SelStart = static_cast<int>(chat.Text->size());
}

void Chat_GotFocus() { Prop_ChatFocus = -1; }
void Chat_LostFocus() { Prop_ChatFocus = 0; }

void TimerChat_Timer() {
  // Switched off here so that one sent line gives one tick.
  MainForm->TimerChat.Enabled = false;
  chatReady = -1;
}

void SendChatBox() {
  MainFormWindow& form = MainForm.Get();
  const QString box = form.Chat.Text;
  // With no prefix set, a box of blanks trims to the empty string, equals the empty prefix and is
  // not sent either.
  if (box.isEmpty() || vb::Trim(box) == whisperPrefix) return;
  CmdInfo info = ChatRecord(ChatTyped);
  ComposeChat(info, WithoutWhisperPrefix(box), box);
  // Cleared only after ComposeChat, which looks for the prefix in the box. whisperSeat keeps its
  // value here, unlike in EmptyChat.
  whisperPrefix.clear();
  form.Chat.Text = QString();
  SendCmd(info);
}

void EmptyChat(MainFormWindow& form) {
  // Tested first so that leaving the table does not load the log window just to empty it.
  if (Talk.IsLoaded()) Talk->Text1.Clear();
  form.Chat.Text = QString();
  whisperPrefix.clear();
  whisperSeat = 0;
}

}  // namespace morvast
