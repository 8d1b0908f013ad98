// The formula language's table of cases, run through the C face against a stored note: every case
// compiles with NSFFormulaCompile and evaluates with NSFCompute*, and its result comes back in the
// list layouts. An error value comes back as a result of TYPE_ERROR.
#include <gtest/gtest.h>

#include "notes_platform/formula/compile_error.h"
#include "test_formula_support.h"
#include "tests/notes_platform/formula/language_cases.h"

namespace {

using formula_test::Case;

// Fixture that runs the shared formula case tables through the C face against the base fixture's
// memo.
class FormulaLanguageThroughCapi : public FormulaCapiTest {
 protected:
  // ASSERT on the status stops the table at its first case that fails to compile or evaluate. An
  // expected error text such as "ERROR: ..." is reduced to "ERROR", because renderResult turns
  // every TYPE_ERROR result into that word and drops the message.
  void check(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
      const Run result = run(QString::fromUtf8(c->formula), note);
      ASSERT_EQ(result.status, NOERROR) << c->formula;
      const QString expected = QString::fromUtf8(c->expected);
      if (expected.startsWith(QLatin1String("ERROR: "))) {
        EXPECT_EQ(result.result, QStringLiteral("ERROR")) << c->formula;
      } else {
        EXPECT_EQ(result.result, expected) << c->formula;
      }
    }
  }
};

// Hands check the whole array, from its first element to one past its last.
#define CHECK_CASES(table) check(std::begin(formula_test::table), std::end(formula_test::table))

TEST_F(FormulaLanguageThroughCapi, ConstantsOperatorsAndListRules) {
  CHECK_CASES(kConstantsExpressionCases);
  CHECK_CASES(kOperatorsExpressionCases);
  CHECK_CASES(kListRulesExpressionCases);
  CHECK_CASES(kNamesExpressionCases);
}

TEST_F(FormulaLanguageThroughCapi, Functions) {
  CHECK_CASES(kTextFunctionCases);
  CHECK_CASES(kSearchFunctionCases);
  CHECK_CASES(kListsFunctionCases);
  CHECK_CASES(kNumbersFunctionCases);
  CHECK_CASES(kTimesFunctionCases);
  CHECK_CASES(kControlFunctionCases);
  CHECK_CASES(kMathFunctionCases);
  CHECK_CASES(kEncodingFunctionCases);
  CHECK_CASES(kLoopFunctionCases);
  CHECK_CASES(kClientFunctionCases);
  CHECK_CASES(kZoneFunctionCases);
}

// Each compile error case must fail with ERR_FORMULA_COMPILE and leave the handle null. It must
// report the table's offset and length for the bad span, and give an error code for which
// OSLoadString returns a non-empty message.
TEST_F(FormulaLanguageThroughCapi, CompileErrorsGiveTheirSpan) {
  for (const formula_test::ErrorCase& c : formula_test::kCompileErrorCases) {
    const QByteArray text(c.formula);
    FORMULAHANDLE compiled = NULLHANDLE;
    STATUS error = 0;
    WORD line = 0, column = 0, offset = 0, length = 0;
    // The compiled-length pointer is null here because a failed compile produces no formula to
    // measure.
    EXPECT_EQ(NSFFormulaCompile(nullptr, 0, text.constData(), static_cast<WORD>(text.size()), &compiled,
                                nullptr, &error, &line, &column, &offset, &length),
              ERR_FORMULA_COMPILE)
        << c.formula;
    EXPECT_EQ(compiled, NULLHANDLE);
    EXPECT_EQ(offset, c.offset) << c.formula;
    EXPECT_EQ(length, c.length) << c.formula;
    char message[256] = {};
    EXPECT_GT(OSLoadString(nullptr, error, message, sizeof message), 0) << c.formula << " " << error;
  }
}

}  // namespace
