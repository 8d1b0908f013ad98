#include "runtime/vb_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "runtime/run_time_error.h"

namespace runtime {

namespace {

bool isAsciiDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The value of a digit in the given radix (8 or 16), or -1.
int digitValue(QChar c, int radix) {
  int d = -1;
  if (isAsciiDigit(c))
    d = c.unicode() - '0';
  else if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
    d = c.unicode() - 'a' + 10;
  else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
    d = c.unicode() - 'A' + 10;
  return d < radix ? d : -1;
}

// "&H" or "&O" at the start of a text: the radix it introduces, or 0.
int radixPrefix(const QString& s) {
  if (s.size() < 2 || s[0] != QLatin1Char('&')) return 0;
  const QChar kind = s[1].toUpper();
  if (kind == QLatin1Char('H')) return 16;
  if (kind == QLatin1Char('O')) return 8;
  return 0;
}

// Reads digits of the radix from position pos on; returns the value and moves pos past them.
double radixDigits(const QString& s, qsizetype& pos, int radix) {
  double value = 0;
  for (int d; pos < s.size() && (d = digitValue(s[pos], radix)) >= 0; ++pos) value = value * radix + d;
  return value;
}

// The value of the decimal number "intPart.fracPart" times ten to the power of exponent. A number too
// large for a double gives an infinity, one too small for it gives 0.
double decimalValue(const std::string& intPart, const std::string& fracPart, long long exponent) {
  const std::string text = intPart + '.' + fracPart + 'e' + std::to_string(exponent);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc::result_out_of_range) return value;
  // Out of range either way: the position of the first significant digit tells which way.
  long long magnitude = exponent;
  if (const auto first = intPart.find_first_not_of('0'); first != std::string::npos)
    magnitude += static_cast<long long>(intPart.size() - first);
  else if (const auto firstFrac = fracPart.find_first_not_of('0'); firstFrac != std::string::npos)
    magnitude -= static_cast<long long>(firstFrac);
  else
    return 0;
  return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// Reads an exponent (digits after an optional sign) from pos on. Returns false, leaving pos, when no
// digit follows. Absurd exponents are held at a size that is out of range for any double either way.
bool readExponent(const QString& s, qsizetype& pos, long long& exponent) {
  qsizetype i = pos;
  bool negative = false;
  if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) negative = s[i++] == '-';
  if (i >= s.size() || !isAsciiDigit(s[i])) return false;
  long long value = 0;
  for (; i < s.size() && isAsciiDigit(s[i]); ++i)
    value = std::min(value * 10 + (s[i].unicode() - '0'), 100000LL);
  exponent = negative ? -value : value;
  pos = i;
  return true;
}

bool isExponentMark(QChar c) {
  const QChar u = c.toUpper();
  return u == QLatin1Char('E') || u == QLatin1Char('D');
}

bool isBlankLike(QChar c) {
  return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F);
}

// Removes affix from the start (or the end) of s, and the blanks that then stand there.
bool takePrefix(QString& s, const QString& affix) {
  if (affix.isEmpty() || !s.startsWith(affix)) return false;
  s = s.mid(affix.size()).trimmed();
  return true;
}

bool takeSuffix(QString& s, const QString& affix) {
  if (affix.isEmpty() || !s.endsWith(affix)) return false;
  s.chop(affix.size());
  s = s.trimmed();
  return true;
}

}  // namespace

double Val(const QString& text) {
  QString s;
  s.reserve(text.size());
  for (QChar c : text) {
    if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')) s.append(c);
  }

  double value = 0;
  qsizetype pos = 0;
  if (const int radix = radixPrefix(s)) {
    pos = 2;
    value = radixDigits(s, pos, radix);
  } else {
    bool negative = false;
    if (pos < s.size() && (s[pos] == QLatin1Char('+') || s[pos] == QLatin1Char('-')))
      negative = s[pos++] == '-';
    std::string intPart, fracPart;
    for (; pos < s.size() && isAsciiDigit(s[pos]); ++pos) intPart += char(s[pos].unicode());
    if (pos < s.size() && s[pos] == QLatin1Char('.')) {
      for (++pos; pos < s.size() && isAsciiDigit(s[pos]); ++pos) fracPart += char(s[pos].unicode());
    }
    if (intPart.empty() && fracPart.empty()) return 0;
    // Only E marks an exponent here: a line such as "12D5" reads as 12.
    long long exponent = 0;
    if (pos < s.size() && s[pos].toUpper() == QLatin1Char('E')) {
      ++pos;
      readExponent(s, pos, exponent);
    }
    value = decimalValue(intPart, fracPart, exponent);
    if (negative) value = -value;
  }
  if (std::isinf(value)) raiseError(err::Overflow);
  return value;
}

