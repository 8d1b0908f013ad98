#include "notes_platform/formula/operators.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

#include "notes_platform/formula/limits.h"

namespace formula {
namespace {

bool isPermuted(Op op) {
  switch (op) {
    case Op::PermAdd:
    case Op::PermSub:
    case Op::PermMul:
    case Op::PermDiv:
    case Op::PermEq:
    case Op::PermNe:
    case Op::PermLt:
    case Op::PermGt:
    case Op::PermLe:
    case Op::PermGe:
      return true;
    default:
      return false;
  }
}

// The pairwise form of an operator.
Op base(Op op) {
  switch (op) {
    case Op::PermAdd:
      return Op::Add;
    case Op::PermSub:
      return Op::Sub;
    case Op::PermMul:
      return Op::Mul;
    case Op::PermDiv:
      return Op::Div;
    case Op::PermEq:
      return Op::Eq;
    case Op::PermNe:
      return Op::Ne;
    case Op::PermLt:
      return Op::Lt;
    case Op::PermGt:
      return Op::Gt;
    case Op::PermLe:
      return Op::Le;
    case Op::PermGe:
      return Op::Ge;
    default:
      return op;
  }
}

bool isComparison(Op op) {
  return op >= Op::Eq && op <= Op::Ge;
}

bool holds(Op op, int order) {
  switch (op) {
    case Op::Eq:
      return order == 0;
    case Op::Ne:
      return order != 0;
    case Op::Lt:
      return order < 0;
    case Op::Gt:
      return order > 0;
    case Op::Le:
      return order <= 0;
    case Op::Ge:
      return order >= 0;
    default:
      return false;
  }
}

template <typename T>
int order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Visits the index pairs an operator combines.
template <typename F>
void forEachPair(bool permuted, qsizetype leftSize, qsizetype rightSize, F&& visit) {
  const qsizetype l = std::max<qsizetype>(leftSize, 1), r = std::max<qsizetype>(rightSize, 1);
  if (permuted) {
    for (qsizetype i = 0; i < l; ++i)
      for (qsizetype j = 0; j < r; ++j) visit(i, j);
  } else {
    for (qsizetype i = 0; i < std::max(l, r); ++i) visit(i, i);
  }
}

qsizetype resultSize(bool permuted, qsizetype leftSize, qsizetype rightSize) {
  const qsizetype l = std::max<qsizetype>(leftSize, 1), r = std::max<qsizetype>(rightSize, 1);
  return permuted ? l * r : std::max(l, r);
}

Value compare(Op op, bool permuted, const Value& a, const Value& b) {
  bool any = false;
  // One entry on each side, as most conditions have: the one pair either way.
  if (a.isText() && b.isText() && a.size() == 1 && b.size() == 1)
    return Value::boolean(holds(op, compareText(a.textAt(0), b.textAt(0))));
  if (a.isText() && b.isText()) {
    forEachPair(permuted, a.size(), b.size(), [&](qsizetype i, qsizetype j) {
      if (!any && holds(op, compareText(a.textAt(i), b.textAt(j)))) any = true;
    });
  } else if (a.isNumber() && b.isNumber()) {
    forEachPair(permuted, a.size(), b.size(), [&](qsizetype i, qsizetype j) {
      if (!any && holds(op, order(a.numberAt(i), b.numberAt(j)))) any = true;
    });
  } else if (a.isTime() && b.isTime()) {
    forEachPair(permuted, a.size(), b.size(), [&](qsizetype i, qsizetype j) {
      if (!any && holds(op, order(orderKey(a.timeAt(i)), orderKey(b.timeAt(j))))) any = true;
    });
  } else {
    return errorValue(errors::kSameTypeExpected);
  }
  return Value::boolean(any);
}

Value arithmetic(Op op, bool permuted, const Value& a, const Value& b) {
  if (a.isText() || b.isText()) {
    if (op != Op::Add || !a.isText() || !b.isText()) {
      return errorValue(a.isText() && b.isText() ? errors::kNumberExpected : errors::kSameTypeExpected);
    }
    qsizetype total = 0;
    forEachPair(permuted, a.size(), b.size(),
                [&](qsizetype i, qsizetype j) { total += a.textAt(i).size() + b.textAt(j).size(); });
    if (total > limits::kMaxValueChars) return errorValue(errors::kValueTooLarge);
    QStringList out;
    out.reserve(resultSize(permuted, a.size(), b.size()));
    forEachPair(permuted, a.size(), b.size(),
                [&](qsizetype i, qsizetype j) { out.append(a.textAt(i) + b.textAt(j)); });
    return Value::texts(std::move(out));
  }
  if (a.isNumber() && b.isNumber()) {
    QList<double> out;
    out.reserve(resultSize(permuted, a.size(), b.size()));
    bool divisionByZero = false;
    forEachPair(permuted, a.size(), b.size(), [&](qsizetype i, qsizetype j) {
      const double x = a.numberAt(i), y = b.numberAt(j);
      switch (op) {
        case Op::Add:
          out.append(x + y);
          break;
        case Op::Sub:
          out.append(x - y);
          break;
        case Op::Mul:
          out.append(x * y);
          break;
        default:
          if (y == 0.0) divisionByZero = true;
          out.append(y == 0.0 ? 0.0 : x / y);
          break;
      }
    });
    if (divisionByZero) return errorValue(errors::kDivisionByZero);
    for (double n : out) {
      if (!std::isfinite(n)) return errorValue(errors::kValueTooLarge);
    }
    return Value::numbers(std::move(out));
  }
  // Date-times: a time plus or minus seconds, and the seconds between two times.
  if (a.isTime() && b.isNumber() && (op == Op::Add || op == Op::Sub)) {
    QList<DateTime> out;
    bool outOfRange = false;
    forEachPair(permuted, a.size(), b.size(), [&](qsizetype i, qsizetype j) {
      const double seconds = b.numberAt(j);
      const std::optional<DateTime> moved = addSeconds(a.timeAt(i), op == Op::Add ? seconds : -seconds);
      if (moved) out.append(*moved);
      outOfRange = outOfRange || !moved;
    });
    if (outOfRange) return errorValue(errors::kInvalidTime);
    return Value::times(std::move(out));
  }
  if (a.isNumber() && b.isTime() && op == Op::Add) return arithmetic(op, permuted, b, a);
  if (a.isTime() && b.isTime() && op == Op::Sub) {
    QList<double> out;
    forEachPair(permuted, a.size(), b.size(),
                [&](qsizetype i, qsizetype j) { out.append(secondsBetween(a.timeAt(i), b.timeAt(j))); });
    return Value::numbers(std::move(out));
  }
  return errorValue(a.isTime() || b.isTime() ? errors::kNumberExpected : errors::kSameTypeExpected);
}

// The order of two ASCII texts without regard to case, as the library's comparison gives it (which
// folds each unit and compares the folded units, then the lengths); nothing when either text is not
// plain ASCII, whose folding only the library knows. Either text may be given as bytes, each one unit.
template <typename X, typename Y>
std::optional<int> compareAsciiUnits(const X* x, qsizetype xSize, const Y* y, qsizetype ySize) {
  const auto unit = [](auto c) {
    return static_cast<char16_t>(static_cast<std::make_unsigned_t<decltype(c)>>(c));
  };
  const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; };
  const qsizetype common = std::min(xSize, ySize);
  int order = 0;
  qsizetype i = 0;
  for (; i < common; ++i) {
    const char16_t a = unit(x[i]), b = unit(y[i]);
    if ((a | b) >= 0x80) return std::nullopt;
    if (order == 0 && a != b) order = fold(a) < fold(b) ? -1 : (fold(a) > fold(b) ? 1 : 0);
  }
  // The rest of the longer text must be ASCII too for this answer to stand.
  for (; i < xSize; ++i)
    if (unit(x[i]) >= 0x80) return std::nullopt;
  for (; i < ySize; ++i)
    if (unit(y[i]) >= 0x80) return std::nullopt;
  if (order != 0) return order;
  return xSize < ySize ? -1 : (xSize > ySize ? 1 : 0);
}

std::optional<int> compareAsciiText(QStringView a, QStringView b) {
  return compareAsciiUnits(a.utf16(), a.size(), b.utf16(), b.size());
}

}  // namespace

