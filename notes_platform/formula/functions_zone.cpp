// Time zones and business days: @Zone, @GetCurrentTimeZone, @TimeZoneToText, @TimeToTextInZone,
// @TimeMerge and @BusinessDays.
#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QTimeZone>
#include <cmath>

#include "notes_platform/formula/evaluator.h"
#include "notes_platform/formula/function_support.h"
#include "notes_platform/formula/function_table.h"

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

// The value of a "$KEY=" part of a canonical zone; nothing when the zone has no such part.
std::optional<QString> zonePart(const QString& canonical, QLatin1String key) {
  for (const QString& part : canonical.split(QLatin1Char('$'))) {
    if (part.size() > key.size() && part.startsWith(key, Qt::CaseInsensitive) && part.at(key.size()) == u'=')
      return part.mid(key.size() + 1);
  }
  return std::nullopt;
}

// The day of a month that a rule names: the week's n-th (1 to 4) or last (-1, or 5) weekday, 1 Sunday to 7
// Saturday.
std::optional<QDate> ruleDay(int year, int month, int week, int weekday) {
  if (month < 1 || month > 12 || weekday < 1 || weekday > 7) return std::nullopt;
  const int qtWeekday = weekday == 1 ? 7 : weekday - 1;  // Monday 1 .. Sunday 7
  if (week == -1 || week == 5) {
    QDate day = QDate(year, month, 1).addMonths(1).addDays(-1);
    while (day.dayOfWeek() != qtWeekday) day = day.addDays(-1);
    return day;
  }
  if (week < 1 || week > 4) return std::nullopt;
  QDate day(year, month, 1);
  while (day.dayOfWeek() != qtWeekday) day = day.addDays(1);
  return day.addDays(7 * (week - 1));
}

// The seconds a canonical zone's clock runs ahead of GMT at an instant. "$DL=" gives the daylight-saving
// rule as start month, week and weekday, then end month, week and weekday, each change at 2 AM; without a
// rule a zone observing it ("$DO=1") follows the rules of the zone "$ZN=" names, when that is a zone this
// machine knows.
std::optional<qint64> zoneOffsetAt(const QString& canonical, const QDateTime& instant) {
  const std::optional<double> hours = zoneHours(canonical);
  if (!hours) return std::nullopt;
  const qint64 standard = -std::llround(*hours * 3600);
  if (zonePart(canonical, QLatin1String("DO")).value_or(QString()).trimmed() != QLatin1String("1"))
    return standard;
  if (const std::optional<QString> rule = zonePart(canonical, QLatin1String("DL"))) {
    const QStringList n = rule->simplified().split(QLatin1Char(' '));
    if (n.size() < 6) return standard;
    const QDateTime local = instant.addSecs(standard);
    const int year = local.date().year();
    const auto start = ruleDay(year, n[0].toInt(), n[1].toInt(), n[2].toInt());
    const auto end = ruleDay(year, n[3].toInt(), n[4].toInt(), n[5].toInt());
    if (!start || !end) return standard;
    const QDateTime from(*start, QTime(2, 0), QTimeZone::utc());
    const QDateTime to = QDateTime(*end, QTime(2, 0), QTimeZone::utc()).addSecs(-3600);
    const bool daylight = from < to ? local >= from && local < to : local >= from || local < to;
    return daylight ? standard + 3600 : standard;
  }
  const QTimeZone named(zoneName(canonical).toUtf8());
  return named.isValid() ? named.offsetFromUtc(instant) : standard;
}

// @TimeToTextInZone(times; zone [; format]): each value as text on the zone's clock, in @Text's formats;
// a date or a time alone has no zone and is written as it is.
Value fnTimeToTextInZone(Evaluator&, const std::vector<Value>& args) {
  if (!args[0].isTime()) return errorValue(errors::kTimeExpected);
  const std::optional<QString> zone = singleText(args[1]);
  if (!zone) return errorValue(errors::kTextExpected);
  QString format;
  if (args.size() > 2) {
    const std::optional<QString> f = singleText(args[2]);
    if (!f) return errorValue(errors::kTextExpected);
    format = *f;
  }
  QStringList out;
  for (const DateTime& t : args[0].timeList()) {
    if (!(t.hasDate && t.hasTime)) {
      out.append(formatParts(toLocal(t), format));
      continue;
    }
    const QDateTime instant = instantOf(t);
    const std::optional<qint64> offset = zoneOffsetAt(*zone, instant);
    if (!offset) return errorValue(errors::kInvalidArgument);
    const QDateTime clock = instant.addSecs(*offset);
    LocalParts p;
    p.year = clock.date().year();
    p.month = clock.date().month();
    p.day = clock.date().day();
    p.weekday = clock.date().dayOfWeek() % 7 + 1;
    p.hour = clock.time().hour();
    p.minute = clock.time().minute();
    p.second = clock.time().second();
    p.centis = clock.time().msec() / 10;
    out.append(formatParts(p, format));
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

const FunctionInfo kZoneFunctions[] = {
    {"@Zone", 0, 1, fnZone},
    {"@GetCurrentTimeZone", 0, 0, fnGetCurrentTimeZone},
    {"@TimeZoneToText", 1, 2, fnTimeZoneToText},
    {"@TimeToTextInZone", 2, 3, fnTimeToTextInZone},
    {"@TimeMerge", 2, 3, fnTimeMerge},
    {"@BusinessDays", 2, 4, fnBusinessDays},
    {"@IsValid", 0, 0, fnIsValid},
};

}  // namespace

std::span<const FunctionInfo> zoneFunctions() {
  return kZoneFunctions;
}

}  // namespace formula
