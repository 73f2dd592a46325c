// The chat record and text of every outgoing chat line (typed, a quick phrase, the toolbar's send
// button): an ordinary line carries the speaker's name, a whisper to a known seat the bare text.
#pragma once

#include <QString>
#include <cstdint>

#include "wire/cmd_info.h"

namespace morvast {

// Command 19 from the own seat: value(0) = kind (ChatTyped, ChatPhrase, ChatFilePhrase), the other
// values 0.
CmdInfo ChatRecord(std::int16_t kind);

// Sets chatText and info.value(1) for saying `said` while the chat box holds `box`. The whisper
// form applies when `whisperAllowed` and whisperPrefix occurs in `box`: to whisperSeat with the
// bare text, or, while that seat's code is 0, to the whole table as own nickname, "对", the
// target's nickname, "说 ：" and the text. Otherwise own nickname, "说道： " and the text.
void ComposeChat(CmdInfo& info, const QString& said, const QString& box,
                 bool whisperAllowed = true);

}  // namespace morvast
