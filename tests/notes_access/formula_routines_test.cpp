/*
 * Tests CheckFormula, which compiles a formula and returns a CompileCheck of error code, offset
 * and length, and EvaluateFormula, which evaluates a formula either with no note or against the
 * current note and returns its result as a QVariant list. Each test runs under a CapiTracker,
 * which counts C API calls, can make a named function fail or disappear, and reports through
 * unreleased() every handle still held; that report must be empty at the end. Length limits are
 * checked in characters rather than UTF-8 bytes. Some failures give an Empty result, while others
 * are raised to the caller and read back with errorNumberOf.
 */
#include <gtest/gtest.h>

#include <QVariantList>
#include <functional>

#include "notes_access/capi_binding.h"
#include "notes_access/formula_routines.h"
#include "notes_access/shared_state.h"
#include "runtime/run_time_error.h"
#include "test_capi_fixture.h"
#include "test_capi_tracking.h"
#include "tests/common/run_time_failure.h"

namespace {

using namespace Globals;
using notes::sample::items::number;
using notes::sample::items::numbers;
using notes::sample::items::text;
using notes::sample::items::texts;

const QVariantList kOneEmptyText{QString()};

TEST(CheckFormula, ReportsTheCompileErrorWithItsPlace) {
  CapiTracker tracker;
  // The closing parenthesis is missing, and the error points at the unclosed "(" after "@Left":
  // offset 5, counted from 0, with length 1.
  const CompileCheck check = CheckFormula(QStringLiteral("@Left(\"abc\"; 2"));
  EXPECT_EQ(check[0], ERR_FORMULA_MISSING_RPAREN);
  EXPECT_EQ(check[1], 5);  // the "(" that is not closed
  EXPECT_EQ(check[2], 1);

  // Offset 8 and length 9 cover "@Nonsense": "x := 1; " takes positions 0 to 7, and the function
  // name with its "@" is nine characters long.
  const CompileCheck unknown = CheckFormula(QStringLiteral("x := 1; @Nonsense(x)"));
  EXPECT_EQ(unknown[0], ERR_FORMULA_UNKNOWN_FUNCTION);
  EXPECT_EQ(unknown[1], 8);
  EXPECT_EQ(unknown[2], 9);

  // A formula that compiles gives 0 in all three parts, and its compiled handle must still be
  // released.
  EXPECT_EQ(CheckFormula(QStringLiteral("@Left(\"abc\"; 2)")), (CompileCheck{0, 0, 0}));
  EXPECT_EQ(tracker.unreleased(), QString());  // the compiled formula was freed
}

TEST(CheckFormula, AFailureOtherThanACompileErrorIsNoError) {
  CapiTracker tracker;
  // The compile fails with a status that is not a formula error, here ERR_MEMORY, and this is
  // reported as no error at all rather than raised.
  tracker.failWith("NSFFormulaCompile", ERR_MEMORY);
  EXPECT_EQ(CheckFormula(QStringLiteral("@Left(\"abc\"; 2")), (CompileCheck{0, 0, 0}));
  EXPECT_EQ(tracker.unreleased(), QString());
}

// The compiler counts bytes of the native (UTF-8) text; the result counts characters, as the content
// box does, whatever the characters take in bytes.
TEST(CheckFormula, ThePlaceOfTheErrorIsInCharacters) {
  CapiTracker tracker;
  const struct {
    const char16_t* formula;
    std::int16_t offset;
    std::int16_t length;
  } cases[] = {
      {u"\"abc\" + @Foo(1)", 8, 4},
      {u"\"Grüße\" + @Foo(1)", 10, 4},
      {u"\"\U0001D11E\" + @Foo(1)", 7, 4},  // a character beyond the first plane is two positions
      {u"\"日本\" + @Foo(1)", 7, 4},
  };
  // Every case puts "@Foo" after a quoted text, so its length is always 4. For "Grüße" the "@" is
  // character 10 but byte 12 in UTF-8, and the U+1D11E case gives 7 although UTF-8 spends four
  // bytes on that character. The expected offsets therefore hold only if byte positions are turned
  // back into characters.
  for (const auto& c : cases) {
    const CompileCheck check = CheckFormula(QString::fromUtf16(c.formula));
    EXPECT_EQ(check[0], ERR_FORMULA_UNKNOWN_FUNCTION);
    EXPECT_EQ(check[1], c.offset) << QString::fromUtf16(c.formula).toStdString();
    EXPECT_EQ(check[2], c.length) << QString::fromUtf16(c.formula).toStdString();
  }
  EXPECT_EQ(tracker.unreleased(), QString());
}

// The limits count characters: 32,767 of them for the check, 16,383 for the evaluation (through
// TranslateString), though "ä" takes two bytes.
TEST(CheckFormula, MoreThan32767CharactersIsAnOverflow) {
  CapiTracker tracker;
  // For both letters, 32,765 of them between two quotes make exactly 32,767 characters, which
  // compiles, and one more character raises error 6. With "ä" the UTF-8 text is almost twice as
  // long, so a limit counted in bytes would fail much sooner.
  for (const QChar letter : {QChar(u'a'), QChar(u'ä')}) {
    const QString longest = QLatin1Char('"') + QString(32765, letter) + QLatin1Char('"');
    EXPECT_EQ(CheckFormula(longest), (CompileCheck{0, 0, 0}));
    EXPECT_EQ(errorNumberOf([&] { CheckFormula(longest + QLatin1Char(' ')); }), 6);
  }
  EXPECT_EQ(tracker.unreleased(), QString());
}

TEST(EvaluateFormula, LongFormulasBeyondAsciiAreEvaluatedUpToTheLimitInCharacters) {
  CapiTracker tracker;
  // 10,998 umlauts take 21,996 UTF-8 bytes, which is over the 16,383 limit if it were counted in
  // bytes, yet the text comes back whole.
  const QString umlauts(10998, QChar(u'ä'));
  EXPECT_EQ(EvaluateFormula(QString(), QLatin1Char('"') + umlauts + QLatin1Char('"')).toList(),
            QVariantList{umlauts});
  // 16,381 letters plus two quotes reach exactly 16,383 characters. The next character raises
  // error 6 to the caller instead of giving an Empty result.
  const QString longest = QLatin1Char('"') + QString(16381, QChar(u'ä')) + QLatin1Char('"');
  EXPECT_EQ(EvaluateFormula(QString(), longest).toList().value(0).toString().size(), 16381);
  EXPECT_EQ(errorNumberOf([&] { EvaluateFormula(QString(), longest + QLatin1Char(' ')); }), 6);
  EXPECT_EQ(tracker.unreleased(), QString());
}

TEST(EvaluateFormula, WithoutANoteListsComeBackInOrderAndOtherResultsAsOneEmptyText) {
  CapiTracker tracker;
  const struct {
    const char* formula;
    QVariantList expected;
  } cases[] = {
      {"\"a\" : \"\" : \"c\"", {QStringLiteral("a"), QString(), QStringLiteral("c")}},
      {"\"Zürich\"", {QStringLiteral("Zürich")}},
      {"1 : 2.5 : -3", {1.0, 2.5, -3.0}},
      {"@Date(2020; 1; 2)", kOneEmptyText},
      {"@Now", kOneEmptyText},
  };
  // With no note name, a list keeps its order and its empty entries, and numbers come back as
  // doubles. Results that are neither text nor number, such as dates, become a list holding one
  // empty text.
  for (const auto& c : cases) {
    const QVariant result = EvaluateFormula(QString(), QString::fromUtf8(c.formula));
    EXPECT_EQ(result.toList(), c.expected) << c.formula;
    EXPECT_EQ(tracker.unreleased(), QString()) << c.formula;
  }
  // Even a whole number such as 7 comes back as a double, not an integer.
  const QVariantList numbers = EvaluateFormula(QString(), QStringLiteral("7")).toList();
  ASSERT_EQ(numbers.size(), 1);
  EXPECT_EQ(numbers[0].typeId(), QMetaType::Double);
  EXPECT_EQ(tracker.calls("NSFDbOpen"), 0);  // no note, no database
}

TEST(EvaluateFormula, AFormulaThatDoesNotCompileIsEmpty) {
  CapiTracker tracker;
  // A compile failure gives an invalid QVariant, not a run-time error.
  EXPECT_FALSE(EvaluateFormula(QString(), QStringLiteral("1 +")).isValid());
  EXPECT_EQ(tracker.unreleased(), QString());
}

TEST(EvaluateFormula, MoreThan16383CharactersIsAnOverflowForTheCaller) {
  CapiTracker tracker;
  // 16,384 digits is one character past the evaluation limit.
  EXPECT_EQ(errorNumberOf([] { EvaluateFormula(QString(), QString(16384, QLatin1Char('1'))); }), 6);
  EXPECT_EQ(tracker.unreleased(), QString());
}

// The fixture stores one note in a new database and makes it current. The note's empty text list,
// empty number list and Count of 3 feed the tests below.
class EvaluateAgainstNote : public CapiRoutineTest {
 protected:
  void SetUp() override {
    CapiRoutineTest::SetUp();
    db_ = builder().createDatabase(QString(), QStringLiteral("test.nsf"), QStringLiteral("Test"));
    note_ = builder().addDocument(
        db_, {text(QStringLiteral("Subject"), QStringLiteral("stored")), texts(QStringLiteral("NoTexts"), {}),
              numbers(QStringLiteral("NoNumbers"), {}), number(QStringLiteral("Count"), 3)});
    makeCurrent(note_);
  }

