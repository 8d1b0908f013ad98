#pragma once

#include <QString>
#include <vector>

#include "notes_platform/capi/notes_capi.h"
#include "tests/notes_platform/capi/test_store_fixture.h"

// Running formulas through the C face: compile, start, evaluate against a note handle (or none), stop,
// and the result written as the language writes values, the way the formula engine's tests write them.
class FormulaCapiTest : public StoreCapiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A database "sales/track.nsf" titled "Sales Tracking" with one document holding the items of the
  // engine tests' note: Form, Subject, Names, Amounts, Due, Blank, _Parent.
  NOTEHANDLE openSampleNote();

  struct Run {
    STATUS status = NOERROR;  // of the first call that failed
    QString result;           // "a" : "b", 1 : 2, [date], {} for a list without entries, ERROR
    BOOL matches = FALSE;
    BOOL modified = FALSE;
  };
  Run run(const QString& formula, NOTEHANDLE note = NULLHANDLE);

  // A table of formulas and the results written as run() writes them; "COMPILE" for a formula that must
  // not compile.
  struct FormulaCase {
    QString formula;
    QString expected;
  };
  void check(const std::vector<FormulaCase>& cases, NOTEHANDLE against = NULLHANDLE);

  DBHANDLE db = NULLHANDLE;
  NOTEHANDLE note = NULLHANDLE;
};

// The language's writing of a result value in the C face's layouts.
QString renderResult(const void* value, WORD length);
