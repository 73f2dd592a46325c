// Composing the chat line.
#include "extras/chat/chat_compose.h"

#include "extras/chat/whisper.h"
#include "table/seat_records.h"
#include "wire/commands.h"
#include "wire/frame_writer.h"
#include "wire/player_records.h"

namespace morvast {

// The sender is the own seat, taken from custom(0); value(1) is left for ComposeChat.
CmdInfo ChatRecord(std::int16_t kind) {
  CmdInfo info;
  info.Cmd = CmdChat;
  info.Seat = custom(0).Seat;
  info.value(0) = kind;
  return info;
}

void ComposeChat(CmdInfo& info, const QString& said, const QString& box, bool whisperAllowed) {
  const QString& nickname = players(0).NickName;
  // An empty prefix must be ruled out first, since contains() finds an empty string in any text.
  if (whisperAllowed && !whisperPrefix.isEmpty() && box.contains(whisperPrefix)) {
    info.value(1) = whisperSeat;
    // Only seat 0 gets the nickname and the prefix without its first character.
    chatText = whisperSeat == 0 ? nickname + whisperPrefix.mid(1) + said : said;
    return;
  }
  chatText = nickname + QStringLiteral("说道： ") + said;
}

}  // namespace morvast
