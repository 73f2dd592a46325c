/*
 * Checks the VB number rules mostly through tables of cases: rounding to Integer and Long, whole
 * division and Mod, reading numbers from text, and writing doubles as text. ErrorOf runs a call
 * and turns a raised vb::RuntimeError into its number, so failures can be compared like results.
 * In the rounding and division tables an empty optional marks a case that must raise an error.
 */
#include "platform/vb/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/vb/runtime_error.h"

namespace {

using vb::ErrorNumber;

// The VB error a call raises, or nothing.
template <typename Call>
std::optional<ErrorNumber> ErrorOf(Call&& call) {
  // Only vb::RuntimeError is translated; another exception escapes and fails the test.
  try {
    call();
  } catch (const vb::RuntimeError& e) {
    return e.number();
  }
  return std::nullopt;
}

struct RoundCase {
  const char* name;
  double value;
  std::optional<int> expected;  // nothing: error 6
};

// The range is tested after rounding, and halves go to the even neighbour. So 32767.5 becomes
// 32768 and overflows, while -32768.5 becomes -32768 and still fits; -32768.6 becomes -32769 and
// does not.
TEST(ToInteger, RoundsHalvesToEvenAndRaisesOverflowOutsideItsRange) {
  const RoundCase cases[] = {
      {"scaled 48", 37.5, 38},
      {"half to even down", 38.5, 38},
      {"fraction", 28.125, 28},
      {"half above max", 32767.5, std::nullopt},
      {"half below min", -32768.5, -32768},
      {"past min", -32768.6, std::nullopt},
      {"max", 32767.0, 32767},
      {"negative half", -2.5, -2},
      {"zero half", 0.5, 0},
      {"one half", 1.5, 2},
      {"NaN", std::nan(""), std::nullopt},
      {"infinity", INFINITY, std::nullopt},
  };
  for (const RoundCase& c : cases) {
    // Stays empty when ToInteger raises, so an unexpected error shows up as a mismatch.
    std::optional<int> got;
    const auto error = ErrorOf([&] { got = vb::ToInteger(c.value); });
    if (c.expected) {
      EXPECT_EQ(got, c.expected) << c.name;
    } else {
      EXPECT_EQ(error, ErrorNumber::Overflow) << c.name;
    }
  }
}

TEST(ToLong, UsesTheSameRuleOverThirtyTwoBits) {
  EXPECT_EQ(vb::ToLong(70000.5), 70000);
  // The half goes to the even -2147483648, the lowest Long; 2147483647.5 below goes up to
  // 2147483648, one too many.
  EXPECT_EQ(vb::ToLong(-2147483648.5), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(ErrorOf([] { vb::ToLong(2147483647.5); }), ErrorNumber::Overflow);
  EXPECT_EQ(ErrorOf([] { vb::ToLong(std::nan("")); }), ErrorNumber::Overflow);
}

// Quotient and remainder are either both set or both empty; the test looks at `quotient` alone to
// choose the branch.
struct DivisionCase {
  const char* name;
  double a, b;
  std::optional<int> quotient, remainder;  // nothing: error 11
};

// Both operands are rounded to whole numbers first: 6.5 and 2.5 become 6 and 2, giving 3 remainder
// 0. The quotient is cut toward zero and the remainder takes the dividend's sign, so -7 by 2 gives
// -3 and -1. A divisor of 0.4 rounds to 0 and counts as division by zero.
TEST(IntDivAndMod, RoundOperandsFirstAndFollowTheDividendsSign) {
  const DivisionCase cases[] = {
      {"plain", 7, 2, 3, 1},
      {"negative dividend", -7, 2, -3, -1},
      {"negative divisor", 7, -2, -3, 1},
      {"both negative", -7, -2, 3, -1},
      {"fraction rounds up", 7.5, 2, 4, 0},         // 8 \ 2
      {"fraction rounds to even", 6.5, 2.5, 3, 0},  // 6 \ 2
      {"fraction below", 28.125, 3, 9, 1},
      {"scaled position", 747.65625, 100, 7, 48},  // 748 \ 100
      {"divisor rounds to zero", 5, 0.4, std::nullopt, std::nullopt},
      {"zero divisor", 5, 0, std::nullopt, std::nullopt},
  };
  for (const DivisionCase& c : cases) {
    std::optional<int> quotient;
    std::optional<int> remainder;
    // The two calls are caught separately, since an error in IntDiv would otherwise keep Mod from
    // running.
    const auto divError = ErrorOf([&] { quotient = vb::IntDiv(c.a, c.b); });
    const auto modError = ErrorOf([&] { remainder = vb::Mod(c.a, c.b); });
    if (c.quotient) {
      EXPECT_EQ(quotient, c.quotient) << c.name;
      EXPECT_EQ(remainder, c.remainder) << c.name;
    } else {
      EXPECT_EQ(divError, ErrorNumber::DivisionByZero) << c.name;
      EXPECT_EQ(modError, ErrorNumber::DivisionByZero) << c.name;
    }
  }
}

TEST(IntDivAndMod, LongExtremesNeverOverflowSilently) {
  const double min = std::numeric_limits<int32_t>::min();
  // The quotient 2147483648 does not fit a Long. C++ leaves both / and % undefined for this pair,
  // so it needs handling of its own; the remainder is plainly 0.
  EXPECT_EQ(ErrorOf([&] { vb::IntDiv(min, -1); }), ErrorNumber::Overflow);
  EXPECT_EQ(vb::Mod(min, -1), 0);
  // The operand itself is beyond a Long, so this overflows although the quotient 1.5e9 would fit.
  EXPECT_EQ(ErrorOf([] { vb::IntDiv(3e9, 2); }), ErrorNumber::Overflow);
}

struct ValCase {
  const char* text;
  double expected;
};

// Blanks, tabs and line breaks are skipped even between digits, so "12 34" reads as 1234, and
// reading stops at the first character that cannot continue the number. An unfinished exponent is
// dropped: "1e+" gives 1. Hex values that fit 16 bits are signed 16-bit numbers, so &H8000 is
// -32768 while &H10000 is 65536. Text without a number gives 0, as does an exponent too small for
// a double.
TEST(Val, ReadsTheLeadingNumber) {
  const ValCase cases[] = {
      {"123", 123},   {"  12 34", 1234},  {"\t1\n2", 12},     {"-5", -5},
      {"+5", 5},      {" - 3", -3},       {"1.5e2", 150},     {"1.5D2", 150},
      {"2E-1", 0.2},  {"3.14abc", 3.14},  {"1.2.3", 1.2},     {".5", 0.5},
      {"1e", 1},      {"1e+", 1},         {"12中", 12},       {"&HFF", 255},
      {"&hFFFF", -1}, {"&H8000", -32768}, {"&H10000", 65536}, {"&HFFFFFFFF", -1},
      {"&O17", 15},   {"&H", 0},          {"abc", 0},         {"", 0},
      {".", 0},       {"-", 0},           {"--5", 0},         {"1e-400", 0},
      {"0042", 42},
  };
  for (const ValCase& c : cases) {
    const double got = vb::Val(QString::fromUtf8(c.text));
    EXPECT_DOUBLE_EQ(got, c.expected) << c.text;
    // EXPECT_DOUBLE_EQ takes -0 and 0 as equal, so the sign of a zero, as from "-", is checked
    // here.
    EXPECT_FALSE(std::signbit(got) && got == 0) << c.text << " gives -0";
  }
}

TEST(Val, NumbersBeyondRangeRaiseOverflow) {
  EXPECT_EQ(ErrorOf([] { vb::Val("1e400"); }), ErrorNumber::Overflow);
  // This value needs 33 bits, one more than a Long has.
  EXPECT_EQ(ErrorOf([] { vb::Val("&H100000000"); }), ErrorNumber::Overflow);
}

// Unlike Val, the whole text must be a number: "12abc" and "1 2" are type mismatches, though
// blanks around the number are allowed. The result is then rounded half to even, 12.5 to 12 and
// 13.5 to 14, and checked for range.
TEST(CIntOfText, ConvertsOnlyAWholeNumberText) {
  EXPECT_EQ(vb::CInt(QStringLiteral(" 12 ")), 12);
  EXPECT_EQ(vb::CInt(QStringLiteral("12.5")), 12);
  EXPECT_EQ(vb::CInt(QStringLiteral("13.5")), 14);
  EXPECT_EQ(vb::CInt(QStringLiteral("&HFF")), 255);
  EXPECT_EQ(vb::CInt(QStringLiteral("-1e3")), -1000);
  EXPECT_EQ(vb::CLng(QStringLiteral("40000")), 40000);
  EXPECT_EQ(vb::CInt(2.5), 2);
  for (const char* text : {"abc", "", "  ", "12abc", "1 2", "中", "-"}) {
    EXPECT_EQ(ErrorOf([&] { vb::CInt(QString::fromUtf8(text)); }), ErrorNumber::TypeMismatch)
        << text;
  }
  EXPECT_EQ(ErrorOf([] { vb::CInt(QStringLiteral("40000")); }), ErrorNumber::Overflow);
}

// Large and small values are written out in full, and negative zero loses its sign.
TEST(FormatDouble, WritesTheShortestRoundTripWithoutExponent) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},
      {747.65625, "747.65625"},
      {1e20, "100000000000000000000"},
      {-0.0, "0"},
      {0.0, "0"},
      {123, "123"},
      {-1.25, "-1.25"},
      {1e-7, "0.0000001"},
      {0.78125 * 48, "37.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vb::FormatDouble(c.value), QString::fromLatin1(c.text)) << c.text;
  }
  // The smallest positive double has over three hundred zeros after the point, and its text must
  // still read back to the same value.
  const double tiny = std::numeric_limits<double>::denorm_min();
  EXPECT_EQ(vb::FormatDouble(tiny).toDouble(), tiny);
}

// VB's True is -1, all bits set, so that the bitwise Not turns it into 0.
TEST(Flags, AreMinusOneAndZero) {
  EXPECT_EQ(vb::ToFlag(true), -1);
  EXPECT_EQ(vb::ToFlag(false), 0);
}

}  // namespace
