// Module FiltChat: the banned words removed from chat lines.
#pragma once

#include <QString>
#include <span>

namespace morvast {

// The banned words, in the order they are removed.
std::span<const QString> ChatBannedWords();

// The text with every entry of `words` removed, entry by entry in list order: each takes its
// non-overlapping occurrences from left to right, compared exactly (case-sensitive), in the result
// of the entries before it. An occurrence that a later removal joins stays.
QString FiltWords(const QString& text, std::span<const QString> words);

// FiltWords over ChatBannedWords().
QString FiltWords(const QString& text);

}  // namespace morvast
