// The quick phrases: the player's own from the phrase file chat.txt beside the program, and the
// eleven built-in ones, each with the code that picks the voice the other clients play.
#pragma once

#include <QString>
#include <array>
#include <vector>

namespace morvast {

struct BuiltInPhrase {
  int code;
  const char16_t* text;
};

// In list order; the row's item data is its code.
extern const std::array<BuiltInPhrase, 11> kBuiltInPhrases;

// App.Path & "/chat.txt".
QString ChatPhraseFile();

// The rows of a phrase file: section "chat", "num" read as VB's Val and rounded half to even,
// clamped to 0..32767, then the values of the keys 1 .. num ("" for a missing key). No rows without
// the file. The file is read once.
std::vector<QString> ReadChatPhrases(const QString& path);

}  // namespace morvast
