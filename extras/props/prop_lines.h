// The plug-in's lines in the chat log and the ticker, and the width of a text as the prop
// procedures measure it.
#pragma once

#include <QString>
#include <cstdint>

namespace morvast {

// A plug-in system line: into the chat log (wrapped at 44 columns, scrolled to its end), then its
// first 45 characters into the ticker.
void AddPropSysMsg(const QString& text);

// Display width in half-width units: 2 for a character that takes two bytes in GBK, 1 for any
// other; 0 for the empty text.
std::int16_t TextWidth(const QString& text);

}  // namespace morvast
