#include "notes_platform/formula/number_text.h"

#include <cmath>

namespace formula {
namespace {

QString withGrouping(const QString& digits) {
  // digits: an optional "-", integer digits, optional fraction
  const qsizetype start = digits.startsWith(QLatin1Char('-')) ? 1 : 0;
  qsizetype end = digits.indexOf(QLatin1Char('.'));
  if (end < 0) end = digits.size();
  QString out = digits;
  for (qsizetype pos = end - 3; pos > start; pos -= 3) out.insert(pos, QLatin1Char(','));
  return out;
}

QString tidyExponent(QString text) {
  const qsizetype e = text.indexOf(QLatin1Char('e'));
  if (e < 0) return text;
  QString mantissa = text.left(e);
  QString exponent = text.mid(e + 1);
  const QChar sign = exponent.front();
  exponent = exponent.mid(1);
  while (exponent.size() > 2 && exponent.front() == QLatin1Char('0')) exponent.remove(0, 1);
  return mantissa + QLatin1Char('E') + sign + exponent;
}

}  // namespace

QString numberToText(double number) {
  if (!std::isfinite(number)) return QStringLiteral("ERROR");
  if (number == 0.0) return QStringLiteral("0");
  const double magnitude = std::fabs(number);
  if (magnitude >= 1e15 || magnitude < 1e-4) return tidyExponent(QString::number(number, 'g', 15));
  return QString::number(number, 'g', 15);
}

std::optional<double> textToNumber(QStringView text) {
  const QStringView trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  for (QChar c : trimmed) {
    if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+') ||
          c == QLatin1Char('e') || c == QLatin1Char('E'))) {
      return std::nullopt;
    }
  }
  bool ok = false;
  const double value = trimmed.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

QString formatNumber(double number, QStringView format) {
  if (!std::isfinite(number)) return QStringLiteral("ERROR");
  QChar style = QLatin1Char('G');
  int decimals = -1;
  bool grouping = false, percent = false, parentheses = false;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format.at(i).toUpper();
    if (c == QLatin1Char('F') || c == QLatin1Char('S') || c == QLatin1Char('C') || c == QLatin1Char('G')) {
      style = c;
      if (i + 1 < format.size() && format.at(i + 1).isDigit()) {
        decimals = format.at(i + 1).digitValue();
        ++i;
        if (i + 1 < format.size() && format.at(i + 1).isDigit()) {
          decimals = decimals * 10 + format.at(i + 1).digitValue();
          ++i;
        }
      }
    } else if (c == QLatin1Char(',')) {
      grouping = true;
    } else if (c == QLatin1Char('%')) {
      percent = true;
    } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
      parentheses = true;
    }
  }
  double value = percent ? number * 100.0 : number;
  const bool negative = value < 0 && parentheses;
  if (negative) value = -value;
  QString text;
  if (style == QLatin1Char('S')) {
    text = tidyExponent(QString::number(value, 'e', decimals < 0 ? 2 : decimals));
  } else if (style == QLatin1Char('F') || style == QLatin1Char('C')) {
    text = QString::number(value, 'f', decimals < 0 ? 2 : decimals);
    if (grouping || style == QLatin1Char('C')) text = withGrouping(text);
  } else {
    text = decimals < 0 ? numberToText(value) : QString::number(value, 'g', std::max(decimals, 1));
    if (grouping && !text.contains(QLatin1Char('E'))) text = withGrouping(text);
  }
  if (style == QLatin1Char('C')) {
    if (text.startsWith(QLatin1Char('-'))) {
      text = QStringLiteral("-$") + text.mid(1);
    } else {
      text.prepend(QLatin1Char('$'));
    }
  }
  if (percent) text += QLatin1Char('%');
  if (negative) text = QLatin1Char('(') + text + QLatin1Char(')');
  return text;
}

}  // namespace formula
