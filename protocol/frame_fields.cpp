/*
 * Reads text and unsigned little-endian numbers out of a frame at given byte positions. The text
 * readers stop at a zero byte where a character would start, or at the end of the field, and
 * differ in how they take bytes of 0x80 and above. The number readers go from the highest byte
 * down, and the counting one builds on the 32-bit one.
 */
#include "protocol/frame_fields.h"

#include <algorithm>
#include <limits>

#include "platform/text/gbk.h"

namespace morvast {

QString ByteText(const MsgFrame& msg, long first, long count) {
  QString text;
  // Each byte becomes one character with the same code; double-byte characters are not joined
  // here.
  for (long i = first; i < first + count && msg(i) != 0; ++i) text += QChar(msg(i));
  return text;
}

QString MixedText(const MsgFrame& msg, long first, long count) {
  const long last = first + count - 1;
  QString text;
  long i = first;
  while (i <= last && msg(i) != 0) {
    const std::uint8_t byte = msg(i);
    if (byte < 0x80) {
      text += QChar(byte);
      // Plain ASCII advances one byte, a pair two, so a trail byte is never taken for the start of
      // a character.
      i += 1;
    } else if (i == last) {
      // A lead byte in the last place has no partner within the field, so it is converted alone
      // and the next field's byte stays unread.
      text += text::FromGbkField(&byte, 1);
      i += 1;
    } else {
      text += text::FromGbkPair(byte, msg(i + 1));
      i += 2;
    }
  }
  return text;
}

QString GbkTextThrough(const MsgFrame& msg, long first, long last) {
  // This pass only measures, in whole characters; the conversion then takes the bytes in one
  // piece.
  long end = first;
  while (end <= last && msg(end) != 0) end += msg(end) >= 0x80 ? 2 : 1;
  return text::FromGbkField(msg.data() + first, static_cast<std::size_t>(end - first));
}

QString PairText(const MsgFrame& msg, long first, long count) {
  QString text;
  // An odd last byte is ignored: a count of 5 reads two pairs.
  for (long i = first; i + 1 < first + count && msg(i) != 0; i += 2)
    text += text::FromGbkPair(msg(i), msg(i + 1));
  return text;
}

double Uint64Field(const MsgFrame& msg, long first) {
  std::uint64_t value = 0;
  for (long i = first + 7; i >= first; --i) value = value << 8 | msg(i);
  // A double holds whole numbers exactly only up to 2^53; larger values are rounded.
  return static_cast<double>(value);
}

std::uint32_t Uint32Field(const MsgFrame& msg, long first) {
  std::uint32_t value = 0;
  // Bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
  for (long i = first + 3; i >= first; --i) value = value << 8 | msg(i);
  return value;
}

std::int32_t Count32Field(const MsgFrame& msg, long first) {
  const std::uint32_t value = Uint32Field(msg, first);
  constexpr std::uint32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Values above 2147483647 are capped there, where a plain cast would turn 0xFFFFFFFF into -1.
  return static_cast<std::int32_t>(std::min(value, kMax));
}

}  // namespace morvast
