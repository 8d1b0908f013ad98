/*
 * Checks the runtime's number routines against tables of inputs and expected results. Val reads
 * the longest leading number of a text and ignores the rest. numberFromText and isNumeric accept
 * only a text that is a number as a whole, read in a given locale. roundToEven and numberText
 * cover rounding and the general written form. Each expectation is tagged with its input, so a
 * failing row can be found.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <cmath>
#include <limits>
#include <optional>

#include "runtime/run_time_error.h"
#include "runtime/vb_number.h"
#include "tests/common/run_time_failure.h"
#include "tests/common/test_locales.h"

namespace {


// Val stops at the first character that cannot continue the number. "&o8" gives 0 because 8 is not
// an octal digit. "--5" gives 0 because a second sign cannot follow the first. "1e-400" underflows
// to 0 without any error.
TEST(Val, ReadsTheLongestLeadingNumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},         {"abc", 0},
      {"12abc", 12},   {" 1 2\t3\n4", 1234},  // blanks, tabs and line feeds vanish anywhere
      {"1\r2", 1},                            // a carriage return does not
      {"- 5", -5},     {"+.5", 0.5},
      {"-1.5", -1.5},  {"1.2.3", 1.2},
      {"1,5", 1},  // the period is the decimal point whatever the locale
      {"1e3", 1000},   {"1.5E-2", 0.015},
      {"2d2", 2},      {"1e", 1},  // only E marks an exponent
      {"1e+x", 1},     {"&HFF", 255},
      {"&hff", 255},   {"&O17", 15},
      {"&o8", 0},      {"&H", 0},
      {"&HFFzz", 255}, {"--5", 0},
      {".", 0},        {"0x1A", 0},
      {"1e-400", 0},   {"12345678901234567890", 12345678901234567890.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(runtime::Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

// A number too large for a double raises the runtime error instead of turning into infinity;
// failureOf runs the lambda and gives the failure whose number is compared.
TEST(Val, NumberBeyondDoubleIsOverflow) {
  EXPECT_EQ(failureOf([] { runtime::Val(QStringLiteral("1e400")); }).number(), runtime::err::Overflow);
}

TEST(NumberFromText, ReadsTheWholeTextInTheLocale) {
  const struct {
    const QLocale& locale;
    const char* text;
    // std::nullopt marks a text that is rejected as a whole, such as trailing letters, a lone
    // sign, or an edge separator like ",5".
    std::optional<double> value;
  } cases[] = {
      {kEnglish, "12", 12},
      {kEnglish, " 12 ", 12},
      {kEnglish, "-1,234.5", -1234.5},
      {kEnglish, "1,5", 15},  // group separators are not checked for their places
      {kEnglish, "+ 7", 7},
      {kEnglish, "1.5e3", 1500},
      {kEnglish, "1D2", 100},
      {kEnglish, "$5", 5},
      {kEnglish, "-$5", -5},
      {kEnglish, "&HFF", 255},
      {kEnglish, ".5", 0.5},
      {kEnglish, "5.", 5},
      {kEnglish, "", std::nullopt},
      {kEnglish, "abc", std::nullopt},
      {kEnglish, "12abc", std::nullopt},
      {kEnglish, "1e", std::nullopt},
      {kEnglish, "-", std::nullopt},
      {kEnglish, ".", std::nullopt},
      {kEnglish, ",5", std::nullopt},
      {kEnglish, "5,", std::nullopt},
      {kEnglish, "&H", std::nullopt},
      {kEnglish, "&HFG", std::nullopt},
      {kEnglish, "1 2", std::nullopt},
      {kGerman, "1,5", 1.5},
      {kGerman, "1.234,5", 1234.5},
      {kGerman, "1.5", 15},
      {kGerman, "5 \u20AC", 5},
      {kFrench, "1 234,5", 1234.5},  // a blank group separator may be typed as a plain blank
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(runtime::numberFromText(text, c.locale), c.value)
        << c.text << " in " << c.locale.name().toStdString();
    // isNumeric must agree with numberFromText, being true exactly when a value comes back.
    EXPECT_EQ(runtime::isNumeric(text, c.locale), c.value.has_value()) << c.text;
  }
  // Unlike Val, numberFromText gives infinity for a number beyond the double range rather than
  // failing.
  EXPECT_TRUE(std::isinf(*runtime::numberFromText(QStringLiteral("1e400"), kEnglish)));
}

TEST(RoundToEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    double value, rounded;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0},
               {1.5, 2}, {2.4, 2}, {2.6, 3},   {-2.6, -3}, {4294967295.5, 4294967296}};
  // 4294967295.5 lies halfway between an odd and an even neighbour, so it goes up to 4294967296;
  // likewise 0.5 goes to 0.
  for (const auto& c : cases) EXPECT_EQ(runtime::roundToEven(c.value), c.rounded) << c.value;
}

// 123456789012345 has fifteen digits and stays plain, while 1e15 needs sixteen and switches to
// "1E+15". The E form is also used below 0.0001, with an exponent of at least two digits. Negative
// zero loses its sign.
TEST(NumberText, GeneralFormWithFifteenDigits) {
  const struct {
    const QLocale& locale;
    double value;
    const char* text;
  } cases[] = {
      {kEnglish, 0, "0"},
      {kEnglish, -0.0, "0"},
      {kEnglish, 1, "1"},
      {kEnglish, -1.5, "-1.5"},
      {kEnglish, 1.0 / 3, "0.333333333333333"},
      {kEnglish, 1234567.5, "1234567.5"},
      {kEnglish, 123456789012345, "123456789012345"},
      {kEnglish, 1e15, "1E+15"},
      {kEnglish, 0.0001, "0.0001"},
      {kEnglish, 0.00001, "1E-05"},
      {kEnglish, 2.5e-7, "2.5E-07"},
      {kEnglish, 1e100, "1E+100"},
      {kGerman, 1.5, "1,5"},
      {kGerman, -1234.25, "-1234,25"},
  };
  for (const auto& c : cases) EXPECT_EQ(runtime::numberText(c.value, c.locale), c.text) << c.value;
}

}  // namespace
