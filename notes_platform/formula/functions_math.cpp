// Arithmetic beyond the operators: remainders, powers, roots, logarithms, angles, random numbers and
// the conversions to numbers and times.
#include <QRandomGenerator>
#include <cmath>
#include <numbers>

#include "notes_platform/formula/function_support.h"
#include "notes_platform/formula/function_table.h"
#include "notes_platform/formula/number_text.h"

namespace formula {
namespace {

using support::mapNumbers;

// Applies f pairwise to two number lists, the shorter padded with its last entry. f gives nothing
// for a pair that has no result, which makes the whole call an error.
template <typename F>
Value pairwise(const Value& a, const Value& b, const char* failure, F&& f) {
  if (!a.isNumber() || !b.isNumber()) return errorValue(errors::kNumberExpected);
  QList<double> out;
  const qsizetype n = std::max(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const std::optional<double> r = f(a.numberAt(i), b.numberAt(i));
    if (!r || !std::isfinite(*r)) return errorValue(r ? errors::kValueTooLarge : failure);
    out.append(*r);
  }
  return Value::numbers(std::move(out));
}

// Applies f to every entry; nothing from f (a number outside the function's domain) is an error.
template <typename F>
Value eachNumber(const Value& value, F&& f) {
  if (!value.isNumber()) return errorValue(errors::kNumberExpected);
  QList<double> out;
  for (double n : value.numberList()) {
    const std::optional<double> r = f(n);
    if (!r) return errorValue(errors::kInvalidArgument);
    if (!std::isfinite(*r)) return errorValue(errors::kValueTooLarge);
    out.append(*r);
  }
  return Value::numbers(std::move(out));
}

// @Modulo(number; divisor): the remainder, with the sign of the number.
Value fnModulo(Evaluator&, const std::vector<Value>& args) {
  return pairwise(args[0], args[1], errors::kDivisionByZero, [](double x, double y) -> std::optional<double> {
    if (y == 0.0) return std::nullopt;
    return std::fmod(x, y);
  });
}

Value fnPower(Evaluator&, const std::vector<Value>& args) {
  return pairwise(args[0], args[1], errors::kInvalidArgument,
                  [](double x, double y) -> std::optional<double> {
                    // A negative base has real powers only for whole exponents.
                    if (x < 0 && std::trunc(y) != y) return std::nullopt;
                    if (x == 0 && y < 0) return std::nullopt;
                    return std::pow(x, y);
                  });
}

Value fnSqrt(Evaluator&, const std::vector<Value>& args) {
  return eachNumber(args[0], [](double n) -> std::optional<double> {
    if (n < 0) return std::nullopt;
    return std::sqrt(n);
  });
}

template <double (*f)(double)>
Value positiveLog(Evaluator&, const std::vector<Value>& args) {
  return eachNumber(args[0], [](double n) -> std::optional<double> {
    if (n <= 0) return std::nullopt;
    return f(n);
  });
}

double log10Of(double n) {
  return std::log10(n);
}
double lnOf(double n) {
  return std::log(n);
}

Value fnExp(Evaluator&, const std::vector<Value>& args) {
  return eachNumber(args[0], [](double n) -> std::optional<double> { return std::exp(n); });
}

Value fnSign(Evaluator&, const std::vector<Value>& args) {
  return mapNumbers(args[0], [](double n) { return n > 0 ? 1.0 : (n < 0 ? -1.0 : 0.0); });
}

Value fnPi(Evaluator&, const std::vector<Value>&) {
  return Value::number(std::numbers::pi);
}

Value fnRandom(Evaluator&, const std::vector<Value>&) {
  return Value::number(QRandomGenerator::global()->generateDouble());
}

template <double (*f)(double)>
Value angle(Evaluator&, const std::vector<Value>& args) {
  return eachNumber(args[0], [](double n) -> std::optional<double> { return f(n); });
}

// The inverse functions are defined from -1 to 1 only.
template <double (*f)(double)>
Value inverseAngle(Evaluator&, const std::vector<Value>& args) {
  return eachNumber(args[0], [](double n) -> std::optional<double> {
    if (n < -1 || n > 1) return std::nullopt;
    return f(n);
  });
}

double sinOf(double n) {
  return std::sin(n);
}
double cosOf(double n) {
  return std::cos(n);
}
double tanOf(double n) {
  return std::tan(n);
}
double asinOf(double n) {
  return std::asin(n);
}
double acosOf(double n) {
  return std::acos(n);
}
double atanOf(double n) {
  return std::atan(n);
}

// @ATan2(x; y): the angle of the point (x, y).
Value fnATan2(Evaluator&, const std::vector<Value>& args) {
  return pairwise(args[0], args[1], errors::kInvalidArgument,
                  [](double x, double y) -> std::optional<double> {
                    if (x == 0 && y == 0) return std::nullopt;
                    return std::atan2(y, x);
                  });
}

// @FloatEq(a; b [; epsilon]): equal within epsilon (0.0001 unless given).
Value fnFloatEq(Evaluator&, const std::vector<Value>& args) {
  double epsilon = 0.0001;
  if (args.size() > 2) {
    if (!args[2].isNumber()) return errorValue(errors::kNumberExpected);
    epsilon = std::fabs(args[2].numberAt(0));
  }
  return pairwise(
      args[0], args[1], errors::kInvalidArgument,
      [&](double x, double y) -> std::optional<double> { return std::fabs(x - y) < epsilon ? 1.0 : 0.0; });
}

// @ToNumber: a number stays; a text must read as a number in full.
Value fnToNumber(Evaluator&, const std::vector<Value>& args) {
  if (args[0].isNumber()) return args[0];
  if (!args[0].isText()) return errorValue(errors::kNumberExpected);
  QList<double> out;
  for (const QString& text : args[0].textList()) {
    const std::optional<double> n = textToNumber(text);
    if (!n) return Value::error(QStringLiteral("The value cannot be converted to a Number"));
    out.append(*n);
  }
  return Value::numbers(std::move(out));
}

// @ToTime: a date-time stays; a text must read as a date-time, every entry of it.
Value fnToTime(Evaluator&, const std::vector<Value>& args) {
  if (args[0].isTime()) return args[0];
  if (!args[0].isText()) return errorValue(errors::kTimeExpected);
  QList<DateTime> out;
  for (const QString& text : args[0].textList()) {
    const std::optional<DateTime> t = parseDateTime(text);
    if (!t) return Value::error(QStringLiteral("The value cannot be converted to a Time/Date"));
    out.append(*t);
  }
  return Value::times(std::move(out));
}

const FunctionInfo kMathFunctions[] = {
    {"@Modulo", 2, 2, fnModulo},
    {"@Power", 2, 2, fnPower},
    {"@Sqrt", 1, 1, fnSqrt},
    {"@Log", 1, 1, positiveLog<log10Of>},
    {"@Ln", 1, 1, positiveLog<lnOf>},
    {"@Exp", 1, 1, fnExp},
    {"@Sign", 1, 1, fnSign},
    {"@Pi", 0, 0, fnPi},
    {"@Random", 0, 0, fnRandom},
    {"@Sin", 1, 1, angle<sinOf>},
    {"@Cos", 1, 1, angle<cosOf>},
    {"@Tan", 1, 1, angle<tanOf>},
    {"@ASin", 1, 1, inverseAngle<asinOf>},
    {"@ACos", 1, 1, inverseAngle<acosOf>},
    {"@ATan", 1, 1, angle<atanOf>},
    {"@ATan2", 2, 2, fnATan2},
    {"@FloatEq", 2, 3, fnFloatEq},
    {"@ToNumber", 1, 1, fnToNumber},
    {"@ToTime", 1, 1, fnToTime},
};

}  // namespace

std::span<const FunctionInfo> mathFunctions() {
  return kMathFunctions;
}

}  // namespace formula
