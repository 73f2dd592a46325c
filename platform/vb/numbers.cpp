/*
 * Converts between text, Doubles and 16- or 32-bit integers by VB's rules. Text is first reduced
 * to plain ASCII characters, then scanned for a radix or decimal number, and the scan reports its
 * value, where it stopped and whether it saw digits. Val takes the value alone, while CInt and
 * CLng of text also demand that the scan reached the end. Integer results pass through one
 * rounding and range check, which the division functions apply to their operands too.
 */
#include "platform/vb/numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "platform/vb/runtime_error.h"

namespace vb {
namespace {

[[noreturn]] void RaiseOverflow() { Raise(ErrorNumber::Overflow, "overflow"); }

// The range is tested after rounding, so for an Integer 32767.4 gives 32767, while 32767.5 rounds
// to 32768 and raises error 6.
template <typename Int>
Int RoundTo(double value) {
  const double rounded = std::nearbyint(value);  // the default mode: nearest, halves to even
  // The condition is negated so that NaN, which fails every comparison, also raises; casting an
  // out-of-range Double would be undefined.
  if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        rounded <= static_cast<double>(std::numeric_limits<Int>::max()))) {
    RaiseOverflow();
  }
  return static_cast<Int>(rounded);
}

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// The ASCII characters a number can be read from. Val passes blanks over anywhere and stops at the
// first other non-ASCII character; the strict form keeps everything between the outer blanks and
// fails on a non-ASCII character.
std::string NumberChars(const QString& text, bool strict) {
  std::string chars;
  qsizetype first = 0;
  qsizetype last = text.size();
  if (strict) {
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
  }
  chars.reserve(static_cast<std::size_t>(last - first));
  for (qsizetype i = first; i < last; ++i) {
    const QChar c = text[i];
    if (!strict && IsBlank(c)) continue;
    if (c.unicode() > 0x7F) {
      // The marker makes "12é" end as three characters with two read, so the strict check fails
      // instead of accepting 12.
      if (strict) chars.push_back('\x01');  // cannot be part of a number
      break;
    }
    chars.push_back(static_cast<char>(c.unicode()));
  }
  return chars;
}

struct Scanned {
  double value = 0;
  std::size_t end = 0;  // characters read
  bool number = false;  // digits were read
};

bool IsDigitIn(char c, int base) {
  if (base == 16) return std::isxdigit(static_cast<unsigned char>(c)) != 0;
  if (base == 8) return c >= '0' && c <= '7';
  return c >= '0' && c <= '9';
}

// The character must already have passed IsDigitIn; 'F' becomes 'f' - 'a' + 10 = 15.
uint64_t DigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint64_t>(c - '0');
  return static_cast<uint64_t>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
}

// &H / &O digits: up to &HFFFF a signed 16-bit value, up to &HFFFFFFFF a signed 32-bit value.
Scanned ScanRadix(std::string_view s, std::size_t pos, int base) {
  Scanned out;
  uint64_t value = 0;
  while (pos < s.size() && IsDigitIn(s[pos], base)) {
    value = value * static_cast<uint64_t>(base) + DigitValue(s[pos]);
    // Checking after each digit keeps the value within 32 bits before the next multiplication, so
    // the 64-bit total cannot wrap.
    if (value > 0xFFFFFFFFu) RaiseOverflow();
    ++pos;
    out.number = true;
  }
  // The size of the value decides, not the count of digits: &HFFFF and &H0000FFFF both give -1,
  // while &H10000 gives 65536.
  if (value <= 0xFFFFu) {
    out.value = static_cast<int16_t>(static_cast<uint16_t>(value));
  } else {
    out.value = static_cast<int32_t>(static_cast<uint32_t>(value));
  }
  out.end = pos;
  return out;
}

std::size_t SkipDigits(std::string_view s, std::size_t pos, std::string& into) {
  while (pos < s.size() && IsDigitIn(s[pos], 10)) into.push_back(s[pos++]);
  return pos;
}

