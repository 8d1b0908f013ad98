// Text functions: parts of texts, case, blanks, words, and the conversions to and from text.
#include <unicode/ucnv.h>

#include <QSet>

#include "notes_platform/formula/date_time.h"
#include "notes_platform/formula/function_support.h"
#include "notes_platform/formula/function_table.h"
#include "notes_platform/formula/number_text.h"
#include "notes_platform/formula/text_search.h"

namespace formula {
namespace {

using support::clampedWhole;
using support::mapTexts;
using support::singleText;

// The functions that take a count or a substring as their second argument, per entry of the
// first: @Left, @LeftBack, @Right, @RightBack.
enum class Side { Left, LeftBack, Right, RightBack };

// Counts are clamped to 0..length, so a negative count acts as 0 and one past the end takes the
// whole text. For "abcdef" and 2: Left gives "ab", LeftBack "abcd" (all but the last 2), Right
// "ef", and RightBack "cdef" (all after the first 2).
QString cut(const QString& text, Side side, qint64 count) {
  const qsizetype n = static_cast<qsizetype>(std::clamp<qint64>(count, 0, text.size()));
  switch (side) {
    case Side::Left:
      return text.left(n);
    case Side::LeftBack:
      return text.left(text.size() - n);
    case Side::Right:
      return text.right(n);
    case Side::RightBack:
      return text.mid(n);
  }
  return QString();
}

// The forward sides search for the first match and the back sides for the last. Left and LeftBack
// keep the text before the match; Right and RightBack keep the text after it. A missing or empty
// substring gives "". For "a.b.c" and ".": Left gives "a", LeftBack "a.b", Right "b.c", and
// RightBack "c".
QString cut(SearchMeter& meter, const QString& text, Side side, const QString& sub) {
  const bool back = side == Side::LeftBack || side == Side::RightBack;
  const qsizetype at = back ? meter.lastIndexOf(text, sub) : meter.indexOf(text, sub);
  if (at < 0 || sub.isEmpty()) return QString();
  if (side == Side::Left || side == Side::LeftBack) return text.left(at);
  return text.mid(at + sub.size());
}

// A number as the second argument cuts by count. A text cuts at its first entry only. Any other
// type is an error. The searches for all entries of the first argument share one SearchMeter made
// from the evaluator.
template <Side side>
Value fnCut(Evaluator& ev, const std::vector<Value>& args) {
  if (args[1].isNumber()) {
    const qint64 count = clampedWhole(args[1]);
    return mapTexts(args[0], [&](const QString& t) { return cut(t, side, count); });
  }
  if (!args[1].isText()) return errorValue(errors::kInvalidArgument);
  const QString sub = args[1].textAt(0);
  SearchMeter meter(ev);
  return mapTexts(args[0], [&](const QString& t) { return cut(meter, t, side, sub); });
}

// @Middle and @MiddleBack: where to start, as a count of characters or after a substring, and how
// far to go, as a count (negative: to the left) or up to an end string.
QString middle(SearchMeter& meter, const QString& text, bool back, const Value& offset, const Value& extent) {
  // A numeric offset is clamped to 0..length. The back form counts it from the end. A text offset
  // starts just after its match, and its anchor is the start of the match.
  qsizetype start = 0;
  qsizetype anchor = 0;  // where counting to the left starts
  if (offset.isNumber()) {
    const qint64 n = std::clamp<qint64>(clampedWhole(offset), 0, text.size());
    start = back ? text.size() - n : n;
    anchor = start;
  } else {
    const QString sub = offset.textAt(0);
    const qsizetype at = back ? meter.lastIndexOf(text, sub) : meter.indexOf(text, sub);
    if (at < 0 || sub.isEmpty()) return QString();
    anchor = at;
    start = at + sub.size();
  }
  // A count of 0 or more takes that many characters from start. A negative count takes up to that
  // many characters ending at the anchor. For "abcdefgh" with offset "de" (anchor 3, start 5),
  // extent 2 gives "fg" and extent -2 gives "bc". The inner min and max keep the values in
  // qsizetype range before the cast.
  if (extent.isNumber()) {
    const qint64 n = clampedWhole(extent);
    if (n >= 0) return text.mid(start, static_cast<qsizetype>(std::min<qint64>(n, text.size())));
    const qsizetype from =
        std::max<qsizetype>(0, anchor + static_cast<qsizetype>(std::max<qint64>(n, -text.size())));
    return text.mid(from, anchor - from);
  }
  // An end string is searched from start onward. When it is empty or not found, the rest of the
  // text is returned.
  const QString endString = extent.textAt(0);
  const qsizetype end = endString.isEmpty() ? -1 : meter.indexOf(text, endString, start);
  return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

template <bool back>
Value fnMiddle(Evaluator& ev, const std::vector<Value>& args) {
  // Both the offset and the extent are checked once, before any entry is cut, so a bad one fails
  // the whole call.
  for (size_t i = 1; i < 3; ++i) {
    if (!args[i].isNumber() && !args[i].isText()) return errorValue(errors::kInvalidArgument);
  }
  SearchMeter meter(ev);
  return mapTexts(args[0], [&](const QString& t) { return middle(meter, t, back, args[1], args[2]); });
}

// The length of each entry is its count of UTF-16 code units, so a character outside the BMP
// counts as 2.
Value fnLength(Evaluator&, const std::vector<Value>& args) {
  if (!args[0].isText()) return errorValue(errors::kTextExpected);
  QList<double> out;
  for (const QString& t : args[0].textList()) out.append(static_cast<double>(t.size()));
  return Value::numbers(std::move(out));
}

Value fnLowerCase(Evaluator&, const std::vector<Value>& args) {
  return mapTexts(args[0], [](const QString& t) { return t.toLower(); });
}

Value fnUpperCase(Evaluator&, const std::vector<Value>& args) {
  return mapTexts(args[0], [](const QString& t) { return t.toUpper(); });
}

// Only a letter right after whitespace, or at the very start, is raised. A letter after a hyphen,
// apostrophe or digit stays lower, so "o'NEIL-smith" becomes "O'neil-smith".
Value fnProperCase(Evaluator&, const std::vector<Value>& args) {
  return mapTexts(args[0], [](const QString& t) {
    QString out = t.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
      if (wordStart && c.isLetter()) c = c.toUpper();
      wordStart = c.isSpace();
    }
    return out;
  });
}

// Only the ASCII space is squeezed; tabs and other whitespace are kept. A run of spaces is written
// as one space, only when a non-space follows and something is already in the output, so "  a   b
// " becomes "a b".
QString trimBlanks(const QString& text) {
  QString out;
  out.reserve(text.size());
  bool pendingBlank = false;
  for (QChar c : text) {
    if (c == QLatin1Char(' ')) {
      pendingBlank = !out.isEmpty();
      continue;
    }
    if (pendingBlank) out += QLatin1Char(' ');
    pendingBlank = false;
    out += c;
  }
  return out;
}

// @Trim: blanks at both ends and repeated blanks go; in a list, entries left empty go as well.
Value fnTrim(Evaluator&, const std::vector<Value>& args) {
  if (!args[0].isText()) return errorValue(errors::kTextExpected);
  // A single entry is returned even when it trims to "". Only in a list of two or more are emptied
  // entries dropped.
  if (args[0].size() == 1) return Value::text(trimBlanks(args[0].textAt(0)));
  QStringList out;
  for (const QString& t : args[0].textList()) {
    QString trimmed = trimBlanks(t);
    if (!trimmed.isEmpty()) out.append(std::move(trimmed));
  }
  return Value::texts(std::move(out));
}

Value fnExplode(Evaluator&, const std::vector<Value>& args) {
  if (!args[0].isText()) return errorValue(errors::kTextExpected);
  // The separator argument is a set of single characters, not one separator string. CR and LF are
  // added unless the fourth argument is false. By default, "a,,b" gives "a" and "b"; with the
  // third argument true it gives "a", "" and "b".
  QString separators = QStringLiteral(" ,;");
  bool includeEmpties = false;
  bool newlineSeparates = true;
  if (args.size() > 1) {
    const std::optional<QString> s = singleText(args[1]);
    if (!s) return errorValue(errors::kTextExpected);
    separators = *s;
  }
  if (args.size() > 2) {
    const std::optional<bool> f = support::flag(args[2]);
    if (!f) return errorValue(errors::kNumberExpected);
    includeEmpties = *f;
  }
  if (args.size() > 3) {
    const std::optional<bool> f = support::flag(args[3]);
    if (!f) return errorValue(errors::kNumberExpected);
    newlineSeparates = *f;
  }
  if (newlineSeparates) separators += QStringLiteral("\r\n");
  const QSet<QChar> separatorSet(separators.begin(), separators.end());
  QStringList out;
  for (const QString& text : args[0].textList()) {
    QString current;
    for (QChar c : text) {
      if (separatorSet.contains(c)) {
        if (!current.isEmpty() || includeEmpties) out.append(current);
        current.clear();
      } else {
        current += c;
      }
    }
    if (!current.isEmpty() || includeEmpties) out.append(current);
    // The limit is checked after each source entry, so a single entry can push the list past it
    // before the error is returned.
    if (out.size() > limits::kMaxListEntries) return errorValue(errors::kValueTooLarge);
  }
  return Value::texts(std::move(out));
}

Value fnImplode(Evaluator&, const std::vector<Value>& args) {
  if (!args[0].isText()) return errorValue(errors::kTextExpected);
  QString separator = QStringLiteral(" ");
  if (args.size() > 1) {
    const std::optional<QString> s = singleText(args[1]);
    if (!s) return errorValue(errors::kTextExpected);
    separator = *s;
  }
  // Each entry is counted with one separator, which is one more than join writes. The sum is
  // checked before joining, so an oversized text is never built.
  qsizetype total = 0;
  for (const QString& t : args[0].textList()) total += t.size() + separator.size();
  if (total > limits::kMaxValueChars) return errorValue(errors::kValueTooLarge);
  return Value::text(args[0].textList().join(separator));
}

// @Word(string; separator; n): the n-th word, words being split at the whole separator text;
// a negative n counts from the end.
Value fnWord(Evaluator& ev, const std::vector<Value>& args) {
  const std::optional<QString> separator = singleText(args[1]);
  if (!separator) return errorValue(errors::kTextExpected);
  if (!args[2].isNumber()) return errorValue(errors::kNumberExpected);
  const qint64 n = clampedWhole(args[2]);
  SearchMeter meter(ev);
  return mapTexts(args[0], [&](const QString& t) {
    QList<QStringView> words;
    if (separator->isEmpty()) {
      words.append(t);
    } else {
      qsizetype from = 0;
      for (qsizetype at; (at = meter.indexOf(t, *separator, from)) >= 0; from = at + separator->size()) {
        words.append(QStringView(t).mid(from, at - from));
      }
      words.append(QStringView(t).mid(from));
    }
    const qint64 count = words.size();
    // A positive n is 1-based, and a negative n counts back from the end. For "a,b,c" split at
    // ",", n = -1 gives index 3 - 1 = 2, which is "c". An n of 0 or out of range gives "".
    const qint64 index = n > 0 ? n - 1 : count + n;
    return (n == 0 || index < 0 || index >= count) ? QString()
                                                   : words.at(static_cast<qsizetype>(index)).toString();
  });
}

// @Char: a code of IBM code page 850 (the platform's own for this function) for 0-255, a Unicode
// code point above that.
QString characterFor(qint64 code) {
  // Codes below 128 map straight to the same character. Codes 128 to 255 go through an ICU
  // converter that is opened and closed on each call; a failure of the converter gives "".
  if (code < 128) return QString(QChar(static_cast<char16_t>(code)));
  if (code > 255) {
    const char32_t point = static_cast<char32_t>(code);
    return QString::fromUcs4(&point, 1);
  }
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open("ibm-850", &status);
  if (U_FAILURE(status)) return QString();
  const char byte = static_cast<char>(code);
  UChar out[4] = {};
  const int32_t length = ucnv_toUChars(converter, out, 4, &byte, 1, &status);
  ucnv_close(converter);
  if (U_FAILURE(status) || length < 1) return QString();
  return QString(reinterpret_cast<const QChar*>(out), length);
}

Value fnChar(Evaluator&, const std::vector<Value>& args) {
  if (!args[0].isNumber()) return errorValue(errors::kNumberExpected);
  QStringList out;
  for (double n : args[0].numberList()) {
    // The range is checked on the double before truncation, so 65.7 passes and becomes 65.
    // Surrogate code points are refused, and one bad entry fails the whole list.
    if (n < 0 || n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF)) return errorValue(errors::kInvalidArgument);
    out.append(characterFor(static_cast<qint64>(n)));
  }
  return Value::texts(std::move(out));
}

Value fnText(Evaluator&, const std::vector<Value>& args) {
  QString format;
  if (args.size() > 1) {
    const std::optional<QString> f = singleText(args[1]);
    if (!f) return errorValue(errors::kTextExpected);
    format = *f;
  }
  const Value& value = args[0];
  QStringList out;
  // Text and error values are returned unchanged, and the format is ignored for them. Numbers use
  // the plain conversion unless a format is given. Times always go through formatParts on their
  // local parts, even with an empty format.
  switch (value.type()) {
    case Value::Type::Text:
      return value;
    case Value::Type::Number:
      for (double n : value.numberList())
        out.append(format.isEmpty() ? numberToText(n) : formatNumber(n, format));
      break;
    case Value::Type::Time:
      for (const DateTime& t : value.timeList()) out.append(formatParts(toLocal(t), format));
      break;
    case Value::Type::Error:
      return value;
  }
  return Value::texts(std::move(out));
}

Value fnTextToNumber(Evaluator&, const std::vector<Value>& args) {
  // A number passes through unchanged. One entry that cannot be read as a number fails the whole
  // list.
  if (args[0].isNumber()) return args[0];
  if (!args[0].isText()) return errorValue(errors::kTextExpected);
  QList<double> out;
  for (const QString& t : args[0].textList()) {
    const std::optional<double> n = textToNumber(t);
    if (!n) return Value::error(QStringLiteral("The value cannot be converted to a Number"));
    out.append(*n);
  }
  return Value::numbers(std::move(out));
}

// The functions index args without checking its size, so they rely on these bounds. For example,
// fnMiddle reads args[1] and args[2] and depends on the bounds 3, 3 for @Middle.
const FunctionInfo kTextFunctions[] = {
    {"@Left", 2, 2, fnCut<Side::Left>},
    {"@LeftBack", 2, 2, fnCut<Side::LeftBack>},
    {"@Right", 2, 2, fnCut<Side::Right>},
    {"@RightBack", 2, 2, fnCut<Side::RightBack>},
    {"@Middle", 3, 3, fnMiddle<false>},
    {"@MiddleBack", 3, 3, fnMiddle<true>},
    {"@Length", 1, 1, fnLength},
    {"@LowerCase", 1, 1, fnLowerCase},
    {"@UpperCase", 1, 1, fnUpperCase},
    {"@ProperCase", 1, 1, fnProperCase},
    {"@Trim", 1, 1, fnTrim},
    {"@Explode", 1, 4, fnExplode},
    {"@Implode", 1, 2, fnImplode},
    {"@Word", 3, 3, fnWord},
    {"@Char", 1, 1, fnChar},
    {"@Text", 1, 2, fnText},
    {"@TextToNumber", 1, 1, fnTextToNumber},
};

}  // namespace

std::span<const FunctionInfo> textFunctions() {
  return kTextFunctions;
}

}  // namespace formula
