/*
 * Shared machinery for the formula tests. SetUp builds sales/track.nsf with one memo and opens it
 * through the C face as db and note. run turns a formula into LMBCS, compiles it, evaluates it
 * against a note handle and returns the status, match and modified flags with the result as text.
 * check compares that text with each case, treating "COMPILE" as an expected compile failure.
 * renderResult reads the raw result buffer, turning lists into "a" : "b" text, times into
 * bracketed dates and any error into "ERROR".
 */
#include "test_formula_support.h"

#include <QtEndian>

#include "notes_platform/formula/number_text.h"
#include "notes_platform/formula/store_note_context.h"
#include "notes_platform/store/database.h"
#include "notes_platform/store/lmbcs.h"
#include "notes_platform/store/value_codec.h"

void FormulaCapiTest::SetUp() {
  StoreCapiTest::SetUp();
  using notes::store::Database;
  // The memo's items are what many table cases read: three names, three amounts, a local due time,
  // an empty Blank field and _Parent.
  Database::create(home.installation(), u"", u"sales/track.nsf", DBCLASS_NOTEFILE, false);
  auto database = Database::open(home.installation(), u"", u"sales/track.nsf");
  notes::store::DatabaseInfo info = database->info();
  info.title = QStringLiteral("Sales Tracking");
  database->setInfo(info);
  notes::store::Note document;
  document.setItem(u"Form", notes::store::encodeText(u"Memo"), ITEM_SUMMARY);
  document.setItem(u"Subject", notes::store::encodeText(u"Special offer for you"), ITEM_SUMMARY);
  document.setItem(u"Names", notes::store::encodeTexts({"Tom", "Dick", "Harry"}), ITEM_SUMMARY);
  document.setItem(u"Amounts", notes::store::encodeNumbers({10, 20, 30}), ITEM_SUMMARY);
  document.setItem(
      u"Due",
      notes::store::encodeTime(formula::timeDateFromDateTime(*formula::fromLocal(2024, 1, 15, 10, 30, 0))),
      ITEM_SUMMARY);
  document.setItem(u"Blank", notes::store::encodeText(u""), ITEM_SUMMARY);
  document.setItem(u"_Parent", notes::store::encodeText(u"H_10_NOTES_JAVA"), ITEM_SUMMARY);
  database->saveNote(document);
  // These handles belong to the fixture and stay open until TearDown closes them.
  ASSERT_EQ(NSFDbOpen("sales/track.nsf", &db), NOERROR);
  ASSERT_EQ(NSFNoteOpen(db, document.id(), 0, &note), NOERROR);
}

// Closes the note before its database, and only what SetUp opened, so a SetUp that failed part way
// still tears down.
void FormulaCapiTest::TearDown() {
  if (note) NSFNoteClose(note);
  if (db) NSFDbClose(db);
  StoreCapiTest::TearDown();
}

// Each step runs only if the previous one returned NOERROR, and out.status holds the first
// failure. out.result stays empty unless evaluation succeeded, so callers must look at the status
// first.
FormulaCapiTest::Run FormulaCapiTest::run(const QString& formula, NOTEHANDLE against) {
  Run out;
  const QByteArray text = notes::store::toLmbcs(formula);
  FORMULAHANDLE compiled = NULLHANDLE;
  WORD compiledLength = 0;
  STATUS error = 0;
  WORD line = 0, column = 0, offset = 0, length = 0;
  out.status = NSFFormulaCompile(nullptr, 0, text.constData(), static_cast<WORD>(text.size()), &compiled,
                                 &compiledLength, &error, &line, &column, &offset, &length);
  if (out.status != NOERROR) return out;
  HCOMPUTE compute = NULLHANDLE;
  // The compiled formula stays locked while the computation uses it. It is unlocked and freed only
  // after NSFComputeStop.
  out.status = NSFComputeStart(0, OSLockObject(compiled), &compute);
  if (out.status == NOERROR) {
    DHANDLE result = NULLHANDLE;
    WORD resultLength = 0;
    BOOL deleted = FALSE;
    out.status =
        NSFComputeEvaluate(compute, against, &result, &resultLength, &out.matches, &deleted, &out.modified);
    if (out.status == NOERROR) {
      // The result buffer is rendered while locked, then unlocked and freed, so out.result owns
      // its own copy.
      out.result = renderResult(OSLockObject(result), resultLength);
      OSUnlockObject(result);
      OSMemFree(result);
    }
    NSFComputeStop(compute);
  }
  OSUnlockObject(compiled);
  OSMemFree(compiled);
  return out;
}