// Sign, digits, one point, digits, and an exponent (E or D) when digits follow it.
Scanned ScanDecimal(std::string_view s, std::size_t pos, bool negative) {
  Scanned out;
  std::string text;
  pos = SkipDigits(s, pos, text);
  std::size_t digits = text.size();
  if (pos < s.size() && s[pos] == '.') {
    text.push_back('.');
    const std::size_t before = text.size();
    pos = SkipDigits(s, pos + 1, text);
    digits += text.size() - before;
  }
  // The point is not counted as a digit, so a lone "." is no number, while "5." and ".5" are.
  if (digits == 0) {
    out.end = pos;
    return out;
  }
  bool negativeExponent = false;
  if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E' || s[pos] == 'd' || s[pos] == 'D')) {
    std::size_t at = pos + 1;
    // A D exponent is rewritten as e, the form from_chars understands.
    std::string exponent = "e";
    if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
      negativeExponent = s[at] == '-';
      exponent.push_back(s[at++]);
    }
    const std::size_t digitsAt = exponent.size();
    at = SkipDigits(s, at, exponent);
    // The position moves past the exponent only when it has digits. "12E+" stops after 12, so Val
    // gives 12 and CInt raises error 13.
    if (exponent.size() > digitsAt) {
      text += exponent;
      pos = at;
    }
  }
  double value = 0;
  const auto result =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    if (!negativeExponent) RaiseOverflow();
    value = 0;
  }
  out.value = negative ? -value : value;
  out.end = pos;
  out.number = true;
  return out;
}

Scanned ScanNumber(std::string_view s) {
  // The prefix is tested before any sign, so "-&H10" is scanned as a decimal without digits: Val
  // gives 0 and CInt raises error 13.
  if (s.size() >= 2 && s[0] == '&') {
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
    if (kind == 'H') return ScanRadix(s, 2, 16);
    if (kind == 'O') return ScanRadix(s, 2, 8);
  }
  std::size_t pos = 0;
  bool negative = false;
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) negative = s[pos++] == '-';
  return ScanDecimal(s, pos, negative);
}

double StrictNumber(const QString& text) {
  const std::string chars = NumberChars(text, true);
  const Scanned scanned = ScanNumber(chars);
  // Both tests are needed: empty text reaches its end without a digit, and "12abc" has digits but
  // stops early.
  if (!scanned.number || scanned.end != chars.size()) {
    Raise(ErrorNumber::TypeMismatch, "type mismatch");
  }
  return scanned.value;
}

}  // namespace

int16_t ToInteger(double value) { return RoundTo<int16_t>(value); }
int32_t ToLong(double value) { return RoundTo<int32_t>(value); }

int32_t IntDiv(double dividend, double divisor) {
  const int32_t a = ToLong(dividend);
  const int32_t b = ToLong(divisor);
  if (b == 0) Raise(ErrorNumber::DivisionByZero, "division by zero");
  // This quotient would be 2147483648, one above the largest Long, and the C++ division would be
  // undefined.
  if (a == std::numeric_limits<int32_t>::min() && b == -1) RaiseOverflow();
  return a / b;
}

int32_t Mod(double dividend, double divisor) {
  const int32_t a = ToLong(dividend);
  const int32_t b = ToLong(divisor);
  if (b == 0) Raise(ErrorNumber::DivisionByZero, "division by zero");
  // Any number leaves 0 here, and the smallest Long % -1 would be undefined in C++.
  if (b == -1) return 0;
  return a % b;
}

double Val(const QString& text) {
  const std::string chars = NumberChars(text, false);
  const double value = ScanNumber(chars).value;
  return value == 0 ? 0.0 : value;  // "-" or "-0" reads as 0, not -0
}

int16_t CInt(double value) { return ToInteger(value); }
int32_t CLng(double value) { return ToLong(value); }
// Text is rounded like a number: "2.5" gives 2 and "3.5" gives 4.
int16_t CInt(const QString& text) { return ToInteger(StrictNumber(text)); }
int32_t CLng(const QString& text) { return ToLong(StrictNumber(text)); }

QString FormatDouble(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value))
    return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  if (value == 0) return QStringLiteral("0");
  char buffer[400];  // the longest fixed form of a Double (5E-324) takes 327 characters
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  // to_chars writes no terminating zero, so the length comes from the end pointer.
  return QString::fromLatin1(buffer, result.ptr - buffer);
}

}  // namespace vb
