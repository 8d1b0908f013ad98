/*
 * Checks the date functions. dateToText writes the general form for a locale, leaving out a zero
 * date or a midnight time. dateFromText and isDate read many written forms and reject malformed
 * ones. dateToSerial and dateFromSerial convert between dates and a count of days with the time as
 * the fraction. Text written in a locale must read back to the same value in that locale.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <cmath>
#include <limits>
#include <optional>

#include "runtime/vb_date.h"
#include "tests/common/test_locales.h"

namespace {


QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// A time alone is held as that time on the zero date, which the general form then leaves out.
QDateTime timeOnly(int h, int mi, int s = 0) {
  return QDateTime(runtime::zeroDate(), QTime(h, mi, s));
}

TEST(DateText, GeneralFormLeavesOutAMissingPart) {
  const struct {
    const QLocale& locale;
    QDateTime value;
    const char* text;
  } cases[] = {
      {kEnglish, at(2024, 3, 5, 13, 5, 7), "3/5/2024 1:05:07 PM"},
      {kEnglish, at(2024, 3, 5), "3/5/2024"},
      {kEnglish, timeOnly(13, 5, 7), "1:05:07 PM"},
      {kEnglish, timeOnly(0, 0), "12:00:00 AM"},
      {kEnglish, at(1950, 12, 31, 9, 0), "12/31/1950 9:00:00 AM"},
      {kEnglish, at(2024, 3, 5, 23, 59, 59, 600), "3/6/2024"},  // rounded to the second
      {kEnglish, at(2024, 3, 5, 0, 0, 0, 400), "3/5/2024"},
      {kGerman, at(2024, 3, 5, 13, 5, 7), "05.03.2024 13:05:07"},
      {kGerman, timeOnly(8, 0), "08:00:00"},
      {kEnglish, QDateTime(), ""},
      // Shown in local time, which the tests pin to UTC.
      {kEnglish, QDateTime(QDate(2024, 3, 5), QTime(14, 5, 7), Qt::OffsetFromUTC, 3600),
       "3/5/2024 1:05:07 PM"},
  };
  // 23:59:59.600 rounds up to midnight of the next day, so only 3/6/2024 shows. 00:00:00.400
  // rounds down to midnight and shows as a plain date.
  for (const auto& c : cases) EXPECT_EQ(runtime::dateToText(c.value, c.locale), c.text) << c.text;
  // A bare QDate or QTime is written like a date-time with the other part missing.
  EXPECT_EQ(runtime::dateToText(QDate(2024, 3, 5), kEnglish), "3/5/2024");
  EXPECT_EQ(runtime::timeToText(QTime(0, 0), kEnglish), "12:00:00 AM");
}

TEST(DateText, GeneralTextReadsBackInEveryLocale) {
  // The values reach both ends of the range, year 100 and year 9999. They include time-only
  // values, which must read back onto the zero date.
  const QDateTime values[] = {at(2024, 3, 5, 13, 5, 7), at(1950, 1, 31), at(2050, 12, 1, 0, 0, 1),
                              timeOnly(23, 59, 59),     timeOnly(0, 0),  at(100, 1, 1),
                              at(9999, 12, 31, 12)};
  const char* locales[] = {"en_US", "de_DE", "en_GB", "fr_FR", "sv_SE", "ja_JP", "hu_HU", "C"};
  for (const char* name : locales) {
    const QLocale locale(QString::fromLatin1(name));
    for (const QDateTime& v : values) {
      const QString text = runtime::dateToText(v, locale);
      EXPECT_EQ(runtime::dateFromText(text, locale), v) << name << ": " << text.toStdString();
    }
  }
}

TEST(DateText, ReadsTheUsualWaysOfWritingADate) {
  const struct {
    const QLocale& locale;
    const char* text;
    std::optional<QDateTime> value;
  } cases[] = {
      {kEnglish, "3/5/2024", at(2024, 3, 5)},
      {kEnglish, " 03-05-2024 ", at(2024, 3, 5)},
      {kEnglish, "3/5/24", at(2024, 3, 5)},
      {kEnglish, "3/5/29", at(2029, 3, 5)},
      {kEnglish, "3/5/30", at(1930, 3, 5)},
      {kEnglish, "2024-03-05", at(2024, 3, 5)},
      {kEnglish, "2024-03-05 13:05:07", at(2024, 3, 5, 13, 5, 7)},
      {kEnglish, "March 5, 2024", at(2024, 3, 5)},
      {kEnglish, "Tuesday, March 5, 2024", at(2024, 3, 5)},
      {kEnglish, "5 mar 2024 8:30 pm", at(2024, 3, 5, 20, 30)},
      {kEnglish, "13:05", timeOnly(13, 5)},
      {kEnglish, "1:05 pm", timeOnly(13, 5)},
      {kEnglish, "1:05:07PM", timeOnly(13, 5, 7)},
      {kEnglish, "12 AM", timeOnly(0, 0)},
      {kEnglish, "12:30 PM", timeOnly(12, 30)},
      {kGerman, "05.03.2024", at(2024, 3, 5)},
      {kGerman, "5.3.24 13:05", at(2024, 3, 5, 13, 5)},
      {kGerman, "5. März 2024", at(2024, 3, 5)},
      {kEnglish, "", std::nullopt},
      {kEnglish, "abc", std::nullopt},
      {kEnglish, "12", std::nullopt},
      {kEnglish, "12.5", std::nullopt},
      {kEnglish, "3/5", std::nullopt},
      {kEnglish, "13/5/2024", std::nullopt},
      {kEnglish, "2/30/2024", std::nullopt},
      {kEnglish, "3/5/024", std::nullopt},
      {kEnglish, "25:00", std::nullopt},
      {kEnglish, "1:60", std::nullopt},
      {kEnglish, "13:00 PM", std::nullopt},
      {kEnglish, "1:05 PM PM", std::nullopt},
      {kEnglish, "PM", std::nullopt},
      {kEnglish, "1:05 3:07", std::nullopt},
      {kEnglish, "3/5/2024 x", std::nullopt},
      {kEnglish, "3/5/2024;", std::nullopt},
      {kGerman, "3/32/2024", std::nullopt},
  };
  // Two-digit years 24 and 29 land in the 2000s and 30 in the 1900s. Each of these fails: a lone
  // number, a missing year, an impossible day or month, a three-digit year, an out-of-range time,
  // a doubled or lone AM/PM, two times, or trailing text.
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(runtime::dateFromText(text, c.locale), c.value) << c.text;
    // isDate agrees with dateFromText on each case.
    EXPECT_EQ(runtime::isDate(text, c.locale), c.value.has_value()) << c.text;
  }
}

TEST(DateSerial, DaysSinceTheZeroDateWithTheTimeAsFraction) {
  const struct {
    double serial;
    QDateTime value;
  } cases[] = {
      {0, timeOnly(0, 0)},           {1.5, at(1899, 12, 31, 12)}, {-1.25, at(1899, 12, 29, 6)},
      {45356.5, at(2024, 3, 5, 12)}, {-657434, at(100, 1, 1)},
  };
  // 1.5 is 31 December 1899 at noon, so day 0 is the zero date, 30 December. -1.25 is 29 December
  // at 06:00, so for a negative serial the fraction still adds time forward from the day of the
  // whole part.
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(runtime::dateToSerial(c.value), c.serial) << c.serial;
    EXPECT_EQ(runtime::dateFromSerial(c.serial), c.value) << c.serial;
  }
  // Serials past 31 December 9999 or before 1 January 100, and NaN, give nullopt.
  EXPECT_EQ(runtime::dateFromSerial(2958466), std::nullopt);  // 1 January 10000
  EXPECT_EQ(runtime::dateFromSerial(-657435), std::nullopt);
  EXPECT_EQ(runtime::dateFromSerial(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

}  // namespace
