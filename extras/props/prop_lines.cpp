/*
 * Passes plug-in text to the chat log and the ticker, and measures text in display columns for the
 * label layout.
 */
#include "extras/props/prop_lines.h"

#include <limits>

#include "extras/chat/chat_log_form.h"
#include "ground/ticker.h"
#include "platform/text/gbk.h"

namespace morvast {

void AddPropSysMsg(const QString& text) {
  AddChatLogLines(text);
  AddTickerLine(text);
}

std::int16_t TextWidth(const QString& text) {
  int width = 0;
  for (const char32_t character : text.toUcs4()) {
    width += text::GbkWidth(character);
    // Stopping at 32767 keeps the cast below from overflowing on very long text.
    if (width >= std::numeric_limits<std::int16_t>::max())
      return std::numeric_limits<std::int16_t>::max();
  }
  return static_cast<std::int16_t>(width);
}

}  // namespace morvast
