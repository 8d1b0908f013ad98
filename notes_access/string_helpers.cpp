#include "notes_access/string_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "runtime/error_box.h"
#include "runtime/run_time_error.h"
#include "runtime/vb_number.h"
#include "runtime/vb_value.h"

namespace Globals {

namespace {

// Delimiter positions are kept as 16-bit numbers: one found further in overflows.
constexpr qsizetype kLastDelimiterPosition = 32767;

QString replaced(const QString& text, const QString& search, const QString& replacement) {
  if (search.isEmpty()) return text;
  QString result = text;
  return result.replace(search, replacement, Qt::CaseSensitive);
}

// The 0-based index of the first delimiter, or -1; raises the overflow error when it lies too far in.
qsizetype delimiterIndex(const QString& text, const QString& delimiter) {
  const qsizetype at = text.indexOf(delimiter, 0, Qt::CaseSensitive);
  if (at + 1 > kLastDelimiterPosition) runtime::raiseError(runtime::err::Overflow);
  return at;
}

int hexDigitValue(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
  return 0;
}

constexpr std::uint64_t k2Pow31 = 2147483648ULL, k2Pow32 = 4294967296ULL;

// A value from 0 up to 2^32 taken apart exactly: its whole part, and how its fraction compares with
// one half (-1 below, 0 exactly a half, 1 above; a fraction of 0 counts as below).
struct WholeAndFraction {
  std::uint64_t whole = 0;
  int fraction = -1;
};

// How a fraction written as digits compares with one half.
int comparedWithHalf(const std::string& digits) {
  const std::size_t last = digits.find_last_not_of('0');
  if (last == std::string::npos || digits[0] < '5') return -1;
  if (digits[0] > '5') return 1;
  return last == 0 ? 0 : 1;
}

// The largest whole part an exact decimal number holds (29 digits); a text beyond it overflows.
const std::string kLargestDecimal = "79228162514264337593543950335";

// A numeric text as the exact decimal number it writes.
std::optional<WholeAndFraction> exactValueOfText(const QString& text) {
  const std::optional<runtime::WrittenNumber> written = runtime::writtenNumberFromText(text);
  if (!written) runtime::raiseError(runtime::err::TypeMismatch);
  std::string digits = written->whole + written->fraction;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return WholeAndFraction{};  // zero, whatever its sign
  // The decimal point's place in the significant digits.
  const long long point =
      static_cast<long long>(written->whole.size()) - static_cast<long long>(first) + written->exponent;
  digits.erase(0, first);
  if (point > static_cast<long long>(kLargestDecimal.size()) ||
      (point == static_cast<long long>(kLargestDecimal.size()) &&
       digits.substr(0, kLargestDecimal.size()) > kLargestDecimal))
    runtime::raiseError(runtime::err::Overflow);
  if (written->negative) return std::nullopt;
  if (point > 10) return std::nullopt;  // 2^32 and beyond
  WholeAndFraction result;
  if (point <= 0) {
    result.fraction = comparedWithHalf(std::string(static_cast<std::size_t>(-point), '0') + digits);
    return result;
  }
  const std::size_t wholeDigits = static_cast<std::size_t>(point);
  const std::string whole =
      digits.substr(0, wholeDigits) + std::string(wholeDigits - std::min(wholeDigits, digits.size()), '0');
  result.whole = std::stoull(whole);
  if (result.whole >= k2Pow32) return std::nullopt;
  result.fraction = digits.size() > wholeDigits ? comparedWithHalf(digits.substr(wholeDigits)) : -1;
  return result;
}

// The argument as an exact number from 0 up to 2^32; nothing when it lies outside. A text that is
// no number is a type mismatch.
std::optional<WholeAndFraction> exactValueOf(const QVariant& value) {
  if (value.typeId() == QMetaType::QString) return exactValueOfText(value.toString());
  // Other numbers are doubles at most, whose whole part and fraction split exactly.
  const double number = runtime::CDbl(value);
  if (!(number >= 0) || number >= static_cast<double>(k2Pow32)) return std::nullopt;
  const double whole = std::floor(number);
  const double fraction = number - whole;
  return WholeAndFraction{static_cast<std::uint64_t>(whole), fraction < 0.5 ? -1 : fraction == 0.5 ? 0 : 1};
}

}  // namespace

QString ReplaceAll(QString text, const QString& search, const QString& replacement) {
  try {
    return replaced(text, search, replacement);
  } catch (...) {
    runtime::showModuleErrorBox(runtime::currentError(), QStringLiteral("ReplaceAll"));
    return text;
  }
}

QString ReplaceAllQuiet(QString text, const QString& search, const QString& replacement) {
  try {
    return replaced(text, search, replacement);
  } catch (...) {
    return text;
  }
}

QString Element(QString& list, const QString& delimiter) {
  try {
    const qsizetype at = delimiterIndex(list, delimiter);
    if (list.isEmpty()) return {};
    if (at < 0) return std::exchange(list, QString());
    if (at == 0) {
      // An empty delimiter still takes one character, so the list always gets shorter.
      list.remove(0, delimiter.isEmpty() ? 1 : delimiter.size());
      return QStringLiteral(" ");
    }
    const QString element = list.left(at);
    list.remove(0, at + delimiter.size());
    return element;
  } catch (...) {
    runtime::showModuleErrorBox(runtime::currentError(), QStringLiteral("Element"));
    list.clear();
    return {};
  }
}

QString LeftFrom(const QString& text, const QString& delimiter) {
  if (delimiter.isEmpty()) return {};
  try {
    const qsizetype at = delimiterIndex(text, delimiter);
    return at < 0 ? QString() : text.left(at);
  } catch (...) {
    runtime::showModuleErrorBox(runtime::currentError(), QStringLiteral("LeftFrom"));
    return {};
  }
}

QString RightFrom(const QString& text, const QString& delimiter) {
  if (delimiter.isEmpty()) return text;
  try {
    const qsizetype at = delimiterIndex(text, delimiter);
    return at < 0 ? text : text.mid(at + delimiter.size());
  } catch (...) {
    runtime::showModuleErrorBox(runtime::currentError(), QStringLiteral("RightFrom"));
    return {};
  }
}

QString UnsignedDec2Hex(const QVariant& value) {
  try {
    const std::optional<WholeAndFraction> number = exactValueOf(value);
    if (!number) return QStringLiteral("-1");
    // Upper half of the range as the negative 32-bit number of the same bits; the fraction then
    // rounds the shifted number, halves to even, as it would the number itself.
    const bool upperHalf = number->whole >= k2Pow31;
    const std::uint64_t rounded =
        number->whole + ((number->fraction > 0 || (number->fraction == 0 && number->whole % 2 == 1)) ? 1 : 0);
    if (!upperHalf && rounded >= k2Pow31) runtime::raiseError(runtime::err::Overflow);
    const auto bits = static_cast<std::uint32_t>(rounded);  // upper half: rounded - 2^32, as bits
    return QString::number(bits, 16).toUpper();
  } catch (...) {
    runtime::showModuleErrorBox(runtime::currentError(), QStringLiteral("UnsignedDec2Hex"));
    return {};
  }
}

QVariant Hex2Dec(const QString& hexDigits) {
  if (hexDigits.isEmpty() || hexDigits.size() > 12) return {};
  double value = 0;  // 48 bits at most: always exact
  for (const QChar c : hexDigits) value = value * 16 + hexDigitValue(c);
  return value;
}

}  // namespace Globals
