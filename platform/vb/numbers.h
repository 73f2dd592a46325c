// VB's numeric rules: assignment to Integer and Long, \ and Mod, Val, CInt and CLng of text, the
// display form of a Double, and 16-bit flags.
#pragma once

#include <QString>
#include <cstdint>

namespace vb {

// Flags are 16-bit integers: -1 set, 0 clear.
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;
constexpr int16_t ToFlag(bool value) { return value ? kTrue : kFalse; }

// Assignment of a number to an Integer (16-bit) or a Long (32-bit): rounded to the nearest integer,
// halves to the even neighbour; outside the type's range (NaN too) raises error 6.
int16_t ToInteger(double value);
int32_t ToLong(double value);

// a \ b: both operands rounded to Long first, then the quotient with its fraction dropped.
// Error 11 when the rounded divisor is 0, error 6 when an operand or the quotient overflows.
int32_t IntDiv(double dividend, double divisor);
// a Mod b: operands rounded as for IntDiv; the remainder takes the sign of the dividend. Error 11
// on 0.
int32_t Mod(double dividend, double divisor);

// The number at the start of a text; blanks (space, tab, line feed) are passed over anywhere in it.
// Reads a sign, digits with one point and an exponent (E or D), or &H / &O digits (4 or fewer hex
// digits' worth give a signed 16-bit value, up to 32 bits a signed 32-bit value). Text that starts
// with no number gives 0. A number too large for a Double, or a &H / &O beyond 32 bits, raises
// error 6.
double Val(const QString& text);

// CInt and CLng: of a number, as ToInteger / ToLong; of a text, the whole text (blanks around it
// allowed) must be one number as Val reads it, else error 13.
int16_t CInt(double value);
int32_t CLng(double value);
int16_t CInt(const QString& text);
int32_t CLng(const QString& text);

// The plain decimal text of a Double: the shortest digits that read back as the same value, never
// with an exponent ("100000000000000000000" for 1E20); -0 gives "0".
QString FormatDouble(double value);

}  // namespace vb