void FormulaCapiTest::check(const std::vector<FormulaCase>& cases, NOTEHANDLE against) {
  for (const FormulaCase& c : cases) {
    const Run result = run(c.formula, against);
    // For an expected compile failure only the status is compared, since run returns before any
    // result exists.
    if (c.expected == QLatin1String("COMPILE")) {
      EXPECT_EQ(result.status, ERR_FORMULA_COMPILE) << c.formula.toStdString();
      continue;
    }
    EXPECT_EQ(result.status, NOERROR) << c.formula.toStdString();
    EXPECT_EQ(result.result, c.expected) << c.formula.toStdString();
  }
}

// The first two bytes are the little-endian type word, and each branch reads the rest by that
// type. A single number arrives as a one-entry number range, so 7 renders as "7" and three numbers
// as "50 : 12 : 7".
QString renderResult(const void* value, WORD length) {
  const auto* bytes = static_cast<const unsigned char*>(value);
  if (length < 2) return QStringLiteral("<short>");
  const WORD type = qFromLittleEndian<quint16>(bytes);
  QStringList parts;
  switch (type) {
    case TYPE_TEXT_LIST: {
      const WORD count = ListGetNumEntries(value, TRUE);
      // An empty text list renders as "{}", so it can be told apart from a list holding one empty
      // text, which renders as "".
      if (count == 0) return QStringLiteral("{}");
      for (WORD i = 0; i < count; ++i) {
        char* text = nullptr;
        WORD textLength = 0;
        if (ListGetText(value, TRUE, i, &text, &textLength) != NOERROR) return QStringLiteral("<damaged>");
        parts.append(QLatin1Char('"') + notes::store::fromLmbcs(QByteArrayView(text, textLength)) +
                     QLatin1Char('"'));
      }
      break;
    }
    case TYPE_NUMBER_RANGE: {
      // The count is at bytes 2–3; values start at byte 6, eight bytes each. For two numbers, the
      // doubles sit at offsets 6 and 14.
      const WORD count = qFromLittleEndian<quint16>(bytes + 2);
      for (WORD i = 0; i < count; ++i) {
        parts.append(formula::numberToText(qFromLittleEndian<double>(bytes + 6 + 8 * i)));
      }
      break;
    }
    case TYPE_TIME_RANGE: {
      const WORD count = qFromLittleEndian<quint16>(bytes + 2);
      for (WORD i = 0; i < count; ++i) {
        TIMEDATE time;
        // Each TIMEDATE is two 32-bit words, at 6+8i and 10+8i.
        time.Innards[0] = qFromLittleEndian<quint32>(bytes + 6 + 8 * i);
        time.Innards[1] = qFromLittleEndian<quint32>(bytes + 10 + 8 * i);
        parts.append(QLatin1Char('[') + formula::formatDateTime(formula::dateTimeFromTimeDate(time)) +
                     QLatin1Char(']'));
      }
      break;
    }
    case TYPE_ERROR:
      return QStringLiteral("ERROR");
    default:
      // Any other type is shown with its number so that an unexpected result type fails visibly.
      return QStringLiteral("<type %1>").arg(type);
  }
  return parts.join(QStringLiteral(" : "));
}
