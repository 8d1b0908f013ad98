#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "notes_platform/formula/limits.h"
#include "notes_platform/formula/syntax_tree.h"
#include "notes_platform/formula/value.h"

// Small helpers that the @function groups share.
namespace formula {
class Evaluator;
}

namespace formula::support {

// The argument of a call at that index, not yet evaluated.
inline const Node& arg(const Node& call, size_t index) {
  return *call.children[index];
}

// @False, @No and the questions about the client's state whose answer outside its windows is no.
inline Value alwaysFalse(Evaluator&, const std::vector<Value>&) {
  return Value::boolean(false);
}

// Applies f to every text entry; an argument that is not text gives the type error.
template <typename F>
Value mapTexts(const Value& value, F&& f) {
  if (!value.isText()) return errorValue(errors::kTextExpected);
  QStringList out;
  out.reserve(value.size());
  qsizetype chars = 0;
  for (const QString& text : value.textList()) {
    out.append(f(text));
    chars += out.back().size();
    if (chars > limits::kMaxValueChars) return errorValue(errors::kValueTooLarge);
  }
  return Value::texts(std::move(out));
}

template <typename F>
Value mapNumbers(const Value& value, F&& f) {
  if (!value.isNumber()) return errorValue(errors::kNumberExpected);
  QList<double> out;
  out.reserve(value.size());
  for (double n : value.numberList()) out.append(f(n));
  return Value::numbers(std::move(out));
}

// The first entry of a number argument, whole numbers only; nothing for other types.
inline std::optional<qint64> wholeNumber(const Value& value) {
  if (!value.isNumber()) return std::nullopt;
  const double n = value.numberAt(0);
  if (!(n > -1e15 && n < 1e15)) return std::nullopt;
  return static_cast<qint64>(n);
}

// The first entry of a number argument as a whole number, held within +-1e15 (nothing gives 0); for
// counts and positions, where any value past a text's length means the same.
inline qint64 clampedWhole(const Value& value) {
  if (!value.isNumber()) return 0;
  const double n = value.numberAt(0);
  if (std::isnan(n)) return 0;
  return static_cast<qint64>(std::clamp(n, -1e15, 1e15));
}

// The first entry of a text argument.
inline std::optional<QString> singleText(const Value& value) {
  if (!value.isText()) return std::nullopt;
  return value.textAt(0);
}

// True when an argument is one of the bracketed keywords, e.g. [CN], compared without case.
inline bool isKeyword(const Value& value, const char* keyword) {
  if (!value.isText()) return false;
  const QString wanted = QLatin1Char('[') + QString::fromLatin1(keyword) + QLatin1Char(']');
  for (const QString& text : value.textList()) {
    if (text.compare(wanted, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// True when a flag argument (a number) is set.
inline std::optional<bool> flag(const Value& value) {
  if (!value.isNumber()) return std::nullopt;
  return value.numberAt(0) != 0.0;
}

}  // namespace formula::support
