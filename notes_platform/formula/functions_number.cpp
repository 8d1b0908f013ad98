// Number functions and the type tests.
#include <cmath>

#include "notes_platform/formula/function_support.h"
#include "notes_platform/formula/function_table.h"

namespace formula {
namespace {

using support::mapNumbers;

Value fnAbs(Evaluator&, const std::vector<Value>& args) {
  return mapNumbers(args[0], [](double n) { return std::fabs(n); });
}

Value fnInteger(Evaluator&, const std::vector<Value>& args) {
  // Truncates toward zero, so -2.7 becomes -2 and 2.7 becomes 2.
  return mapNumbers(args[0], [](double n) { return std::trunc(n); });
}

// @Round(n [; factor]): to the nearest multiple of factor (1 by default), halves away from 0.
Value fnRound(Evaluator&, const std::vector<Value>& args) {
  double factor = 1.0;
  if (args.size() > 1) {
    // Only the first entry of the factor argument is used.
    if (!args[1].isNumber()) return errorValue(errors::kNumberExpected);
    factor = args[1].numberAt(0);
    // A zero factor would divide by zero, so it is refused.
    if (factor == 0.0) return errorValue(errors::kInvalidArgument);
  }
  // With n = 7.5 and factor 5, 7.5 / 5 = 1.5 rounds to 2, giving 10; with factor 1, -2.5 gives -3.
  return mapNumbers(args[0], [&](double n) { return std::round(n / factor) * factor; });
}

// @Max and @Min: of one list's entries, or pairwise of two lists.
template <bool wantMax>
Value extreme(Evaluator&, const std::vector<Value>& args) {
  // Every argument is checked before any comparison, so one non-number fails the whole call.
  for (const Value& a : args) {
    if (!a.isNumber()) return errorValue(errors::kNumberExpected);
  }
  auto pick = [](double a, double b) { return wantMax ? std::max(a, b) : std::min(a, b); };
  if (args.size() == 1) {
    // The best value starts at the first entry; the loop then compares it with itself once, which
    // leaves the result unchanged.
    double best = args[0].numberAt(0);
    for (double n : args[0].numberList()) best = pick(best, n);
    return Value::number(best);
  }
  QList<double> out;
  // The pairwise result is as long as the longer list; numberAt decides what the shorter list
  // yields past its end. (5:1; 2:4) gives 5:4 for @Max.
  const qsizetype n = std::max(args[0].size(), args[1].size());
  for (qsizetype i = 0; i < n; ++i) out.append(pick(args[0].numberAt(i), args[1].numberAt(i)));
  return Value::numbers(std::move(out));
}

Value fnSum(Evaluator&, const std::vector<Value>& args) {
  // Sums every entry of every argument, so @Sum(1:2; 3) gives 6.
  double sum = 0;
  for (const Value& a : args) {
    if (!a.isNumber()) return errorValue(errors::kNumberExpected);
    for (double n : a.numberList()) sum += n;
  }
  // An overflow to infinity, or a NaN from adding opposite infinities, is reported as too large
  // instead of being returned.
  if (!std::isfinite(sum)) return errorValue(errors::kValueTooLarge);
  return Value::number(sum);
}

// The type tests never fail; any value gives 1 or 0.
Value fnIsNumber(Evaluator&, const std::vector<Value>& args) {
  return Value::boolean(args[0].isNumber());
}
Value fnIsText(Evaluator&, const std::vector<Value>& args) {
  return Value::boolean(args[0].isText());
}
Value fnIsTime(Evaluator&, const std::vector<Value>& args) {
  return Value::boolean(args[0].isTime());
}

// @Sum takes one or more arguments, its upper bound given as -1; @Max and @Min take one list or
// two lists to pair.
const FunctionInfo kNumberFunctions[] = {
    {"@Abs", 1, 1, fnAbs},           {"@Integer", 1, 1, fnInteger},  {"@Round", 1, 2, fnRound},
    {"@Max", 1, 2, extreme<true>},   {"@Min", 1, 2, extreme<false>}, {"@Sum", 1, -1, fnSum},
    {"@IsNumber", 1, 1, fnIsNumber}, {"@IsText", 1, 1, fnIsText},    {"@IsTime", 1, 1, fnIsTime},
};

}  // namespace

std::span<const FunctionInfo> numberFunctions() {
  return kNumberFunctions;
}

}  // namespace formula