qint64 workOf(const Value& value) {
  qint64 units = value.size();
  if (value.isText() && units == 1) return 1 + value.textAt(0).size() / 64;
  if (value.isText()) {
    for (const QString& text : value.textList()) units += text.size() / 64;
  }
  return units;
}

qint64 workOfOperator(Op op, const Value& left, const Value& right) {
  if (!isPermuted(op)) return workOf(left) + workOf(right);
  // Every entry of one side meets every entry of the other.
  return workOf(left) * std::max<qsizetype>(right.size(), 1) +
         workOf(right) * std::max<qsizetype>(left.size(), 1);
}

int compareText(const QString& a, const QString& b) {
  // The same units are the same text whatever the case rules (a field against the constant it equals).
  if (a.size() == b.size() && std::equal(a.constData(), a.constData() + a.size(), b.constData())) return 0;
  if (const std::optional<int> ascii = compareAsciiText(a, b)) return *ascii;
  const int ci = QString::compare(a, b, Qt::CaseInsensitive);
  return ci < 0 ? -1 : (ci > 0 ? 1 : 0);
}

std::optional<bool> compareAsciiBytes(Op op, QByteArrayView left, QStringView right) {
  // The same units (a field equal to the constant it is compared with) are equal whatever the case rules.
  if (left.size() == right.size() &&
      std::equal(left.begin(), left.end(), right.utf16(), [](char a, char16_t b) {
        return static_cast<char16_t>(static_cast<unsigned char>(a)) == b;
      }))
    return holds(op, 0);
  const std::optional<int> order = compareAsciiUnits(left.data(), left.size(), right.utf16(), right.size());
  if (!order) return std::nullopt;
  return holds(op, *order);
}