  notes::sample::DatabaseRef db_;
  notes::sample::NoteRef note_;
};

TEST_F(EvaluateAgainstNote, ReadsTheStoredNoteNotTheDocumentInMemory) {
  CapiTracker tracker;
  // The change is made only to the document in memory, so getting "stored" back proves the formula
  // reads the note from the database.
  state().gDoc->ReplaceItemValue(QStringLiteral("Subject"), QStringLiteral("edited, not saved"));
  EXPECT_EQ(EvaluateFormula(QStringLiteral("x"), QStringLiteral("Subject")).toList(),
            QVariantList{QStringLiteral("stored")});
  // Count 3 times 2 gives 6.0. NSFDbOpen is counted twice because each evaluation opens the
  // database again.
  EXPECT_EQ(EvaluateFormula(QStringLiteral("x"), QStringLiteral("Count * 2")).toList(), QVariantList{6.0});
  EXPECT_EQ(tracker.unreleased(), QString());
  EXPECT_EQ(tracker.calls("NSFDbOpen"), 2);
}

TEST_F(EvaluateAgainstNote, ListsWithoutEntriesGiveOneEmptyText) {
  // An item holding an empty list gives one empty text, the same as other results that are not
  // lists.
  EXPECT_EQ(EvaluateFormula(QStringLiteral("x"), QStringLiteral("NoTexts")).toList(), kOneEmptyText);
  EXPECT_EQ(EvaluateFormula(QStringLiteral("x"), QStringLiteral("NoNumbers")).toList(), kOneEmptyText);
}

TEST_F(EvaluateAgainstNote, WithoutACurrentDocumentTheErrorGoesToTheCaller) {
  // gDoc is reset before the tracker is created, so there is no current document. The error, 91,
  // is raised to the caller rather than turned into an Empty result.
  state().gDoc.reset();
  CapiTracker tracker;
  EXPECT_EQ(errorNumberOf([] { EvaluateFormula(QStringLiteral("x"), QStringLiteral("Subject")); }), 91);
  EXPECT_EQ(tracker.unreleased(), QString());
}

// Every way out gives back exactly what was obtained: the C API's start, the database, the note, the
// compiled formula, the computation, the result and their locks.
TEST_F(EvaluateAgainstNote, ReleasesEveryHandleOnEveryFailure) {
  // Each case either makes a function return a failing status on the given call or, when status is
  // 0, removes the function so the routine cannot find it. A failing status gives Empty, and a
  // missing function raises 453 in every case listed.
  const struct {
    const char* what;
    const char* function;
    STATUS status;    // 0: the function is missing instead
    int failingCall;  // the call of the function that fails
    const char* formula;
    int error;  // the run-time error the caller gets; 0 for an Empty result
  } cases[] = {
      {"database not opened", "NSFDbOpen", ERR_NOEXIST, 1, "Subject", 0},
      {"note not opened", "NSFNoteOpen", ERR_INVALID_NOTE, 1, "Subject", 0},
      {"formula not locked", "OSLockObject", ERR_MEMORY, 1, "Subject", 0},
      {"computation not started", "NSFComputeStart", ERR_MEMORY, 1, "Subject", 0},
      {"evaluation failed", "NSFComputeEvaluate", ERR_FORMULA_EVAL_FAILED, 1, "Subject", 0},
      {"result not locked", "OSLockObject", ERR_MEMORY, 2, "Subject", 0},
      {"no translation", "OSTranslate", 0, 1, "Subject", 453},
      {"no list reader", "ListGetNumEntries", 0, 1, "Subject : \"b\"", 453},
      {"no note opener", "NSFNoteOpen", 0, 1, "Subject", 453},
  };
  // The live memory handle count is taken once before all the cases, so after the loop it must
  // match for all of them together.
  const DWORD liveBefore = liveMemoryHandles();
  for (const auto& c : cases) {
    CapiTracker tracker;
    // OSLockObject fails on call 1 for the formula lock and on call 2 for the result lock,
    // following the order in which the routine locks them.
    tracker.failOrRemove(c.function, c.status, c.failingCall);
    // The result is preset to a text, so finding it invalid afterwards shows that EvaluateFormula
    // really returned Empty.
    QVariant result = QStringLiteral("not set");
    const int error =
        errorNumberOf([&] { result = EvaluateFormula(QStringLiteral("x"), QString::fromUtf8(c.formula)); });
    EXPECT_EQ(error, c.error) << c.what;
    if (!c.error) {
      EXPECT_FALSE(result.isValid()) << c.what;
    }
    // The failure was the one meant: the routine got as far as that call.
    if (c.status) {
      EXPECT_EQ(tracker.calls(c.function), c.failingCall) << c.what;
    }
    EXPECT_EQ(tracker.unreleased(), QString()) << c.what;
  }
  EXPECT_EQ(liveMemoryHandles(), liveBefore);
  EXPECT_EQ(capi::NotesTerm(), ERR_NOT_INITIALIZED);  // no start was left open
}

// A release that fails does not keep the others from running.
TEST_F(EvaluateAgainstNote, AFailingReleaseStillGivesBackTheRest) {
  CapiTracker tracker;
  // Without NSFComputeStop that release fails with error 453, yet every other handle is still
  // released. Only the computation stays held, and releaseLeftovers frees it so later tests start
  // clean.
  tracker.remove("NSFComputeStop");
  EXPECT_EQ(errorNumberOf([] { EvaluateFormula(QStringLiteral("x"), QStringLiteral("Subject")); }), 453);
  EXPECT_EQ(tracker.unreleased(), QStringLiteral("1 computation"));
  tracker.releaseLeftovers();
}

}  // namespace
