/*
 * Checks how the runtime converts QVariant values of each kind to doubles, integers, date-times
 * and text, in the given locale where one is passed. An empty value gives 0, midnight of the zero
 * date, or empty text. true gives -1. Dates count days from the day before 1899-12-31, with the
 * time of day as the fraction. Failures are compared by error number through errorNumberOf.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <functional>
#include <limits>

#include "runtime/run_time_error.h"
#include "runtime/vb_value.h"
#include "tests/common/run_time_failure.h"
#include "tests/common/test_locales.h"

namespace {


// Wraps a UTF-8 literal as a text QVariant, so the tables can hold texts beside numbers, dates and
// times.
QVariant text(const char* s) {
  return QString::fromUtf8(s);
}

// 2024-03-05 18:00 gives 45356.75, because 18 hours is 0.75 of a day; a time alone has no day
// part, so noon is 0.5.
TEST(VbValue, CDblFollowsTheKindOfTheValue) {
  const struct {
    QVariant value;
    double number;
  } cases[] = {
      {QVariant(), 0},     {text("1,234.5"), 1234.5},
      {2.5, 2.5},          {7, 7},
      {true, -1},          {QDate(1899, 12, 31), 1},
      {QTime(12, 0), 0.5}, {QDateTime(QDate(2024, 3, 5), QTime(18, 0)), 45356.75},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(runtime::CDbl(c.value, kEnglish), c.number) << c.number;
  EXPECT_DOUBLE_EQ(runtime::CDbl(text("1,5"), kGerman), 1.5);
  EXPECT_DOUBLE_EQ(runtime::toDouble(text("12")), 12);

  // Non-numeric text, empty text and a list each give error 13. Text naming a number beyond the
  // double range gives error 6.
  EXPECT_EQ(errorNumberOf([] { runtime::CDbl(text("abc"), kEnglish); }), 13);
  EXPECT_EQ(errorNumberOf([] { runtime::CDbl(text(""), kEnglish); }), 13);
  EXPECT_EQ(errorNumberOf([] { runtime::CDbl(QVariantList{1.0}, kEnglish); }), 13);
  EXPECT_EQ(errorNumberOf([] { runtime::CDbl(text("1e400"), kEnglish); }), 6);
}

// CInt fails with error 6 outside -32768..32767 after rounding. 32767.5 rounds to 32768 and fails,
// while -32768.5 rounds to the even -32768 and passes. CLng behaves the same at the 32-bit bounds.
// NaN fails for both.
TEST(VbValue, CIntAndCLngRoundHalvesToEvenAndCheckTheRange) {
  const struct {
    QVariant value;
    int cint;  // 0 with cintError set
    int cintError;
    long long clng;
    int clngError;
  } cases[] = {
      {12.5, 12, 0, 12, 0},
      {13.5, 14, 0, 14, 0},
      {-2.5, -2, 0, -2, 0},
      {text("12.5"), 12, 0, 12, 0},
      {text(" 13.5 "), 14, 0, 14, 0},
      {QVariant(), 0, 0, 0, 0},
      {32767.4, 32767, 0, 32767, 0},
      {32767.5, 0, 6, 32768, 0},
      {-32768.5, -32768, 0, -32768, 0},
      {-32768.6, 0, 6, -32769, 0},
      {2147483647.5, 0, 6, 0, 6},
      {-2147483648.5, 0, 6, -2147483648LL, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0, 6, 0, 6},
      {text("abc"), 0, 13, 0, 13},
      {text(""), 0, 13, 0, 13},
  };
  for (const auto& c : cases) {
    const std::string name = c.value.toString().toStdString();
    // The inner expectation runs only when the conversion returns; errorNumberOf then gives 0,
    // which the rows without an error expect.
    EXPECT_EQ(errorNumberOf([&] { EXPECT_EQ(runtime::CInt(c.value, kEnglish), c.cint) << name; }),
              c.cintError)
        << name;
    EXPECT_EQ(errorNumberOf([&] { EXPECT_EQ(runtime::CLng(c.value, kEnglish), c.clng) << name; }),
              c.clngError)
        << name;
  }
}

// Text is read in the locale's order, month first for English and day first for German. The serial
// 45356.5 is noon of 2024-03-05, and 1e7 is out of range with error 6.
TEST(VbValue, CDateTakesTextsDatesAndSerials) {
  const QDateTime march5(QDate(2024, 3, 5), QTime(0, 0));
  EXPECT_EQ(runtime::CDate(text("3/5/2024"), kEnglish), march5);
  EXPECT_EQ(runtime::CDate(text("05.03.2024"), kGerman), march5);
  EXPECT_EQ(runtime::CDate(QDate(2024, 3, 5)), march5);
  EXPECT_EQ(runtime::CDate(QTime(6, 0)), QDateTime(runtime::zeroDate(), QTime(6, 0)));
  EXPECT_EQ(runtime::CDate(45356.5), QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
  EXPECT_EQ(runtime::CDate(QVariant()), QDateTime(runtime::zeroDate(), QTime(0, 0)));

  EXPECT_EQ(errorNumberOf([] { runtime::CDate(text("no date"), kEnglish); }), 13);
  EXPECT_EQ(errorNumberOf([] { runtime::CDate(QVariantList{}); }), 13);
  EXPECT_EQ(errorNumberOf([] { runtime::CDate(1e7); }), 6);
}

// For a single value toText and generalText must agree. A midnight date-time shows only its date,
// while a time alone shows "12:00:00 AM".
TEST(VbValue, TextOfEveryKind) {
  const struct {
    const QLocale& locale;
    QVariant value;
    const char* text;
  } cases[] = {
      {kEnglish, QVariant(), ""},
      {kEnglish, text("abc"), "abc"},
      {kEnglish, 1.5, "1.5"},
      {kGerman, 1.5, "1,5"},
      {kEnglish, 1e15, "1E+15"},
      {kEnglish, 42, "42"},
      {kEnglish, true, "True"},
      {kEnglish, QDate(2024, 3, 5), "3/5/2024"},
      {kEnglish, QTime(0, 0), "12:00:00 AM"},
      {kEnglish, QDateTime(QDate(2024, 3, 5), QTime(13, 5, 7)), "3/5/2024 1:05:07 PM"},
      {kGerman, QDateTime(QDate(2024, 3, 5), QTime(0, 0)), "05.03.2024"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(runtime::toText(c.value, c.locale), c.text) << c.text;
    EXPECT_EQ(runtime::generalText(c.value, c.locale), c.text) << c.text;
  }
}

// generalText joins the parts of a list with no separator, flattening nested lists and writing
// nothing for an empty value; toText refuses a list with error 13.
TEST(VbValue, SeveralValuesHaveNoTextOfTheirOwn) {
  const QVariantList values{text("a"), 1.5, QVariant(), QVariantList{text("b"), 2.0}};
  EXPECT_EQ(runtime::generalText(values, kEnglish), "a1.5b2");
  EXPECT_EQ(runtime::generalText(QStringList{"x", "y"}, kEnglish), "xy");
  EXPECT_EQ(errorNumberOf([&] { runtime::toText(values, kEnglish); }), 13);
}

}  // namespace
