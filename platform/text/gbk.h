// GBK text (the ANSI code page of the client's system) and the one-byte ANSI form, converted one
// character at a time so that every byte range is read by the same rules.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace text {

// A byte that starts a two-byte GBK character.
constexpr bool IsGbkLeadByte(uint8_t byte) { return byte >= 0x81 && byte <= 0xFE; }

// The GBK bytes of a text; a character GBK lacks (also a lone surrogate) becomes "?".
QByteArray ToGbk(const QString& text);

// The number of GBK bytes of one character (1 or 2; a character GBK lacks counts as its "?").
int GbkWidth(char32_t character);

// The text of a fixed byte range of GBK. A zero byte ends the text where a character starts; after
// a lead byte the next byte belongs to that character, a zero too (the pair reads as "?"). A
// well-formed pair GBK does not assign reads as one "?"; a lead byte followed by a byte that cannot
// follow it reads as "?" and the next byte is read on its own; a lead byte at the end of the range
// stands alone and reads as "?". Byte 0x80 is the euro sign; 0xFF reads as "?".
QString FromGbkField(const uint8_t* bytes, std::size_t size);
QString FromGbkField(const QByteArray& bytes);

// The one character of a two-byte code: "?" when GBK assigns none to the pair (also when the first
// byte is no lead byte, as in "AB", or the second is zero).
QChar FromGbkPair(uint8_t first, uint8_t second);

// The largest length at most `limit` that ends on a character boundary of the GBK bytes.
std::size_t GbkCutLength(const QByteArray& bytes, std::size_t limit);

// The one-byte-per-character ANSI form (account names, addresses): code points 0 to 255 as one
// byte, every other code point as "?".
QByteArray ToAnsiBytes(const QString& text);

}  // namespace text
