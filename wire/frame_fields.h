// The payload fields of a received frame: texts by the protocol's three rules and little-endian
// numbers. A field is named by its first byte and its length in bytes; no reader looks outside it.
#pragma once

#include <QString>
#include <cstdint>

#include "wire/msg_frame.h"

namespace morvast {

// One character per byte (byte b is the character of code b), up to the first zero byte.
QString ByteText(const MsgFrame& msg, long first, long count);

// GBK in which a byte of 0x80 or more takes the next byte with it (a zero too), except the field's
// last byte, which is always one character by itself; ends at a zero byte where a character starts.
QString MixedText(const MsgFrame& msg, long first, long count);

// GBK from `first`, a byte of 0x80 or more taking the next byte with it (a lead byte at `last`
// takes the byte after the field), up to a zero byte where a character starts or the first
// character that would start after `last`.
QString GbkTextThrough(const MsgFrame& msg, long first, long last);

// Pairs of bytes, each one character (text::FromGbkPair, so "AB" is one "?"), up to the first pair
// whose first byte is zero.
QString PairText(const MsgFrame& msg, long first, long count);

// Eight bytes, least significant first, as a Double (above 2^53 the lowest digits are lost).
double Uint64Field(const MsgFrame& msg, long first);

// Four bytes, least significant first, read unsigned.
std::uint32_t Uint32Field(const MsgFrame& msg, long first);

// Four bytes, least significant first, read unsigned and saturated at 2,147,483,647.
std::int32_t Count32Field(const MsgFrame& msg, long first);

// Eight bytes, least significant first, as a signed 64-bit two's complement number.
std::int64_t Int64Field(const MsgFrame& msg, long first);

// Two bytes, most significant first, read unsigned (0..65535).
std::int32_t BigEndian16Field(const MsgFrame& msg, long first);

// Four bytes, most significant first, read unsigned and saturated at 2,147,483,647.
std::int32_t BigEndian32Field(const MsgFrame& msg, long first);

}  // namespace morvast
