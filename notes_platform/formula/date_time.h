#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace formula {

// A date-time value of the language. A value with both parts is an instant: its day and hundredths
// count in UTC. A value with only a date holds a calendar day, one with only a time a wall-clock
// time; neither of those two has a time zone.
struct DateTime {
  qint32 julianDay = 0;  // Julian day number
  qint32 centis = 0;     // hundredths of a second since midnight
  bool hasDate = true;
  bool hasTime = true;

  bool operator==(const DateTime&) const = default;
};

// The parts of a value as the local clock shows them; parts the value lacks are -1.
struct LocalParts {
  int year = -1, month = -1, day = -1;
  int hour = -1, minute = -1, second = -1, centis = -1;
  int weekday = -1;  // 1 Sunday .. 7 Saturday
};

LocalParts toLocal(const DateTime& value);
// Builds a value from local parts; returns nothing for a date or time that does not exist.
std::optional<DateTime> fromLocal(int year, int month, int day, int hour, int minute, int second,
                                  int centis = 0);
std::optional<DateTime> dateOnly(int year, int month, int day);
std::optional<DateTime> timeOnly(int hour, int minute, int second, int centis = 0);

DateTime currentDateTime();
// Today's date in local time, moved by the given number of days.
DateTime localDate(int dayOffset);

// A key that orders values in time; date-only values count from their local midnight.
qint64 orderKey(const DateTime& value);
// Seconds from b to a.
double secondsBetween(const DateTime& a, const DateTime& b);
// Nothing when the result falls outside the calendar (the year 1 to 9999).
std::optional<DateTime> addSeconds(const DateTime& value, double seconds);
// Moves a value by calendar units in local time, as @Adjust does; nothing outside the calendar.
std::optional<DateTime> adjust(const DateTime& value, int years, int months, int days, int hours, int minutes,
                               int seconds);

// Reads a date, a time or both in the forms "M/D/YYYY", "YYYY-MM-DD", "H:MM[:SS] [AM|PM]";
// two-digit years count from 1950 to 2049.
std::optional<DateTime> parseDateTime(QStringView text);
// "MM/DD/YYYY HH:MM:SS AM", leaving out the part the value lacks.
QString formatDateTime(const DateTime& value);
QString formatDate(const DateTime& value);
QString formatTime(const DateTime& value, bool withSeconds = true);
// Parts of a clock as @Text writes a time with a format: "D0" (the default) the whole date, "D1" month
// and day with the year when it is not this year's, "D2" month and day, "D3" month and year; "T0" (the
// default) hours, minutes and seconds, "T1" without seconds; "S0" the date only, "S1" the time only.
QString formatParts(const LocalParts& parts, const QString& format);

}  // namespace formula