Value applyOperator(Op op, const Value& left, const Value& right) {
  if (left.isError()) return left;
  if (right.isError()) return right;
  const bool permuted = isPermuted(op);
  const Op pairwise = base(op);
  if (isComparison(pairwise)) return compare(pairwise, permuted, left, right);
  if (resultSize(permuted, left.size(), right.size()) > limits::kMaxListEntries) {
    return errorValue(errors::kValueTooLarge);
  }
  return arithmetic(pairwise, permuted, left, right);
}

Value negate(const Value& operand) {
  if (operand.isError()) return operand;
  if (!operand.isNumber()) return errorValue(errors::kNumberExpected);
  QList<double> out = operand.numberList();
  for (double& n : out) n = -n;
  return Value::numbers(std::move(out));
}

Value logicalNot(const Value& operand) {
  if (operand.isError()) return operand;
  if (!operand.isNumber()) return errorValue(errors::kNumberExpected);
  QList<double> out = operand.numberList();
  for (double& n : out) n = n == 0.0 ? 1.0 : 0.0;
  return Value::numbers(std::move(out));
}

Value joinList(const std::vector<Value>& items) {
  const Value* typed = nullptr;
  qsizetype total = 0;
  for (const Value& item : items) {
    if (item.isError()) return item;
    if (item.isText() && item.size() == 0) continue;  // an empty list adds nothing
    if (typed && typed->type() != item.type()) return errorValue(errors::kSameTypeExpected);
    typed = &item;
    total += item.size();
  }
  if (total > limits::kMaxListEntries) return errorValue(errors::kValueTooLarge);
  if (!typed) return Value::texts({});
  switch (typed->type()) {
    case Value::Type::Number: {
      QList<double> out;
      out.reserve(total);
      for (const Value& item : items) out.append(item.numberList());
      return Value::numbers(std::move(out));
    }
    case Value::Type::Time: {
      QList<DateTime> out;
      out.reserve(total);
      for (const Value& item : items) out.append(item.timeList());
      return Value::times(std::move(out));
    }
    default: {
      QStringList out;
      out.reserve(total);
      qsizetype chars = 0;
      for (const Value& item : items) {
        for (const QString& t : item.textList()) chars += t.size();
        out.append(item.textList());
      }
      if (chars > limits::kMaxValueChars) return errorValue(errors::kValueTooLarge);
      return Value::texts(std::move(out));
    }
  }
}

std::optional<bool> truthOf(const Value& value) {
  if (!value.isNumber()) return std::nullopt;
  for (double n : value.numberList()) {
    if (n != 0.0) return true;
  }
  return false;
}

}  // namespace formula
