// The whisper: a click on another seat's avatar puts the prefix "你对" nickname "说 ：" in front of
// the chat box's text, and the next line goes to that seat alone.
#pragma once

#include <QString>
#include <cstdint>

namespace morvast {

// The prefix of the prepared whisper ("" when none) and the target's seat code (0 when none or not
// known yet). whisperSeat keeps its value after a line was sent; it counts again only after the
// next avatar click.
extern QString whisperPrefix;
extern std::int16_t whisperSeat;

// The text with the first occurrence of whisperPrefix taken out (unchanged without a prefix).
QString WithoutWhisperPrefix(const QString& text);

// The avatar Tou(index)'s Click handler: prepares a whisper to the player at RelPos `index` (1..3)
// once logged in, keeping what was typed after an earlier prefix; the box takes the focus.
void Tou_Click(std::int16_t index);

}  // namespace morvast
