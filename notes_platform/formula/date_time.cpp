#include "notes_platform/formula/date_time.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <QTimeZone>
#include <cmath>

namespace formula {
namespace {

constexpr qint64 kCentisPerDay = 8640000;
// The days a date can name: 1 January of the year 1 to 31 December 9999.
constexpr qint64 kFirstDay = 1721426;
constexpr qint64 kLastDay = 5373484;
constexpr double kSpanSeconds = static_cast<double>(kLastDay - kFirstDay + 2) * 86400.0;

bool dayInRange(qint64 day) {
  return day >= kFirstDay && day <= kLastDay;
}

QDateTime utcInstant(const DateTime& value) {
  return QDateTime(QDate::fromJulianDay(value.julianDay), QTime(0, 0).addMSecs(value.centis * 10),
                   QTimeZone::utc());
}

DateTime fromInstant(const QDateTime& instant) {
  const QDateTime utc = instant.toUTC();
  DateTime result;
  result.julianDay = static_cast<qint32>(utc.date().toJulianDay());
  result.centis = utc.time().msecsSinceStartOfDay() / 10;
  return result;
}

int expandYear(int year, int digits) {
  if (digits > 2) return year;
  return year < 50 ? 2000 + year : 1900 + year;
}

}  // namespace

LocalParts toLocal(const DateTime& value) {
  LocalParts parts;
  QDate date;
  QTime time;
  if (value.hasDate && value.hasTime) {
    const QDateTime local = utcInstant(value).toLocalTime();
    date = local.date();
    time = local.time();
  } else {
    if (value.hasDate) date = QDate::fromJulianDay(value.julianDay);
    if (value.hasTime) time = QTime(0, 0).addMSecs(value.centis * 10);
  }
  if (value.hasDate && date.isValid()) {
    parts.year = date.year();
    parts.month = date.month();
    parts.day = date.day();
    parts.weekday = date.dayOfWeek() % 7 + 1;
  }
  if (value.hasTime && time.isValid()) {
    parts.hour = time.hour();
    parts.minute = time.minute();
    parts.second = time.second();
    parts.centis = time.msec() / 10;
  }
  return parts;
}

std::optional<DateTime> fromLocal(int year, int month, int day, int hour, int minute, int second,
                                  int centis) {
  const QDate date(year, month, day);
  if (!date.isValid() || !dayInRange(date.toJulianDay()) || !QTime::isValid(hour, minute, second))
    return std::nullopt;
  return fromInstant(QDateTime(date, QTime(hour, minute, second, centis * 10)));
}

std::optional<DateTime> dateOnly(int year, int month, int day) {
  const QDate date(year, month, day);
  if (!date.isValid() || !dayInRange(date.toJulianDay())) return std::nullopt;
  return DateTime{static_cast<qint32>(date.toJulianDay()), 0, true, false};
}

std::optional<DateTime> timeOnly(int hour, int minute, int second, int centis) {
  if (!QTime::isValid(hour, minute, second)) return std::nullopt;
  return DateTime{0, ((hour * 60 + minute) * 60 + second) * 100 + centis, false, true};
}

DateTime currentDateTime() {
  return fromInstant(QDateTime::currentDateTimeUtc());
}

DateTime localDate(int dayOffset) {
  const QDate today = QDate::currentDate().addDays(dayOffset);
  return DateTime{static_cast<qint32>(today.toJulianDay()), 0, true, false};
}

qint64 orderKey(const DateTime& value) {
  if (value.hasDate && value.hasTime) return value.julianDay * kCentisPerDay + value.centis;
  if (value.hasDate) {
    const QDateTime midnight(QDate::fromJulianDay(value.julianDay), QTime(0, 0));
    const DateTime instant = fromInstant(midnight);
    return instant.julianDay * kCentisPerDay + instant.centis;
  }
  return value.centis;
}

double secondsBetween(const DateTime& a, const DateTime& b) {
  return static_cast<double>(orderKey(a) - orderKey(b)) / 100.0;
}

std::optional<DateTime> addSeconds(const DateTime& value, double seconds) {
  // Beyond the whole calendar no value can land inside it (and the hundredths would not fit).
  if (!(std::fabs(seconds) <= kSpanSeconds)) return std::nullopt;
  const qint64 delta = std::llround(seconds * 100.0);
  if (!value.hasDate) {
    qint64 centis = (value.centis + delta) % kCentisPerDay;
    if (centis < 0) centis += kCentisPerDay;
    return DateTime{0, static_cast<qint32>(centis), false, true};
  }
  if (!value.hasTime && delta % kCentisPerDay == 0) {
    const qint64 day = value.julianDay + delta / kCentisPerDay;
    if (!dayInRange(day)) return std::nullopt;
    return DateTime{static_cast<qint32>(day), 0, true, false};
  }
  const qint64 key = orderKey(value) + delta;
  qint64 day = key / kCentisPerDay;
  qint64 centis = key % kCentisPerDay;
  if (centis < 0) {
    centis += kCentisPerDay;
    --day;
  }
  if (!dayInRange(day)) return std::nullopt;
  return DateTime{static_cast<qint32>(day), static_cast<qint32>(centis), true, true};
}

// Years and months move the calendar month and keep the day number; a day the target month does
// not have runs on into the next month (January 31 plus one month is March 2 or 3).
static QDate moveMonths(const QDate& date, int years, int months, int days) {
  const qint64 monthIndex =
      static_cast<qint64>(date.year()) * 12 + (date.month() - 1) + years * 12LL + months;
  if (monthIndex < 12 || monthIndex / 12 > 9999) return QDate();
  const int year = static_cast<int>(monthIndex / 12);
  const int month = static_cast<int>(monthIndex % 12) + 1;
  return QDate(year, month, 1).addDays(date.day() - 1 + static_cast<qint64>(days));
}

std::optional<DateTime> adjust(const DateTime& value, int years, int months, int days, int hours, int minutes,
                               int seconds) {
  const qint64 clockSeconds = (static_cast<qint64>(hours) * 60 + minutes) * 60 + seconds;
  if (!value.hasDate) return addSeconds(value, static_cast<double>(clockSeconds));
  if (!value.hasTime) {
    const QDate date = moveMonths(QDate::fromJulianDay(value.julianDay), years, months, days);
    if (!date.isValid() || !dayInRange(date.toJulianDay())) return std::nullopt;
    return DateTime{static_cast<qint32>(date.toJulianDay()), 0, true, false};
  }
  const QDateTime local = utcInstant(value).toLocalTime();
  const QDate date = moveMonths(local.date(), years, months, days);
  if (!date.isValid() || !dayInRange(date.toJulianDay())) return std::nullopt;
  const DateTime moved = fromInstant(QDateTime(date, local.time()));
  return addSeconds(moved, static_cast<double>(clockSeconds));
}

std::optional<DateTime> parseDateTime(QStringView text) {
  static const QRegularExpression datePattern(QStringLiteral(R"(^(\d{1,4})([/.-])(\d{1,2})\2(\d{1,4}))"));
  static const QRegularExpression timePattern(
      QStringLiteral(R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:[.,](\d{1,2}))?)?\s*([AaPp][Mm])?)"));
  QString rest = text.trimmed().toString();
  if (rest.isEmpty()) return std::nullopt;

