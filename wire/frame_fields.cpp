/*
 * Reads texts and numbers out of a received frame at positions the caller gives. The text readers
 * stop at a zero byte or the field's end and differ in how they pair bytes; the number readers
 * build on a byte loop in either byte order.
 */
#include "wire/frame_fields.h"

#include <algorithm>
#include <limits>

#include "platform/text/gbk.h"

namespace morvast {

QString ByteText(const MsgFrame& msg, long first, long count) {
  QString text;
  for (long i = first; i < first + count && msg(i) != 0; ++i) text += QChar(msg(i));
  return text;
}

// Takes ASCII bytes singly and others as pairs. A lead byte on the field's last position is
// converted alone, so the byte behind the field is never read.
QString MixedText(const MsgFrame& msg, long first, long count) {
  const long last = first + count - 1;
  QString text;
  long i = first;
  while (i <= last && msg(i) != 0) {
    const std::uint8_t byte = msg(i);
    if (byte < 0x80) {
      text += QChar(byte);
      i += 1;
    } else if (i == last) {
      text += text::FromGbkField(&byte, 1);
      i += 1;
    } else {
      text += text::FromGbkPair(byte, msg(i + 1));
      i += 2;
    }
  }
  return text;
}

// A pair that starts on `last` is counted whole, so the text can reach one byte past it.
QString GbkTextThrough(const MsgFrame& msg, long first, long last) {
  long end = first;
  while (end <= last && msg(end) != 0) end += msg(end) >= 0x80 ? 2 : 1;
  return text::FromGbkField(msg.data() + first, static_cast<std::size_t>(end - first));
}

QString PairText(const MsgFrame& msg, long first, long count) {
  QString text;
  // Only whole pairs are read: with a count of 5 the fifth byte is left out. A zero ends the text
  // only as a pair's first byte.
  for (long i = first; i + 1 < first + count && msg(i) != 0; i += 2)
    text += text::FromGbkPair(msg(i), msg(i + 1));
  return text;
}

namespace {

constexpr std::uint32_t kLongMax = std::numeric_limits<std::int32_t>::max();

// `count` bytes from `first`, least significant first.
std::uint64_t LittleEndian(const MsgFrame& msg, long first, long count) {
  std::uint64_t value = 0;
  // Goes from the last byte down: 01 02 00 00 gives 0x0201, or 513.
  for (long i = first + count - 1; i >= first; --i) value = value << 8 | msg(i);
  return value;
}

}  // namespace

double Uint64Field(const MsgFrame& msg, long first) {
  // A double holds whole numbers exactly up to 2^53; larger ones are rounded.
  return static_cast<double>(LittleEndian(msg, first, 8));
}

std::uint32_t Uint32Field(const MsgFrame& msg, long first) {
  return static_cast<std::uint32_t>(LittleEndian(msg, first, 4));
}

std::int32_t Count32Field(const MsgFrame& msg, long first) {
  // Values past the signed range stop at 2147483647 instead of turning negative.
  return static_cast<std::int32_t>(std::min(Uint32Field(msg, first), kLongMax));
}

std::int64_t Int64Field(const MsgFrame& msg, long first) {
  return static_cast<std::int64_t>(LittleEndian(msg, first, 8));
}

std::int32_t BigEndian16Field(const MsgFrame& msg, long first) {
  // The bytes are unsigned, so the result is 0 to 65535.
  return msg(first) << 8 | msg(first + 1);
}

std::int32_t BigEndian32Field(const MsgFrame& msg, long first) {
  std::uint32_t value = 0;
  for (long i = first; i <= first + 3; ++i) value = value << 8 | msg(i);
  return static_cast<std::int32_t>(std::min(value, kLongMax));
}

}  // namespace morvast
