// Time zones and business days: @Zone, @GetCurrentTimeZone, @TimeZoneToText, @TimeMerge and
// @BusinessDays.
#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QTimeZone>
#include <cmath>

#include "evaluator.h"
#include "function_support.h"
#include "function_table.h"

namespace formula {
namespace {

using support::singleText;

QDateTime instantOf(const DateTime& t) {
  return QDateTime(QDate::fromJulianDay(t.julianDay), QTime(0, 0).addMSecs(qint64(t.centis) * 10),
                   QTimeZone::utc());
}

// The hours to add to a local time to reach GMT (west positive), minutes of a part hour written
// before the hours (9:30 east is -3009), and ".1" when daylight-saving time is observed.
double zoneNumber(const QDateTime& instant) {
  const QTimeZone zone = QTimeZone::systemTimeZone();
  const int offsetMinutes = -zone.standardTimeOffset(instant) / 60;
  const int hours = std::abs(offsetMinutes) / 60, minutes = std::abs(offsetMinutes) % 60;
  double number = minutes ? minutes * 100 + hours : hours;
  if (offsetMinutes < 0) number = -number;
  if (zone.isDaylightTime(instant)) number += number < 0 ? -0.1 : 0.1;
  return number;
}

Value fnZone(Evaluator& ev, const std::vector<Value>& args) {
  if (args.empty()) return Value::number(zoneNumber(instantOf(ev.note().now())));
  if (!args[0].isTime()) return errorValue(errors::kTimeExpected);
  QList<double> out;
  for (const DateTime& t : args[0].timeList())
    out.append(t.hasDate && t.hasTime ? zoneNumber(instantOf(t)) : 0.0);
  return Value::numbers(std::move(out));
}

// A canonical time zone: "Z=" the standard offset in hours west of GMT, "$DO=" whether daylight-saving
// time is observed, "$ZN=" the zone's name.
Value fnGetCurrentTimeZone(Evaluator&, const std::vector<Value>&) {
  const QTimeZone zone = QTimeZone::systemTimeZone();
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const double hours = -zone.standardTimeOffset(now) / 3600.0;
  return Value::text(QStringLiteral("Z=%1$DO=%2$ZN=%3")
                         .arg(QString::number(hours),
                              zone.hasDaylightTime() ? QStringLiteral("1") : QStringLiteral("0"),
                              QString::fromUtf8(zone.id())));
}

// The hours west of GMT a canonical zone names; nothing for a text that is none.
std::optional<double> zoneHours(const QString& canonical) {
  for (const QString& part : canonical.split(QLatin1Char('$'))) {
    if (!part.startsWith(QLatin1String("Z="), Qt::CaseInsensitive)) continue;
    bool ok = false;
    const double hours = part.mid(2).toDouble(&ok);
    if (ok && std::fabs(hours) <= 14) return hours;
  }
  return std::nullopt;
}

QString zoneName(const QString& canonical) {
  for (const QString& part : canonical.split(QLatin1Char('$'))) {
    if (part.startsWith(QLatin1String("ZN="), Qt::CaseInsensitive)) return part.mid(3);
  }
  return QString();
}

// @TimeZoneToText(zone [; format]): "(GMT-05:00) name", with "S" only "GMT-05:00".
Value fnTimeZoneToText(Evaluator&, const std::vector<Value>& args) {
  QString format;
  if (args.size() > 1) {
    const std::optional<QString> f = singleText(args[1]);
    if (!f) return errorValue(errors::kTextExpected);
    format = f->toUpper();
  }
  if (!args[0].isText()) return errorValue(errors::kTextExpected);
  QStringList out;
  for (const QString& canonical : args[0].textList()) {
    const std::optional<double> hours = zoneHours(canonical);
    if (!hours) return errorValue(errors::kInvalidArgument);
    const int minutes = static_cast<int>(std::lround(-*hours * 60));
    const QString offset = QStringLiteral("GMT%1%2:%3")
                               .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                               .arg(std::abs(minutes) / 60, 2, 10, QLatin1Char('0'))
                               .arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
    out.append(format.contains(QLatin1Char('S'))
                   ? offset
                   : QLatin1Char('(') + offset + QStringLiteral(") ") + zoneName(canonical));
  }
  return Value::texts(std::move(out));
}

// @TimeMerge(date; time [; zone]): the date of one and the time of the other, read as local time, or
// as the given zone's standard time.
Value fnTimeMerge(Evaluator&, const std::vector<Value>& args) {
  if (!args[0].isTime() || !args[1].isTime()) return errorValue(errors::kTimeExpected);
  std::optional<double> zone;
  if (args.size() > 2) {
    const std::optional<QString> canonical = singleText(args[2]);
    if (!canonical) return errorValue(errors::kTextExpected);
    zone = zoneHours(*canonical);
    if (!zone) return errorValue(errors::kInvalidArgument);
  }
  const LocalParts date = toLocal(args[0].timeAt(0));
  const LocalParts time = toLocal(args[1].timeAt(0));
  if (date.year < 0 || time.hour < 0) return errorValue(errors::kInvalidTime);
  if (!zone) {
    const std::optional<DateTime> merged =
        fromLocal(date.year, date.month, date.day, time.hour, time.minute, time.second, time.centis);
    return merged ? Value::time(*merged) : errorValue(errors::kInvalidTime);
  }
  const QDateTime local(QDate(date.year, date.month, date.day),
                        QTime(time.hour, time.minute, time.second, time.centis * 10), QTimeZone::utc());
  const QDateTime utc = local.addSecs(static_cast<qint64>(std::lround(*zone * 3600)));
  return Value::time(DateTime{static_cast<qint32>(utc.date().toJulianDay()),
                              utc.time().msecsSinceStartOfDay() / 10, true, true});
}

// The local calendar day of a value with a date; nothing for a time alone.
std::optional<qint64> dayOf(const DateTime& t) {
  if (!t.hasDate) return std::nullopt;
  if (!t.hasTime) return t.julianDay;
  const LocalParts p = toLocal(t);
  return QDate(p.year, p.month, p.day).toJulianDay();
}

// @BusinessDays(starts; ends [; weekdays [; dates]]): per pair of start and end, the days from one to
// the other, both counted, less the excluded weekdays (1 Sunday .. 7 Saturday) and dates; -1 for an end
// before its start or a value without a date.
Value fnBusinessDays(Evaluator& ev, const std::vector<Value>& args) {
  if (!args[0].isTime() || !args[1].isTime()) return errorValue(errors::kTimeExpected);
  QSet<int> weekdays;
  if (args.size() > 2 && !args[2].isEmptyText()) {
    if (!args[2].isNumber()) return errorValue(errors::kNumberExpected);
    for (double n : args[2].numberList()) weekdays.insert(static_cast<int>(std::lround(n)));
  }
  QSet<qint64> dates;
  if (args.size() > 3 && !args[3].isEmptyText()) {
    if (!args[3].isTime()) return errorValue(errors::kTimeExpected);
    for (const DateTime& t : args[3].timeList()) {
      if (const std::optional<qint64> day = dayOf(t)) dates.insert(*day);
    }
  }
  QList<double> out;
  const qsizetype n = std::max(args[0].size(), args[1].size());
  for (qsizetype i = 0; i < n; ++i) {
    const std::optional<qint64> start = dayOf(args[0].timeAt(i)), end = dayOf(args[1].timeAt(i));
    if (!start || !end || *end < *start) {
      out.append(-1);
      continue;
    }
    if (!ev.charge((*end - *start) / 64 + 1)) return Value();
    qint64 count = 0;
    for (qint64 day = *start; day <= *end; ++day) {
      const int weekday = static_cast<int>((day + 1) % 7) + 1;  // Julian day 0 was a Monday
      if (!weekdays.contains(weekday) && !dates.contains(day)) ++count;
    }
    out.append(static_cast<double>(count));
  }
  return Value::numbers(std::move(out));
}

// The forms here keep no input validation formulas, so a document always passes them.
Value fnIsValid(Evaluator&, const std::vector<Value>&) {
  return Value::boolean(true);
}

const FunctionInfo kFunctions[] = {
    {"@Zone", 0, 1, fnZone},
    {"@GetCurrentTimeZone", 0, 0, fnGetCurrentTimeZone},
    {"@TimeZoneToText", 1, 2, fnTimeZoneToText},
    {"@TimeMerge", 2, 3, fnTimeMerge},
    {"@BusinessDays", 2, 4, fnBusinessDays},
    {"@IsValid", 0, 0, fnIsValid},
};

}  // namespace

std::span<const FunctionInfo> zoneFunctions() {
  return kFunctions;
}

}  // namespace formula