  std::optional<QDate> date;
  std::optional<QTime> time;
  for (int part = 0; part < 2 && !rest.isEmpty(); ++part) {
    if (!date) {
      const QRegularExpressionMatch m = datePattern.match(rest);
      if (m.hasMatch()) {
        const QString first = m.captured(1), last = m.captured(4);
        QDate d;
        if (first.size() > 2) {  // year first
          d = QDate(first.toInt(), m.captured(3).toInt(), last.toInt());
        } else {
          d = QDate(expandYear(last.toInt(), static_cast<int>(last.size())), first.toInt(),
                    m.captured(3).toInt());
        }
        if (!d.isValid()) return std::nullopt;
        date = d;
        rest = rest.mid(m.capturedLength()).trimmed();
        continue;
      }
    }
    if (!time) {
      const QRegularExpressionMatch m = timePattern.match(rest);
      if (m.hasMatch()) {
        int hour = m.captured(1).toInt();
        const QString meridiem = m.captured(5).toUpper();
        if (!meridiem.isEmpty()) {
          if (hour < 1 || hour > 12) return std::nullopt;
          hour = hour % 12 + (meridiem == QLatin1String("PM") ? 12 : 0);
        }
        QString hundredths = m.captured(4);
        if (hundredths.size() == 1) hundredths += QLatin1Char('0');
        const QTime t(hour, m.captured(2).toInt(), m.captured(3).toInt(), hundredths.toInt() * 10);
        if (!t.isValid()) return std::nullopt;
        time = t;
        rest = rest.mid(m.capturedLength()).trimmed();
        continue;
      }
    }
    return std::nullopt;
  }
  if (!rest.isEmpty()) return std::nullopt;
  if (date && time) {
    return fromLocal(date->year(), date->month(), date->day(), time->hour(), time->minute(), time->second(),
                     time->msec() / 10);
  }
  if (date) return DateTime{static_cast<qint32>(date->toJulianDay()), 0, true, false};
  return timeOnly(time->hour(), time->minute(), time->second(), time->msec() / 10);
}

