// The whisper's avatar click.
#include "extras/chat/whisper.h"

#include "ground/data.h"
#include "ground/main_form.h"
#include "table/seat_records.h"
#include "wire/player_records.h"

namespace morvast {

QString whisperPrefix;
std::int16_t whisperSeat = 0;

// Only the first match is removed, and it may stand anywhere in the text, not just at the front.
QString WithoutWhisperPrefix(const QString& text) {
  if (whisperPrefix.isEmpty()) return text;
  const qsizetype at = text.indexOf(whisperPrefix);
  if (at < 0) return text;
  return QString(text).remove(at, whisperPrefix.size());
}

void Tou_Click(std::int16_t index) {
  if (loggedIn == 0 || index == 0 || players(index).NickName.isEmpty()) return;
  whisperSeat = custom(index).Seat;
  // Must run before whisperPrefix is overwritten: the old prefix is what gets cut out, so a second
  // click swaps the nickname instead of stacking two prefixes.
  const QString rest = WithoutWhisperPrefix(MainForm->Chat.Text);
  whisperPrefix = QStringLiteral("你对") + players(index).NickName + QStringLiteral("说 ：");
  ui::TextBox& chat = MainForm->Chat;
  chat.Text = whisperPrefix + rest;
  chat.SelStart = static_cast<int>(chat.Text->size());
  chat.SetFocus();
}

}  // namespace morvast
