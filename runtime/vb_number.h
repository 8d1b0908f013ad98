#pragma once

#include <QLocale>
#include <QString>
#include <optional>
#include <string>

namespace runtime {

// Reads the leading number of a text the same way whatever the user's locale: blanks, tabs and line
// feeds are ignored wherever they stand, then the longest leading number is taken (a sign, digits,
// "." as the decimal point, an exponent after E, or "&H" / "&O" followed by hexadecimal or octal
// digits). A text without a leading number gives 0. A number too large for a double raises error 6.
double Val(const QString& text);

// Reads a whole text as a number written in the given locale: blanks around it, a sign, the
// currency symbol before or after it, group separators between the digits of the whole part, the
// locale's decimal separator, an exponent after E or D, or "&H" / "&O" with hexadecimal or octal
// digits. Nothing else may stand in the text. A number too large for a double gives an infinity.
std::optional<double> numberFromText(const QString& text, const QLocale& locale = QLocale::system());

// A number as a text writes it, before any rounding: (negative ? -1 : 1) times the decimal number
// "whole.fraction" (ASCII digits, either part may be empty) times ten to the power of exponent.
struct WrittenNumber {
  bool negative = false;
  std::string whole;
  std::string fraction;
  long long exponent = 0;
};

// Reads a whole text as numberFromText does, keeping every digit as written, for conversions that
// must not round through a double. "&H" and "&O" texts give their value as whole digits.
std::optional<WrittenNumber> writtenNumberFromText(const QString& text,
                                                   const QLocale& locale = QLocale::system());

// Whether the whole text reads as a number in the given locale (numberFromText).
bool isNumeric(const QString& text, const QLocale& locale = QLocale::system());

// Rounds to the nearest whole number; a half goes to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundToEven(double value);

// A number in its general text form: at most 15 significant digits, no group separators, the locale's
// decimal separator, and an exponent ("1E+15", "1E-05") for numbers of 15 whole digits and more or
// below 0.0001.
QString numberText(double value, const QLocale& locale = QLocale::system());

}  // namespace runtime