namespace {

QString datePartText(const LocalParts& p) {
  return QStringLiteral("%1/%2/%3")
      .arg(p.month, 2, 10, QLatin1Char('0'))
      .arg(p.day, 2, 10, QLatin1Char('0'))
      .arg(p.year, 4, 10, QLatin1Char('0'));
}

QString timePartText(const LocalParts& p, bool withSeconds) {
  const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
  QString text =
      QStringLiteral("%1:%2").arg(hour12, 2, 10, QLatin1Char('0')).arg(p.minute, 2, 10, QLatin1Char('0'));
  if (withSeconds) text += QStringLiteral(":%1").arg(p.second, 2, 10, QLatin1Char('0'));
  text += p.hour < 12 ? QLatin1String(" AM") : QLatin1String(" PM");
  return text;
}

}  // namespace

QString formatDate(const DateTime& value) {
  const LocalParts p = toLocal(value);
  return p.year < 0 ? QString() : datePartText(p);
}

QString formatTime(const DateTime& value, bool withSeconds) {
  const LocalParts p = toLocal(value);
  return p.hour < 0 ? QString() : timePartText(p, withSeconds);
}

QString formatDateTime(const DateTime& value) {
  if (!value.hasDate) return formatTime(value);
  if (!value.hasTime) return formatDate(value);
  return formatDate(value) + QLatin1Char(' ') + formatTime(value);
}

QString formatParts(const LocalParts& p, const QString& format) {
  const QString upper = format.toUpper();
  const bool dateOnly = upper.contains(QLatin1String("S0"));
  const bool timeOnly = upper.contains(QLatin1String("S1"));
  QString datePart, timePart;
  if (p.year >= 0 && !timeOnly) {
    const QString day = QStringLiteral("%1").arg(p.day, 2, 10, QLatin1Char('0'));
    const QString month = QStringLiteral("%1").arg(p.month, 2, 10, QLatin1Char('0'));
    const QString year = QStringLiteral("%1").arg(p.year, 4, 10, QLatin1Char('0'));
    if (upper.contains(QLatin1String("D1")) || upper.contains(QLatin1String("D2"))) {
      datePart = month + QLatin1Char('/') + day;
      if (upper.contains(QLatin1String("D1")) && p.year != toLocal(localDate(0)).year) {
        datePart += QLatin1Char('/') + year;
      }
    } else if (upper.contains(QLatin1String("D3"))) {
      datePart = month + QLatin1Char('/') + year;
    } else {
      datePart = datePartText(p);
    }
  }
  if (p.hour >= 0 && !dateOnly) timePart = timePartText(p, !upper.contains(QLatin1String("T1")));
  if (datePart.isEmpty()) return timePart;
  if (timePart.isEmpty()) return datePart;
  return datePart + QLatin1Char(' ') + timePart;
}

}  // namespace formula
