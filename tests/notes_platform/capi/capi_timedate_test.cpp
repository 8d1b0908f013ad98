/*
 * Checks the conversions between TIMEDATE and Qt's date and time types, and the text produced by
 * ConvertTIMEDATEToText. Innards[1] carries the Julian day in its low bits and the zone offset in
 * flag bits. Innards[0] carries hundredths of a second since midnight. ALLDAY and ANYDAY mark
 * date-only and time-only values. The text tests depend on the process running with en_US and UTC,
 * and one test temporarily switches TZ to check local-time display.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <cstdlib>
#include <ctime>
#include <string>

#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/capi/timedate.h"

namespace {

using namespace nnotes::timedate;

QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone::utc());
}

TEST(CapiTimeDate, InstantsRoundTripToTheHundredth) {
  // The cases cover a leap day, a fractional second, and the early and late dates 1899-12-30 and
  // 9999-12-31.
  for (const QDateTime& dt : {utc(2024, 2, 29, 23, 59, 59, 990), utc(1899, 12, 30, 0, 0, 0),
                              utc(1970, 1, 1, 12, 0, 0, 10), utc(9999, 12, 31, 23, 59, 59, 990)}) {
    SCOPED_TRACE(dt.toString(Qt::ISODateWithMs).toStdString());
    TIMEDATE t = fromDateTime(dt);
    EXPECT_EQ(formOf(t), Form::DateTime);
    EXPECT_EQ(t.Innards[1] & TIMEDATE_JULIAN_MASK, DWORD(dt.date().toJulianDay()));
    EXPECT_EQ(toDateTime(t), dt);
  }
  // 999 ms is stored as 99 hundredths, so it reads back as 990 ms in the same second.
  EXPECT_EQ(toDateTime(fromDateTime(utc(2024, 1, 1, 0, 0, 0, 999))), utc(2024, 1, 1, 0, 0, 0, 990))
      << "finer than a hundredth is dropped, not rounded into the next second";
}

TEST(CapiTimeDate, ZoneBitsRecordTheOffsetButNotTheInstant) {
  struct Case {
    int offsetSeconds;
    DWORD hours, quarters;
    bool east;
  } cases[] = {{5 * 3600 + 1800, 5, 2, true}, {-8 * 3600, 8, 0, false}, {0, 0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offsetSeconds);
    QDateTime dt(QDate(2030, 1, 5), QTime(8, 30), QTimeZone(c.offsetSeconds));
    TIMEDATE t = fromDateTime(dt);
    EXPECT_EQ((t.Innards[1] & TIMEDATE_ZONE_HOURS_MASK) >> TIMEDATE_ZONE_HOURS_SHIFT, c.hours);
    EXPECT_EQ((t.Innards[1] & TIMEDATE_ZONE_QUARTERS_MASK) >> TIMEDATE_ZONE_QUARTERS_SHIFT, c.quarters);
    EXPECT_EQ((t.Innards[1] & TIMEDATE_ZONE_EAST) != 0, c.east);
    // Zone bits only record the offset: the time stored is the same instant, so the round trip
    // compares equal.
    EXPECT_EQ(toDateTime(t), dt) << "same instant";
  }
}

TEST(CapiTimeDate, DateOnlyTimeOnlyAndInvalidValues) {
  TIMEDATE date = fromDate(QDate(2030, 1, 5));
  TIMEDATE time = fromTime(QTime(8, 30, 0, 120));
  // ALLDAY in the time half marks a date-only value, and ANYDAY in the date half marks a time-only
  // one.
  EXPECT_EQ(date.Innards[0], ALLDAY);
  EXPECT_EQ(time.Innards[1], ANYDAY);
  EXPECT_EQ(toVariant(date), QVariant(QDate(2030, 1, 5)));
  EXPECT_EQ(toVariant(time), QVariant(QTime(8, 30, 0, 120)));
  EXPECT_FALSE(toDateTime(date).isValid());
  EXPECT_EQ(toTime(time), QTime(8, 30, 0, 120));

  // The cases are both halves marked empty, a tick count equal to TICKS_PER_DAY (one past the
  // day), and conversions from invalid or out-of-range Qt values.
  const TIMEDATE invalid[] = {{{ALLDAY, ANYDAY}},        {{TICKS_PER_DAY, 2451545}},
                              fromDateTime(QDateTime()), fromDateTime(utc(-4714, 1, 1, 0, 0, 0)),
                              fromDate(QDate()),         fromTime(QTime())};
  for (const TIMEDATE& t : invalid) {
    EXPECT_EQ(formOf(t), Form::Invalid);
    EXPECT_FALSE(toVariant(t).isValid());
    EXPECT_TRUE(toText(t).isEmpty());
  }
}

std::string convert(const TIMEDATE& t, WORD room = 80, STATUS expected = NOERROR) {
  // "junk" and length 99 prove that the call writes a terminated buffer and a matching length even
  // when it refuses.
  char buffer[128] = "junk";
  WORD length = 99;
  EXPECT_EQ(ConvertTIMEDATEToText(nullptr, nullptr, &t, buffer, room, &length), expected);
  EXPECT_EQ(std::string(buffer).size(), length);
  return buffer;
}

// The tests run with en_US and UTC: the short date with a four-digit year, the time with seconds.
TEST(CapiTimeDate, TextInTheUsersLocaleReadsBack) {
  TIMEDATE t = fromDateTime(utc(2030, 1, 5, 8, 30, 0));
  EXPECT_EQ(convert(t), "1/5/2030 8:30:00 AM");
  EXPECT_EQ(convert(fromDate(QDate(1930, 12, 24))), "12/24/1930");
  EXPECT_EQ(convert(fromTime(QTime(20, 5, 9))), "8:05:09 PM");
  QDateTime back =
      QLocale::system().toDateTime(QString::fromStdString(convert(t)), QStringLiteral("M/d/yyyy h:mm:ss AP"));
  EXPECT_EQ(back.date(), QDate(2030, 1, 5));
}

TEST(CapiTimeDate, TextShowsTheLocalTimeOfTheInstant) {
  // TZ is saved and restored before the assertion, so a failure cannot leave the zone changed for
  // later tests.
  const char* saved = std::getenv("TZ");
  std::string old = saved ? saved : "";
  setenv("TZ", "America/New_York", 1);
  tzset();
  // 02:00 UTC on Jan 5 is 21:00 on Jan 4 in New York, which is UTC−5 in January.
  std::string text = convert(fromDateTime(utc(2030, 1, 5, 2, 0, 0)));
  if (saved)
    setenv("TZ", old.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  EXPECT_EQ(text, "1/4/2030 9:00:00 PM");
}

TEST(CapiTimeDate, ConversionRefusals) {
  TIMEDATE t = fromDateTime(utc(2030, 1, 5, 8, 30, 0));
  // "1/5/2030 8:30:00 AM" is 19 characters, so room 19 leaves no space for the NUL and room 20
  // fits.
  EXPECT_EQ(convert(t, 19, ERR_BUFFER_TOO_SMALL), "") << "the text needs 19 bytes and its NUL";
  EXPECT_EQ(convert(t, 20), "1/5/2030 8:30:00 AM");
  EXPECT_EQ(convert(TIMEDATE{{TICKS_PER_DAY, 1}}, 80, ERR_TD_INVALID), "");
  char buffer[80];
  EXPECT_EQ(ConvertTIMEDATEToText(nullptr, nullptr, nullptr, buffer, 80, nullptr), ERR_BAD_PARAM);
  // Any non-null INTLFORMAT is refused; only the default format is supported.
  EXPECT_EQ(
      ConvertTIMEDATEToText(reinterpret_cast<const INTLFORMAT*>(buffer), nullptr, &t, buffer, 80, nullptr),
      ERR_BAD_PARAM);
  EXPECT_EQ(ConvertTIMEDATEToText(nullptr, nullptr, &t, nullptr, 80, nullptr), ERR_BAD_PARAM);
  EXPECT_EQ(ConvertTIMEDATEToText(nullptr, nullptr, &t, buffer, 80, nullptr), NOERROR) << "length not wanted";
}

}  // namespace
