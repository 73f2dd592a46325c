// The banned words and their removal.
#include "extras/chat/filt_chat.h"

#include <array>

namespace morvast {

namespace {

// Where an entry contains a later one, the longer stands first so that it goes whole.
const std::array<QString, 15> kBannedWords{
    // four persons' names
    QStringLiteral("毛泽东"),
    QStringLiteral("邓小平"),
    QStringLiteral("江泽民"),
    QStringLiteral("胡锦涛"),
    // a banned movement
    QStringLiteral("法轮功"),
    // one curse with three pronouns
    QStringLiteral("你妈的"),
    QStringLiteral("他妈的"),
    QStringLiteral("她妈的"),
    // an insult and its beginning
    QStringLiteral("王八羔子"),
    QStringLiteral("王八"),
    // sexual terms
    QStringLiteral("屄"),
    QStringLiteral("做爱"),
    QStringLiteral("性交"),
    // English swear words
    QStringLiteral("fuck"),
    QStringLiteral("shit"),
};

}  // namespace

std::span<const QString> ChatBannedWords() { return kBannedWords; }

QString FiltWords(const QString& text, std::span<const QString> words) {
  QString line = text;
  for (const QString& word : words) {
    if (!word.isEmpty()) line.remove(word, Qt::CaseSensitive);
  }
  return line;
}

QString FiltWords(const QString& text) { return FiltWords(text, ChatBannedWords()); }

}  // namespace morvast
