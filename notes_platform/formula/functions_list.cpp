// List functions: counting, membership, subsets, duplicates and order.
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>

#include "notes_platform/formula/evaluator.h"
#include "notes_platform/formula/function_support.h"
#include "notes_platform/formula/function_table.h"
#include "notes_platform/formula/operators.h"
#include "notes_platform/formula/syntax_tree.h"

namespace formula {
namespace {

using support::wholeNumber;

// A single empty text counts as no elements, so "" gives 0 while "a" : "" gives 2.
Value fnElements(Evaluator&, const std::vector<Value>& args) {
  if (args[0].isEmptyText()) return Value::number(0);
  return Value::number(static_cast<double>(args[0].size()));
}

// Unlike @Elements, the count never falls below 1, so a value with no entries still counts as 1.
Value fnCount(Evaluator&, const std::vector<Value>& args) {
  return Value::number(static_cast<double>(std::max<qsizetype>(args[0].size(), 1)));
}

// Entry i of a value as a value of its own.
Value entry(const Value& list, qsizetype i) {
  // Numbers and times keep their own type; every other type is read back as text.
  switch (list.type()) {
    case Value::Type::Number:
      return Value::number(list.numberAt(i));
    case Value::Type::Time:
      return Value::time(list.timeAt(i));
    default:
      return Value::text(list.textAt(i));
  }
}

// A key under which two entries are equal exactly when the membership functions count them the
// same (text with regard to case); hashing the keys keeps long lists linear.
QString entryKey(const Value& list, qsizetype i) {
  // Seventeen significant digits tell any two distinct doubles apart, so numbers that differ only
  // far behind the point stay different keys. Text keys are the raw text, so "a" and "A" differ.
  switch (list.type()) {
    case Value::Type::Number:
      return QString::number(list.numberAt(i), 'g', 17);
    case Value::Type::Time:
      return QString::number(orderKey(list.timeAt(i)));
    default:
      return list.textAt(i);
  }
}

QSet<QString> keysOf(const Value& list) {
  QSet<QString> keys;
  for (qsizetype i = 0; i < list.size(); ++i) keys.insert(entryKey(list, i));
  return keys;
}

// @IsMember: every entry of the first is in the second. @IsNotMember: none is.
Value membership(const std::vector<Value>& args, bool wantAll) {
  // When the two lists are of different types, nothing can match, so @IsMember gives false and
  // @IsNotMember gives true.
  if (args[0].type() != args[1].type()) return Value::boolean(!wantAll);
  const QSet<QString> keys = keysOf(args[1]);
  // Because n is at least 1, entry 0 of the first list is checked even when that list reports no
  // entries.
  const qsizetype n = std::max<qsizetype>(args[0].size(), 1);
  for (qsizetype i = 0; i < n; ++i) {
    const bool found = keys.contains(entryKey(args[0], i));
    // A miss under @IsMember, or a hit under @IsNotMember, ends the check. For example,
    // @IsMember("a" : "b"; "a") misses "b" and gives false.
    if (wantAll != found) return Value::boolean(false);
  }
  return Value::boolean(true);
}

Value fnIsMember(Evaluator&, const std::vector<Value>& args) {
  return membership(args, true);
}
Value fnIsNotMember(Evaluator&, const std::vector<Value>& args) {
  return membership(args, false);
}

// Only the first entry of the first list is looked up. The result is its 1-based position in the
// second list, and 0 when it is absent. For example, @Member("b"; "a" : "b") gives 2.
Value fnMember(Evaluator&, const std::vector<Value>& args) {
  if (args[0].type() != args[1].type()) return Value::number(0);
  const QString key = entryKey(args[0], 0);
  for (qsizetype j = 0; j < args[1].size(); ++j) {
    if (entryKey(args[1], j) == key) return Value::number(static_cast<double>(j + 1));
  }
  return Value::number(0);
}

// A positive n takes the first n entries and a negative n the last |n|, with the count capped at
// the list size. With 5 entries and n = -2, count is 2 and from is 3, so entries 4 and 5 are
// returned. With n = 7, all 5 are returned.
Value fnSubset(Evaluator&, const std::vector<Value>& args) {
  const std::optional<qint64> n = wholeNumber(args[1]);
  if (!n) return errorValue(errors::kNumberExpected);
  if (*n == 0) return errorValue(errors::kInvalidArgument);
  const Value& list = args[0];
  const qsizetype size = list.size();
  const qsizetype count = static_cast<qsizetype>(std::min<qint64>(std::abs(*n), size));
  const qsizetype from = *n > 0 ? 0 : size - count;
  switch (list.type()) {
    case Value::Type::Number:
      return Value::numbers(list.numberList().mid(from, count));
    case Value::Type::Time:
      return Value::times(list.timeList().mid(from, count));
    default:
      return Value::texts(list.textList().mid(from, count));
  }
}

// Eleven random capital letters with a hyphen before the fifth, twelve characters in all.
QString randomUniqueText() {
  QString out;
  for (int i = 0; i < 11; ++i) {
    if (i == 4) out += QLatin1Char('-');
    out += QChar(u'A' + QRandomGenerator::global()->bounded(26));
  }
  return out;
}

// @Unique(list): each entry once, in first-seen order; with no argument, a new unique text.
Value fnUnique(Evaluator&, const std::vector<Value>& args) {
  if (args.empty()) return Value::text(randomUniqueText());
  const Value& list = args[0];
  QSet<QString> seen;
  QList<qsizetype> keptIndexes;
  // Deduplication goes by entryKey, so text duplicates must match in case. Only the first index of
  // each key is kept.
  for (qsizetype i = 0; i < list.size(); ++i) {
    const QString key = entryKey(list, i);
    if (seen.contains(key)) continue;
    seen.insert(key);
    keptIndexes.append(i);
  }
  switch (list.type()) {
    case Value::Type::Number: {
      QList<double> out;
      for (qsizetype i : keptIndexes) out.append(list.numberAt(i));
      return Value::numbers(std::move(out));
    }
    case Value::Type::Time: {
      QList<DateTime> out;
      for (qsizetype i : keptIndexes) out.append(list.timeAt(i));
      return Value::times(std::move(out));
    }
    default: {
      QStringList out;
      for (qsizetype i : keptIndexes) out.append(list.textAt(i));
      return Value::texts(std::move(out));
    }
  }
}

// @Sort(list [; options [; formula]]): ascending unless [Descending]; text with regard to case
// unless [CaseInsensitive]; [CustomSort] runs the formula with $A and $B and swaps when it is true.
Value fnSort(Evaluator& ev, const Node& call) {
  // The handler gets the call node rather than evaluated values, because the custom formula in the
  // third child must be run again for every comparison.
  const Value list = ev.evaluate(*call.children[0]);
  if (list.isError()) return list;
  Value options;
  if (call.children.size() > 1) {
    options = ev.evaluate(*call.children[1]);
    if (options.isError()) return options;
  }
  const bool descending = support::isKeyword(options, "Descending");
  const bool caseInsensitive = support::isKeyword(options, "CaseInsensitive");
  const bool custom = support::isKeyword(options, "CustomSort");
  if (custom && call.children.size() < 3) return errorValue(errors::kInvalidArgument);

  // The sort works on indexes; the result entries are built from them at the end.
  QList<qsizetype> order;
  for (qsizetype i = 0; i < list.size(); ++i) order.append(i);
  std::optional<Value> failure;
  if (custom) {
    // An insertion sort driven by the formula: it needs no consistent order from the formula.
    const Node& formulaNode = *call.children[2];
    // Each entry moves left while the formula, given $A as its left neighbour and $B as itself, is
    // true. It stops at the first false, so n entries take up to n(n-1)/2 formula runs.
    for (qsizetype i = 1; i < order.size() && !failure; ++i) {
      for (qsizetype j = i; j > 0; --j) {
        ev.assignVariable(QStringLiteral("$A"), entry(list, order[j - 1]));
        ev.assignVariable(QStringLiteral("$B"), entry(list, order[j]));
        const Value swap = ev.evaluate(formulaNode);
        if (ev.stopped()) return Value();
        const std::optional<bool> truth = truthOf(swap);
        // An error result passes through unchanged. Any other result without a truth value becomes
        // a number-expected error and stops the sort.
        if (swap.isError() || !truth) {
          failure = swap.isError() ? swap : errorValue(errors::kNumberExpected);
          break;
        }
        if (!*truth) break;
        std::swap(order[j - 1], order[j]);
      }
    }
    if (failure) return *failure;
  } else {
    // Case-sensitive text is compared by UTF-16 code units through QString::compare;
    // [CaseInsensitive] uses compareText instead.
    auto less = [&](qsizetype a, qsizetype b) {
      switch (list.type()) {
        case Value::Type::Number:
          return list.numberAt(a) < list.numberAt(b);
        case Value::Type::Time:
          return orderKey(list.timeAt(a)) < orderKey(list.timeAt(b));
        default:
          return caseInsensitive ? compareText(list.textAt(a), list.textAt(b)) < 0
                                 : QString::compare(list.textAt(a), list.textAt(b), Qt::CaseSensitive) < 0;
      }
    };
    // stable_sort keeps equal entries in their input order. Descending reverses the operands
    // rather than the result, so that order holds there too.
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return descending ? less(b, a) : less(a, b); });
  }
  std::vector<Value> sorted;
  for (qsizetype i : order) sorted.push_back(entry(list, i));
  // With no entries, the input value itself is given back, keeping its type.
  return sorted.empty() ? list : joinList(sorted);
}

// @Sort puts its handler in the node-taking slot, so its arguments are not evaluated before the
// call.
const FunctionInfo kListFunctions[] = {
    {"@Elements", 1, 1, fnElements},       {"@Count", 1, 1, fnCount},        {"@IsMember", 2, 2, fnIsMember},
    {"@IsNotMember", 2, 2, fnIsNotMember}, {"@Member", 2, 2, fnMember},      {"@Subset", 2, 2, fnSubset},
    {"@Unique", 0, 1, fnUnique},           {"@Sort", 1, 3, nullptr, fnSort},
};

}  // namespace

std::span<const FunctionInfo> listFunctions() {
  return kListFunctions;
}

}  // namespace formula
