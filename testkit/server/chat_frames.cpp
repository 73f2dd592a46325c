/*
 * Builds the chat frame of a quick phrase: nickname, separator and phrase are joined as raw GBK
 * bytes and written into the payload through ServerFrame's chained setters.
 */
#include "testkit/server/chat_frames.h"

#include <array>

namespace testkit {
namespace {

constexpr std::uint8_t kChatPhrase = 1;
constexpr std::uint8_t kVoiceLetter = 97;  // a
constexpr qsizetype kTextAt = 16;
constexpr qsizetype kTextBytes = 200;
constexpr char kSaid[] = "\xCB\xB5\xB5\xC0\xA3\xBA ";  // 说道：

constexpr std::array<const char*, kQuickPhrases> kPhrases{
    "\xCF\xEB\xC5\xDC\xC1\xCB\xCA\xC7\xB0\xC9,\xC8\xAB\xB9\xFA\xB6\xBC\xBD\xE2\xB7\xC5\xC1\xCB!",
    "\xE3\xB6\xC2\xEF\xC9\xF1,\xCF\xE0\xC3\xE6\xC1\xCB\x3F",
    "\xC2\xEF\xC7\xAE\xB2\xBB\xC7\xAE\xB5\xC4\xA3\xAC\xC0\xD6\xBA\xC7\xC0\xD6\xBA\xC7\xB5\xC3\xC1"
    "\xCB!",
    "\xB4\xF2\xB4\xF3\xB2\xBB\xB4\xF2\xD0\xA1\xA3\xAC\xB4\xF2\xD0\xA1\xBA\xFA\xB2\xBB\xC1\xCB!",
    "\xCB\xAE\xC9\xCF\xBA\xF3\xC3\xC5 -\xB6\xBC\xCA\xC7\xB6\xD4\xB6\xF9!",
    "\xC2\xFA\xB0\xD1\xCA\xAE\xC8\xFD\xB2\xBB\xBF\xBF!",
    "\xC8\xAB\xCA\xC7\xD7\xD6\xB6\xF9\xC1\xCB!",
    "\xBB\xEC\xB6\xBC\xBD\xAC\xC1\xCB!",
    "\xBB\xE1\xCD\xE6\xC2\xF0\x3F\xBE\xBB\xB7\xC5\xC9\xFA\xD5\xC5!",
    "\xB5\xF5\xC1\xCB\x3F",
    "\xBB\xB9\xCD\xE6\xC2\xF0\x3F\xB1\xF0\xB9\xFD\xBB\xB0!",
};

// Variants past 2 wrap around: variant 4 counts as 1, giving clip 2 for code 1 and clip 4 for code
// 2.
std::uint8_t VoiceClip(int code, int variant) {
  if (code == 1) return static_cast<std::uint8_t>(1 + variant % 3);
  if (code == 2) return static_cast<std::uint8_t>(2 * (1 + variant % 3));
  return 0;
}

}  // namespace

QByteArray QuickPhrase(int code) {
  // Code 0 becomes a huge index after the cast, so at() throws instead of reading before the
  // table.
  return QByteArray(kPhrases.at(static_cast<std::size_t>(code - 1)));
}

ServerFrame ChatPhraseFrame(std::uint8_t seat, const QByteArray& nickname, int code, int variant) {
  // The nickname must already be GBK, as nothing here converts it. The cut counts bytes, and 200
  // of them from byte 16 end at 215, clear of the token at 260.
  const QByteArray text = (nickname + kSaid + QuickPhrase(code)).left(kTextBytes);
  return ServerFrame(kChatCommand)
      .Seat(seat)
      .Word(0, kChatPhrase)
      .Word(2, kVoiceLetter)
      .Word(3, VoiceClip(code, variant))
      .Bytes(kTextAt, text);
}

}  // namespace testkit
