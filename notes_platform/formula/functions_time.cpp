// Date and time functions.
#include "notes_platform/formula/evaluator.h"
#include "notes_platform/formula/function_support.h"
#include "notes_platform/formula/function_table.h"

namespace formula {
namespace {

using support::wholeNumber;

// Reads whole numbers from the arguments from index first on.
std::optional<std::vector<int>> wholeNumbers(const std::vector<Value>& args, size_t first) {
  // The arguments are read from index first to the end. Any argument that is not a whole number,
  // or that lies outside the range of int, fails the whole read.
  std::vector<int> out;
  for (size_t i = first; i < args.size(); ++i) {
    const std::optional<qint64> n = wholeNumber(args[i]);
    if (!n || *n < INT_MIN || *n > INT_MAX) return std::nullopt;
    out.push_back(static_cast<int>(*n));
  }
  return out;
}

template <typename F>
Value mapTimes(const Value& value, F&& f) {
  // A non-time value is an error. Otherwise each entry is mapped in order and the result is a time
  // list.
  if (!value.isTime()) return errorValue(errors::kTimeExpected);
  QList<DateTime> out;
  for (const DateTime& t : value.timeList()) out.append(f(t));
  return Value::times(std::move(out));
}

Value invalidDate() {
  return errorValue(errors::kInvalidTime);
}

// @Date(y; m; d), @Date(y; m; d; h; mi; s) without its time, or the date part of a date-time.
Value fnDate(Evaluator&, const std::vector<Value>& args) {
  // With one argument, values that have a date keep only their local calendar date. Values that
  // are a time alone come back unchanged.
  if (args.size() == 1) {
    return mapTimes(args[0], [](const DateTime& t) {
      const LocalParts p = toLocal(t);
      return t.hasDate ? *dateOnly(p.year, p.month, p.day) : t;
    });
  }
  // In the six-argument form the hour, minute and second are dropped, but they must still be whole
  // numbers, because wholeNumbers reads every argument. dateOnly returning nothing, as for a 13th
  // month, gives kInvalidTime.
  if (args.size() != 3 && args.size() != 6) return errorValue(errors::kInvalidArgument);
  const auto n = wholeNumbers(args, 0);
  if (!n) return errorValue(errors::kNumberExpected);
  const std::optional<DateTime> date = dateOnly((*n)[0], (*n)[1], (*n)[2]);
  return date ? Value::time(*date) : invalidDate();
}

// @Time(h; m; s), @Time(y; m; d; h; mi; s), or the time part of a date-time.
Value fnTime(Evaluator&, const std::vector<Value>& args) {
  if (args.size() == 1) {
    return mapTimes(args[0], [](const DateTime& t) {
      const LocalParts p = toLocal(t);
      return t.hasTime ? *timeOnly(p.hour, p.minute, p.second, p.centis) : t;
    });
  }
  if (args.size() != 3 && args.size() != 6) return errorValue(errors::kInvalidArgument);
  const auto n = wholeNumbers(args, 0);
  if (!n) return errorValue(errors::kNumberExpected);
  // Three numbers make a time alone. Six make a full local date-time, read through fromLocal.
  const std::optional<DateTime> t = args.size() == 3
                                        ? timeOnly((*n)[0], (*n)[1], (*n)[2])
                                        : fromLocal((*n)[0], (*n)[1], (*n)[2], (*n)[3], (*n)[4], (*n)[5]);
  return t ? Value::time(*t) : invalidDate();
}

// The member pointer picks which local part is returned. For example, @Month returns
// toLocal(t).month for each entry.
template <int LocalParts::*part>
Value fnPart(Evaluator&, const std::vector<Value>& args) {
  if (!args[0].isTime()) return errorValue(errors::kTimeExpected);
  QList<double> out;
  for (const DateTime& t : args[0].timeList()) out.append(toLocal(t).*part);
  return Value::numbers(std::move(out));
}

Value fnAdjust(Evaluator&, const std::vector<Value>& args) {
  // The table allows @Adjust only 7 or 8 arguments, so args.begin() + 7 is always valid. The six
  // amounts are read before the first argument is type-checked, so a bad amount reports
  // kNumberExpected first.
  const auto n = wholeNumbers(std::vector<Value>(args.begin(), args.begin() + 7), 1);
  if (!n) return errorValue(errors::kNumberExpected);
  if (!args[0].isTime()) return errorValue(errors::kTimeExpected);
  QList<DateTime> out;
  for (const DateTime& t : args[0].timeList()) {
    const std::optional<DateTime> moved = adjust(t, (*n)[0], (*n)[1], (*n)[2], (*n)[3], (*n)[4], (*n)[5]);
    if (!moved) return invalidDate();
    out.append(*moved);
  }
  return Value::times(std::move(out));
}

Value fnNow(Evaluator& ev, const std::vector<Value>&) {
  return Value::time(ev.note().now());
}
// Today's date by the same clock as @Now, moved by whole days.
Value dayFromNow(Evaluator& ev, int days) {
  const LocalParts p = toLocal(ev.note().now());
  DateTime date = *dateOnly(p.year, p.month, p.day);
  date.julianDay += days;
  return Value::time(date);
}

Value fnToday(Evaluator& ev, const std::vector<Value>&) {
  return dayFromNow(ev, 0);
}
Value fnTomorrow(Evaluator& ev, const std::vector<Value>&) {
  return dayFromNow(ev, 1);
}
Value fnYesterday(Evaluator& ev, const std::vector<Value>&) {
  return dayFromNow(ev, -1);
}

// @TextToTime: entries that do not read as a date or time drop out; none at all gives "".
Value fnTextToTime(Evaluator& ev, const std::vector<Value>& args) {
  // A time passes through unchanged. The words are compared after trimming and lowering, and they
  // are checked before general parsing, so " Today " is caught by the word test.
  if (args[0].isTime()) return args[0];
  if (!args[0].isText()) return errorValue(errors::kTextExpected);
  QList<DateTime> out;
  for (const QString& text : args[0].textList()) {
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("today")) {
      out.append(dayFromNow(ev, 0).timeAt(0));
    } else if (word == QLatin1String("tomorrow")) {
      out.append(dayFromNow(ev, 1).timeAt(0));
    } else if (word == QLatin1String("yesterday")) {
      out.append(dayFromNow(ev, -1).timeAt(0));
    } else if (const std::optional<DateTime> t = parseDateTime(text)) {
      out.append(*t);
    }
  }
  return out.isEmpty() ? Value() : Value::times(std::move(out));
}

const FunctionInfo kTimeFunctions[] = {
    {"@Date", 1, 6, fnDate},
    {"@Time", 1, 6, fnTime},
    {"@Year", 1, 1, fnPart<&LocalParts::year>},
    {"@Month", 1, 1, fnPart<&LocalParts::month>},
    {"@Day", 1, 1, fnPart<&LocalParts::day>},
    {"@Hour", 1, 1, fnPart<&LocalParts::hour>},
    {"@Minute", 1, 1, fnPart<&LocalParts::minute>},
    {"@Second", 1, 1, fnPart<&LocalParts::second>},
    {"@Weekday", 1, 1, fnPart<&LocalParts::weekday>},
    {"@Adjust", 7, 8, fnAdjust},
    {"@Now", 0, 0, fnNow},
    {"@Today", 0, 0, fnToday},
    {"@Tomorrow", 0, 0, fnTomorrow},
    {"@Yesterday", 0, 0, fnYesterday},
    {"@TextToTime", 1, 1, fnTextToTime},
};

}  // namespace

std::span<const FunctionInfo> timeFunctions() {
  return kTimeFunctions;
}

}  // namespace formula
