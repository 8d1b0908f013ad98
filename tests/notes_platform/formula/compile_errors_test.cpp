// Compile errors name the offending token by offset and length, and the line and column it is on.
#include <gtest/gtest.h>

#include "language_cases.h"
#include "notes_platform/formula/compile_error.h"
#include "test_note.h"

namespace formula_test {
namespace {

class CompileErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CompileErrors, PointAtTheOffendingToken) {
  const ErrorCase& c = GetParam();
  formula::CompileError error{};
  EXPECT_FALSE(formula::Formula::compile(QString::fromUtf8(c.formula), &error));
  EXPECT_EQ(error.code, c.code)
      << formula::compileErrorMessage(static_cast<quint16>(error.code)).toStdString();
  EXPECT_EQ(error.offset, c.offset);
  EXPECT_EQ(error.length, c.length);
  EXPECT_FALSE(formula::compileErrorMessage(static_cast<quint16>(error.code)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, CompileErrors, ::testing::ValuesIn(kCompileErrorCases));

TEST(CompileErrorPosition, CountsLinesAndColumnsFromOne) {
  formula::CompileError error{};
  ASSERT_FALSE(formula::Formula::compile(u"x := 1;\r\ny := @Bogus", &error));
  EXPECT_EQ(error.offset, 14);
  EXPECT_EQ(error.line, 2);
  EXPECT_EQ(error.column, 6);
}

TEST(CompileErrorPosition, KeywordsAndFunctionNamesIgnoreCase) {
  EXPECT_EQ(run(u"select @uppercase(\"a\") = \"A\""_qs), QStringLiteral("1"));
  EXPECT_EQ(run(u"field x := 1; @IF(x; \"y\"; \"n\")"_qs), QStringLiteral(R"("y")"));
}

}  // namespace
}  // namespace formula_test
