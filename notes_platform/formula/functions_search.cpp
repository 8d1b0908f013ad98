// Searching and replacing in texts: @Begins, @Ends, @Contains, @Like, @Matches, @Keywords,
// @Replace, @ReplaceSubstring. All compare with regard to case unless their pattern says otherwise.
#include <QHash>
#include <QSet>
#include <algorithm>
#include <tuple>

#include "notes_platform/formula/evaluator.h"
#include "notes_platform/formula/function_support.h"
#include "notes_platform/formula/function_table.h"
#include "notes_platform/formula/operators.h"
#include "notes_platform/formula/patterns.h"
#include "notes_platform/formula/text_search.h"

namespace formula {
namespace {

using support::singleText;

// True when any entry of the first argument stands in the relation to any of the second. Each pair
// is paid for before it is tried (a pattern match costs text times pattern), so huge arguments end in
// the evaluation's limit instead of running for hours.
template <typename F>
Value anyPair(Evaluator& ev, const std::vector<Value>& args, bool quadratic, F&& related) {
  if (!args[0].isText() || !args[1].isText()) return errorValue(errors::kTextExpected);
  for (const QString& text : args[0].textList()) {
    for (const QString& other : args[1].textList()) {
      const qint64 cost = quadratic ? (static_cast<qint64>(text.size()) + 1) * (other.size() + 1) / 64
                                    : (text.size() + other.size()) / 64;
      if (!ev.charge(1 + cost)) return Value();
      if (related(text, other)) return Value::boolean(true);
    }
  }
  return Value::boolean(false);
}

Value fnBegins(Evaluator& ev, const std::vector<Value>& args) {
  return anyPair(ev, args, false, [](const QString& t, const QString& s) { return t.startsWith(s); });
}

Value fnEnds(Evaluator& ev, const std::vector<Value>& args) {
  return anyPair(ev, args, false, [](const QString& t, const QString& s) { return t.endsWith(s); });
}

Value fnContains(Evaluator& ev, const std::vector<Value>& args) {
  SearchMeter meter(ev);
  return anyPair(ev, args, false, [&](const QString& t, const QString& s) { return meter.contains(t, s); });
}

// fnContains over a field the note holds as plain ASCII characters, paid as anyPair pays.
Value containsInAsciiField(Evaluator& ev, QByteArrayView field, const Value& keys) {
  if (!keys.isText()) return errorValue(errors::kTextExpected);
  SearchMeter meter(ev);
  for (const QString& key : keys.textList()) {
    if (!ev.charge(1 + (field.size() + key.size()) / 64)) return Value();
    if (meter.containsInAscii(field, key)) return Value::boolean(true);
  }
  return Value::boolean(false);
}

Value fnMatches(Evaluator& ev, const std::vector<Value>& args) {
  return anyPair(ev, args, true, [](const QString& t, const QString& p) { return matchesPattern(t, p); });
}

Value fnLike(Evaluator& ev, const std::vector<Value>& args) {
  QChar escape;
  if (args.size() > 2) {
    const std::optional<QString> e = singleText(args[2]);
    if (!e) return errorValue(errors::kTextExpected);
    if (!e->isEmpty()) escape = e->front();
  }
  return anyPair(ev, args, true,
                 [&](const QString& t, const QString& p) { return likePattern(t, p, escape); });
}

// @Keywords(text; keywords [; separators]): the keywords that occur as words of the text, in the
// order they occur there, each once, compared with regard to case. An empty separator set finds them
// anywhere in the text. A keyword that is the text's very first word counts like any other.
Value fnKeywords(Evaluator& ev, const std::vector<Value>& args) {
  if (!args[0].isText() || !args[1].isText()) return errorValue(errors::kTextExpected);
  QString separators = QStringLiteral(" ?.,!;:[](){}<>\"");
  if (args.size() > 2) {
    const std::optional<QString> s = singleText(args[2]);
    if (!s) return errorValue(errors::kTextExpected);
    separators = *s;
  }
  QStringList out;
  QSet<QString> found;
  SearchMeter meter(ev);
  if (separators.isEmpty()) {
    // Each keyword at its first place in the texts, in the order of those places.
    std::vector<std::tuple<qsizetype, qsizetype, QString>> places;
    for (const QString& keyword : args[1].textList()) {
      if (keyword.isEmpty() || found.contains(keyword)) continue;
      if (!ev.charge(workOf(args[0]))) return Value();
      for (qsizetype t = 0; t < args[0].size(); ++t) {
        const qsizetype at = meter.indexOf(args[0].textAt(t), keyword);
        if (!meter.usable()) return Value();
        if (at >= 0) {
          places.emplace_back(t, at, keyword);
          found.insert(keyword);
          break;
        }
      }
    }
    std::stable_sort(places.begin(), places.end(), [](const auto& a, const auto& b) {
      return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    for (const auto& place : places) out.append(std::get<2>(place));
    return Value::texts(std::move(out));
  }
  QSet<QChar> separatorSet(separators.begin(), separators.end());
  separatorSet.insert(QLatin1Char('\n'));
  separatorSet.insert(QLatin1Char('\r'));
  const QSet<QString> keywords(args[1].textList().begin(), args[1].textList().end());
  auto take = [&](const QString& word) {
    if (!word.isEmpty() && keywords.contains(word) && !found.contains(word)) {
      found.insert(word);
      out.append(word);
    }
  };
  for (const QString& text : args[0].textList()) {
    QString current;
    for (QChar c : text) {
      if (separatorSet.contains(c)) {
        take(current);
        current.clear();
      } else {
        current += c;
      }
    }
    take(current);
  }
  return Value::texts(std::move(out));
}

// @Replace: an entry equal to the i-th entry of the from list becomes the i-th entry of the to
// list, or the empty text where the to list is shorter.
Value fnReplace(Evaluator&, const std::vector<Value>& args) {
  for (const Value& a : args) {
    if (!a.isText()) return errorValue(errors::kTextExpected);
  }
  QHash<QString, qsizetype> firstIndex;
  const QStringList& from = args[1].textList();
  for (qsizetype i = from.size() - 1; i >= 0; --i) firstIndex.insert(from.at(i), i);
  const QStringList& to = args[2].textList();
  QStringList out;
  for (const QString& entry : args[0].textList()) {
    const qsizetype at = firstIndex.value(entry, -1);
    out.append(at < 0 ? entry : (at < to.size() ? to.at(at) : QString()));
  }
  return Value::texts(std::move(out));
}

// @ReplaceSubstring: one pass over each entry; at every position the first matching from text
// wins and is replaced by its to text (the last one where the to list is shorter), so replaced
// text is never searched again.
Value fnReplaceSubstring(Evaluator& ev, const std::vector<Value>& args) {
  for (const Value& a : args) {
    if (!a.isText()) return errorValue(errors::kTextExpected);
  }
  const Value& from = args[1];
  const Value& to = args[2];
  SearchMeter meter(ev);
  Value result = support::mapTexts(args[0], [&](const QString& text) {
    QString out;
    qsizetype pos = 0;
    while (pos < text.size() && meter.usable()) {
      bool replaced = false;
      for (qsizetype i = 0; i < from.size(); ++i) {
        const QString& f = from.textAt(i);
        if (!f.isEmpty() && meter.matchesAt(text, pos, f)) {
          out += to.size() == 0 ? QString() : to.textAt(i);
          pos += f.size();
          replaced = true;
          break;
        }
      }
      if (!replaced) out += text.at(pos++);
      if (out.size() > limits::kMaxValueChars) break;  // mapTexts reports the size
    }
    return out;
  });
  return meter.usable() ? result : Value();
}

const FunctionInfo kSearchFunctions[] = {
    {"@Begins", 2, 2, fnBegins},
    {"@Ends", 2, 2, fnEnds},
    {"@Contains", 2, 2, fnContains, nullptr, false, containsInAsciiField},
    {"@Matches", 2, 2, fnMatches},
    {"@Like", 2, 3, fnLike},
    {"@Keywords", 2, 3, fnKeywords},
    {"@Replace", 3, 3, fnReplace},
    {"@ReplaceSubstring", 3, 3, fnReplaceSubstring},
};

}  // namespace

std::span<const FunctionInfo> searchFunctions() {
  return kSearchFunctions;
}

}  // namespace formula