std::optional<WrittenNumber> writtenNumberFromText(const QString& text, const QLocale& locale) {
  QString s = text.trimmed();
  if (s.isEmpty()) return std::nullopt;

  if (const int radix = radixPrefix(s)) {
    qsizetype pos = 2;
    const double value = radixDigits(s, pos, radix);
    if (pos == 2 || pos != s.size()) return std::nullopt;
    // A whole number; digits beyond a double's reach were never exact here.
    char buffer[400];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    if (ec != std::errc()) return WrittenNumber{false, "0", {}, 0};
    return WrittenNumber{false, std::string(buffer, end), {}, 0};
  }

  const QString currency = locale.currencySymbol();
  bool hadCurrency = takePrefix(s, currency);
  WrittenNumber number;
  if (takePrefix(s, QStringLiteral("-")) || takePrefix(s, locale.negativeSign()))
    number.negative = true;
  else if (!takePrefix(s, QStringLiteral("+")))
    takePrefix(s, locale.positiveSign());
  if (!hadCurrency) hadCurrency = takePrefix(s, currency);
  if (!hadCurrency) takeSuffix(s, currency);

  const QString decimal = locale.decimalPoint();
  const QString group = locale.groupSeparator();
  const bool blankGroups = group.trimmed().isEmpty();
  auto isGroupAt = [&](qsizetype i) {
    return blankGroups ? isBlankLike(s[i]) : QStringView(s).mid(i).startsWith(group);
  };

  qsizetype pos = 0;
  while (pos < s.size()) {
    if (isAsciiDigit(s[pos])) {
      number.whole += char(s[pos++].unicode());
      continue;
    }
    // A group separator counts only between two digits of the whole part.
    const qsizetype groupLength = blankGroups ? 1 : group.size();
    if (!number.whole.empty() && !group.isEmpty() && isGroupAt(pos) && pos + groupLength < s.size() &&
        isAsciiDigit(s[pos + groupLength])) {
      pos += groupLength;
      continue;
    }
    break;
  }
  if (!decimal.isEmpty() && QStringView(s).mid(pos).startsWith(decimal)) {
    for (pos += decimal.size(); pos < s.size() && isAsciiDigit(s[pos]); ++pos)
      number.fraction += char(s[pos].unicode());
  }
  if (number.whole.empty() && number.fraction.empty()) return std::nullopt;
  if (pos < s.size() && isExponentMark(s[pos])) {
    ++pos;
    if (!readExponent(s, pos, number.exponent)) return std::nullopt;
  }
  if (pos != s.size()) return std::nullopt;
  return number;
}

std::optional<double> numberFromText(const QString& text, const QLocale& locale) {
  const std::optional<WrittenNumber> number = writtenNumberFromText(text, locale);
  if (!number) return std::nullopt;
  const double value = decimalValue(number->whole, number->fraction, number->exponent);
  return number->negative ? -value : value;
}

bool isNumeric(const QString& text, const QLocale& locale) {
  return numberFromText(text, locale).has_value();
}

double roundToEven(double value) {
  double whole = std::floor(value);
  const double fraction = value - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  return whole;
}

QString numberText(double value, const QLocale& locale) {
  if (value == 0) return QStringLiteral("0");  // also for -0
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  QString text = QString::fromLatin1(buffer, ec == std::errc() ? end - buffer : 0).toUpper();
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  if (point >= 0) text.replace(point, 1, locale.decimalPoint());
  return text;
}

}  // namespace runtime
