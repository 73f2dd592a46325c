/*
 * Checks small text and number helpers, mostly by running tables of inputs and expected results
 * through them: seat bits, tile names, line wrapping, padding and the smallest wealth. Text widths
 * are measured in columns, where a character of two GBK bytes takes two. Two helpers work on more
 * than their plain arguments: AddWrappedText appends to a list box, and MinWealth reads the global
 * wealth array, which its test fills and erases again.
 */
#include "ground/general.h"

#include <gtest/gtest.h>

#include "ground/data.h"
#include "platform/ui/form.h"
#include "platform/ui/list_box.h"
#include "platform/vb/runtime_error.h"

namespace {

using namespace morvast;

// The result is the position of the highest set bit: 15 is halved to 7, 3 and 1, which makes 3.
// Both 0 and 1 need no halving and give 0.
TEST(BitIndex, CountsHalvings) {
  const struct {
    uint8_t b, index;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 2}, {8, 3}, {15, 3}, {16, 4}, {255, 7}};
  for (const auto& c : cases) EXPECT_EQ(BitIndex(c.b), c.index) << int(c.b);
}

TEST(BitValue, GivesTheSeatCodeAndOverflowsPastBit7) {
  const uint8_t expected[] = {1, 2, 4, 8, 16, 32, 64, 128};
  for (uint8_t n = 0; n < 8; ++n) EXPECT_EQ(BitValue(n), expected[n]) << int(n);
  // The value 256 for n = 8 no longer fits into a byte, so an overflow error is expected and not a
  // wrapped result of 0.
  for (uint8_t n : {8, 255}) {
    try {
      BitValue(n);
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // 255 is still tried after 8.
      ADD_FAILURE() << "no error for " << int(n);
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), vb::ErrorNumber::Overflow);
    }
  }
}

// The suit is given as a bit: 1 for honours, 2, 4 and 8 for the three suits. Honours end at rank
// 7, and a rank or bit outside the known ones gives an empty name.
TEST(TileName, NamesHonoursAndSuitsAndNothingElse) {
  const struct {
    int16_t rank, suitBit;
    QString name;
  } cases[] = {
      {1, 1, QStringLiteral("东风")},
      {5, 1, QStringLiteral("红中")},
      {7, 1, QStringLiteral("白板")},
      {8, 1, QString()},
      {0, 1, QString()},
      {3, 2, QStringLiteral("3条")},
      {5, 4, QStringLiteral("5万")},
      {9, 8, QStringLiteral("9筒")},
      {3, 16, QString()},
      {3, 0, QString()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TileName(c.rank, c.suitBit), c.name) << c.rank << "/" << c.suitBit;
}

// Only the first character decides, and the answer is -1 or 0: a Latin letter before a Chinese one
// gives -1, the reverse order gives 0.
TEST(IsSingleByte, IsTrueForCharactersOfOneGbkByte) {
  EXPECT_EQ(IsSingleByte(QStringLiteral("a中")), -1);
  EXPECT_EQ(IsSingleByte(QStringLiteral("中a")), 0);
  EXPECT_EQ(IsSingleByte(QStringLiteral("，")), 0);
  EXPECT_EQ(IsSingleByte(QStringLiteral("😀")), -1) << "a character GBK lacks is its one-byte ?";
  EXPECT_EQ(IsSingleByte(QString()), 0);
}

// A line is closed as soon as it reaches 44 columns, not counting the leading blank: 22 Chinese
// characters fill one. After 43 letters a Chinese character is still added, so that line has 45
// columns. A NUL ends the text, and a surrogate pair is never split.
TEST(WrapText, CutsLinesAtTheColumnWidth) {
  const QString cjk30(30, u'中');
  const QString ascii60(60, u'a');
  const struct {
    const char* name;
    QString text;
    QStringList lines;
  } cases[] = {
      {"30 CJK", cjk30, {u' ' + QString(22, u'中'), u' ' + QString(8, u'中')}},
      {"60 ASCII", ascii60, {u' ' + QString(44, u'a'), u' ' + QString(16, u'a')}},
      {"43 columns then CJK",
       QString(43, u'a') + QStringLiteral("中b"),
       {u' ' + QString(43, u'a') + u'中', QStringLiteral(" b")}},
      {"NUL after 5",
       QStringLiteral("hello") + QChar(u'\0') + QStringLiteral("world"),
       {QStringLiteral(" hello")}},
      {"NUL first", QString(QChar(u'\0')) + QStringLiteral("hello"), {}},
      {"empty", QString(), {}},
      {"short", QStringLiteral("你好 ok"), {QStringLiteral(" 你好 ok")}},
      {"emoji kept whole",
       QString(43, u'a') + QStringLiteral("😀x"),
       {u' ' + QString(43, u'a') + QStringLiteral("😀"), QStringLiteral(" x")}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapText(c.text, 44), c.lines) << c.name;
}

TEST(AddWrappedText, AppendsTheWrappedLinesToTheList) {
  ui::Form talk(QStringLiteral("Talk"));
  ui::ListBox text1(&talk, QStringLiteral("Text1"));
  text1.AddItem(QStringLiteral("earlier line"));
  AddWrappedText(text1, QString(30, u'中'), 44);
  // A text that starts with NUL wraps to no lines, so nothing is appended and the count stays at 1
  // + 2 = 3.
  AddWrappedText(text1, QString(QChar(u'\0')), 44);
  ASSERT_EQ(text1.ListCount(), 3);
  EXPECT_EQ(text1.List(0), QStringLiteral("earlier line"));
  EXPECT_EQ(text1.List(1), u' ' + QString(22, u'中'));
  EXPECT_EQ(text1.List(2), u' ' + QString(8, u'中'));
}

// With a limit of 0 or less, each character closes its line at once. The function still advances,
// so it neither loops forever nor returns nothing.
TEST(WrapText, ANonPositiveWidthGivesOneLinePerCharacter) {
  EXPECT_EQ(WrapText(QStringLiteral("ab"), 0), (QStringList{" a", " b"}));
  EXPECT_EQ(WrapText(QStringLiteral("ab"), -3), (QStringList{" a", " b"}));
}

// The width is a minimum: "12" in 9 columns gets seven blanks, while a longer text is never cut. A
// negative width leaves the text as it is.
TEST(PadLeft, RightAlignsInTheColumn) {
  const struct {
    QString text;
    int16_t width;
    QString padded;
  } cases[] = {
      {"12", 9, "       12"}, {"0123456789", 9, "0123456789"}, {"123456789", 9, "123456789"},
      {"", 3, "   "},         {"-5", 12, "          -5"},      {"x", -1, "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(PadLeft(c.text, c.width), c.padded) << c.text.toStdString();
}

// Zero and negative entries are skipped: -5, 300, 0, 100 gives 100. When no entry is positive, the
// result is 0.
TEST(MinWealth, IsTheSmallestPositiveValue) {
  const struct {
    int32_t values[4];
    int32_t smallest;
  } cases[] = {
      {{0, 500, 200, 0}, 200}, {{0, 0, 0, 0}, 0}, {{-5, 300, 0, 100}, 100},
      {{-1, -2, -3, -4}, 0},   {{7, 7, 7, 7}, 7}, {{2147483647, 0, 0, 1}, 1},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 4; ++i) wealth(i) = c.values[i];
    EXPECT_EQ(MinWealth(), c.smallest);
  }
  // The array is global, so it is emptied to keep the last row out of other tests.
  wealth.Erase();
}

}  // namespace
