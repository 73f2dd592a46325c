/*
 * Checks the conversion between Qt strings and GBK bytes in both directions, and the byte counts
 * that depend on it. Encoding writes one question mark for a character GBK lacks; decoding gives
 * one for bytes that form no character and stops at a zero found where a character would begin.
 * Cutting and width follow the same split into one-byte and two-byte characters. The table tests
 * print the name or input of a failing case, so a new rule is best added as a row.
 */
#include "platform/text/gbk.h"

#include <gtest/gtest.h>

namespace {

// Bytes are appended one at a time, so zeros are kept; a plain string literal would end at the
// first one.
QByteArray Bytes(std::initializer_list<uint8_t> bytes) {
  QByteArray out;
  for (uint8_t b : bytes) out.append(static_cast<char>(b));
  return out;
}

TEST(ToGbk, EncodesEachCharacterAndWritesQuestionMarkForOnesGbkLacks) {
  // The euro is the single byte 0x80, as in Windows code page 936. The emoji and the rare
  // character each take two UTF-16 units but give one question mark, so replacement goes by code
  // point, not by unit.
  const struct {
    const char* name;
    QString text;
    QByteArray bytes;
  } cases[] = {
      {"ascii", QStringLiteral("abc"), "abc"},
      {"chinese", QStringLiteral("中"), Bytes({0xD6, 0xD0})},
      {"euro", QStringLiteral("€"), Bytes({0x80})},
      {"emoji", QStringLiteral("中😀a"), Bytes({0xD6, 0xD0, '?', 'a'})},
      {"rare character", QStringLiteral("𠀀"), "?"},
      {"trade mark", QStringLiteral("™"), "?"},
      {"lone surrogate", QString(QChar(0xD800)) + u'x', "?x"},
      {"empty", QString(), QByteArray()},
  };
  for (const auto& c : cases) EXPECT_EQ(text::ToGbk(c.text), c.bytes) << c.name;
}

TEST(FromGbkField, ReadsAFixedRangeCharacterByCharacter) {
  // A lead byte followed by a zero takes the zero with it: 'A' 81 00 'B' 00 reads as "A?B", and
  // only the last zero ends the text. Before '0', which cannot be a trail byte, the lead alone is
  // replaced and '0' is read again. An unassigned but well-formed pair is consumed whole, giving
  // one question mark.
  const struct {
    const char* name;
    QByteArray bytes;
    QString text;
  } cases[] = {
      {"zero ends", Bytes({'A', 'B', 0, 'C'}), QStringLiteral("AB")},
      {"pair then zero", Bytes({0xD6, 0xD0, 0, 'A'}), QStringLiteral("中")},
      {"zero trail does not end", Bytes({'A', 0x81, 0, 'B', 0}), QStringLiteral("A?B")},
      {"lone lead at end", Bytes({'A', 0xD6}), QStringLiteral("A?")},
      {"lead before non-trail", Bytes({0xA1, '0', 'A'}), QStringLiteral("?0A")},
      {"unassigned pair", Bytes({0xA2, 0xE3, 'A'}), QStringLiteral("?A")},
      {"trail 0x5D", Bytes({0x81, 0x5D}), QStringLiteral("乚")},
      {"euro", Bytes({0x80}), QStringLiteral("€")},
      {"byte 0xFF", Bytes({0xFF, 'A'}), QStringLiteral("?A")},
      {"no zero", Bytes({0xD5, 0xC5, 0xC8, 0xFD}), QStringLiteral("张三")},
      {"empty", QByteArray(), QString()},
  };
  for (const auto& c : cases) EXPECT_EQ(text::FromGbkField(c.bytes), c.text) << c.name;
}

TEST(FromGbkField, ReadsOnlyItsRange) {
  const QByteArray frame = Bytes({'x', 0xD6, 0xD0, 'y'});
  // A length of 2 ends the range between D6 and D0. The D0 just beyond must not be used to
  // complete the character, so the lead becomes a question mark.
  EXPECT_EQ(text::FromGbkField(reinterpret_cast<const uint8_t*>(frame.data()), 2),
            QStringLiteral("x?"));
  EXPECT_EQ(text::FromGbkField(nullptr, 5), QString());
}

TEST(FromGbkPair, ReadsTwoBytesAsOneCharacter) {
  // Here both bytes must form one character. 'A' 'B' are two valid single bytes but no pair, and
  // 80 and FF cannot lead one, so these give a question mark.
  const struct {
    const char* name;
    uint8_t first, second;
    QChar character;
  } cases[] = {
      {"chinese", 0xD6, 0xD0, QChar(u'中')},   {"two letters", 'A', 'B', QChar(u'?')},
      {"zero second", 0xD6, 0, QChar(u'?')},   {"unassigned", 0xA2, 0xE3, QChar(u'?')},
      {"first 0x80", 0x80, 0x41, QChar(u'?')}, {"first 0xFF", 0xFF, 0xA1, QChar(u'?')},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text::FromGbkPair(c.first, c.second), c.character) << c.name;
}

TEST(Gbk, TextRoundTrips) {
  const QString text = QStringLiteral("混吊 5万 捉五！abc，€");
  EXPECT_EQ(text::FromGbkField(text::ToGbk(text)), text);
}

TEST(GbkCutLength, EndsOnACharacterBoundary) {
  const QByteArray bytes = text::ToGbk(QStringLiteral("a中b"));  // 61 D6 D0 62
  // A limit of 2 falls inside the pair D6 D0, so the cut moves back to 1; a limit of 100 is held
  // to the 4 bytes there are.
  const struct {
    std::size_t limit, length;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 4}, {100, 4}};
  for (const auto& c : cases) EXPECT_EQ(text::GbkCutLength(bytes, c.limit), c.length) << c.limit;
  EXPECT_EQ(text::GbkCutLength(Bytes({'a', 0xD6}), 2), 2u) << "a lone lead at the end is one byte";
}

TEST(GbkWidth, CountsOneOrTwoBytes) {
  EXPECT_EQ(text::GbkWidth(U'a'), 1);
  EXPECT_EQ(text::GbkWidth(U'中'), 2);
  EXPECT_EQ(text::GbkWidth(U'，'), 2);
  // One, because the emoji is encoded as a single question mark.
  EXPECT_EQ(text::GbkWidth(U'😀'), 1);
}

TEST(ToAnsiBytes, WritesCodePointsUpTo255AsOneByte) {
  EXPECT_EQ(text::ToAnsiBytes(QStringLiteral("user01")), QByteArray("user01"));
  // The code point itself becomes the byte, E9 here, without any GBK mapping.
  EXPECT_EQ(text::ToAnsiBytes(QString(QChar(0xE9))), Bytes({0xE9}));
  EXPECT_EQ(text::ToAnsiBytes(QStringLiteral("a中😀")), QByteArray("a??"));
}

}  // namespace
