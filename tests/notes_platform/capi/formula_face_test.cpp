// The C face of the formula engine: compile-error places in bytes, result layouts, the flags of an
// evaluation, and the handles a caller passes wrongly.
#include <gtest/gtest.h>

#include <cstring>

#include "notes_platform/store/database.h"
#include "notes_platform/store/lmbcs.h"
#include "notes_platform/store/value_codec.h"
#include "test_formula_support.h"

namespace {

class FormulaFace : public FormulaCapiTest {};

TEST_F(FormulaFace, CompileErrorPlaceCountsBytesOfTheLmbcsText) {
  // "ж" takes two bytes in LMBCS, so the unknown function starts at byte 15: line 2, column 8.
  const QByteArray text = notes::store::toLmbcs(u"x := 1;\n\"ж\" + @Bogus(1)");
  STATUS error = 0;
  WORD line = 0, column = 0, offset = 0, length = 0;
  FORMULAHANDLE compiled = NULLHANDLE;
  // The error position is returned through the line, column, offset and length pointers; compiled
  // must stay empty.
  ASSERT_EQ(NSFFormulaCompile(nullptr, 0, text.constData(), static_cast<WORD>(text.size()), &compiled,
                              nullptr, &error, &line, &column, &offset, &length),
            ERR_FORMULA_COMPILE);
  EXPECT_EQ(error, ERR_FORMULA_UNKNOWN_FUNCTION);
  EXPECT_EQ(line, 2);
  EXPECT_EQ(column, 8);
  // "x := 1;\n" is 8 bytes and "\"ж\" + " is 7, so @Bogus starts at byte 15. Its 6 bytes are the
  // length.
  EXPECT_EQ(offset, 15);
  EXPECT_EQ(length, 6);
  EXPECT_EQ(compiled, NULLHANDLE);
  char message[256] = {};
  // The detailed code, not the returned ERR_FORMULA_COMPILE, maps to the message text.
  OSLoadString(nullptr, error, message, sizeof message);
  EXPECT_STREQ(message, "Unknown @function");
}

TEST_F(FormulaFace, ResultsComeBackAsListsOfTheirType) {
  const struct {
    const char* formula;
    QString expected;
  } cases[] = {
      {R"("a" : "" : "c")", QStringLiteral(R"("a" : "" : "c")")},
      {"1 : 2.5 : -3", QStringLiteral("1 : 2.5 : -3")},
      {R"("one")", QStringLiteral(R"("one")")},
      {"42", QStringLiteral("42")},
      {"@Date(2024; 3; 10)", QStringLiteral("[03/10/2024]")},
      {"[03/10/2024 14:05:00] : [01/01/2000 00:00:00]",
       QStringLiteral("[03/10/2024 02:05:00 PM] : [01/01/2000 12:00:00 AM]")},
      {"@Trim(\"\" : \" \")", QStringLiteral("{}")},
      {"@Error", QStringLiteral("ERROR")},
  };
  // Lists are joined with " : ", an empty list shows as {}, times use 12-hour form, and @Error
  // shows as ERROR.
  for (const auto& c : cases) {
    const Run result = run(QString::fromUtf8(c.formula));
    EXPECT_EQ(result.status, NOERROR) << c.formula;
    EXPECT_EQ(result.result, c.expected) << c.formula;
  }
}

TEST_F(FormulaFace, WithoutANoteFieldsAreEmptyAndTheUserIsTheInstallations) {
  const Run result = run(QStringLiteral("Form : @UserName"));
  // Without a note, Form reads as "". @UserName comes from the installation's notes.ini.
  EXPECT_EQ(result.result, QStringLiteral(R"("" : "CN=Jane Doe/O=Acme")"));
  // A formula with no SELECT counts as matching, and nothing was written.
  EXPECT_TRUE(result.matches);
  EXPECT_FALSE(result.modified);
}

TEST_F(FormulaFace, SelectSetsTheMatchFlagAndFieldChangesTheOpenNote) {
  EXPECT_TRUE(run(QStringLiteral(R"(SELECT Form = "Memo" & @Contains(Subject; "offer"))"), note).matches);
  EXPECT_FALSE(run(QStringLiteral(R"(SELECT Form = "Reply")"), note).matches);

  const Run changed = run(QStringLiteral(R"(FIELD Status := "Done"; SELECT @All)"), note);
  EXPECT_TRUE(changed.modified);
  EXPECT_TRUE(changed.matches);
  WORD type = 0;
  BLOCKID value{};
  DWORD length = 0;
  // The FIELD assignment is visible through NSFItemInfo as a text item on the open note.
  ASSERT_EQ(NSFItemInfo(note, "Status", 6, nullptr, &type, &value, &length), NOERROR);
  EXPECT_EQ(type, TYPE_TEXT);
  EXPECT_EQ(run(QStringLiteral("Status"), note).result, QStringLiteral(R"("Done")"));
}

TEST_F(FormulaFace, AnItemValueHandedOutLivesUntilTheNoteIsClosed) {
  ASSERT_TRUE(run(QStringLiteral(R"(FIELD Status := "First"; SELECT @All)"), note).modified);
  BLOCKID first{}, second{};
  WORD type = 0;
  DWORD firstLength = 0, secondLength = 0;
  ASSERT_EQ(NSFItemInfo(note, "Status", 6, nullptr, &type, &first, &firstLength), NOERROR);
  ASSERT_TRUE(run(QStringLiteral(R"(FIELD Status := "Second value"; SELECT @All)"), note).modified);
  ASSERT_EQ(NSFItemInfo(note, "Status", 6, nullptr, &type, &second, &secondLength), NOERROR);
  // The first value is still there, as it was: its block went nowhere.
  const auto* bytes = static_cast<const char*>(OSLockObject(first.pool));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(QByteArray(bytes + first.block, static_cast<int>(firstLength)),
            notes::store::encodeText(u"First"));
  OSUnlockObject(first.pool);
  bytes = static_cast<const char*>(OSLockObject(second.pool));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(QByteArray(bytes + second.block, static_cast<int>(secondLength)),
            notes::store::encodeText(u"Second value"));
  OSUnlockObject(second.pool);
}

TEST_F(FormulaFace, SearchingStoredTextsPaysForTheComparisons) {
  // Each place of 60,000 "a" almost matches a key of 30,000 "a" around one "b": the search ends in the
  // evaluation's limit instead of comparing for seconds per note.
  auto database = notes::store::Database::open(home.installation(), u"", u"sales/track.nsf");
  notes::store::Note stored;
  const QString half(15000, QLatin1Char('a'));
  stored.setItem(u"Big", notes::store::encodeText(QString(60000, QLatin1Char('a'))), ITEM_SUMMARY);
  stored.setItem(u"Key", notes::store::encodeText(half + QLatin1Char('b') + half), ITEM_SUMMARY);
  database->saveNote(stored);
  NOTEHANDLE big = NULLHANDLE;
  // The note is saved through the store and then opened by the C face's database handle db.
  ASSERT_EQ(NSFNoteOpen(db, stored.id(), 0, &big), NOERROR);
  EXPECT_EQ(run(QStringLiteral("@Contains(Big; Key)"), big).result, QStringLiteral("ERROR"));
  EXPECT_EQ(run(QStringLiteral("@ReplaceSubstring(Big; Key; \"\")"), big).result, QStringLiteral("ERROR"));
  // A 100-character prefix of Key is all 'a' and is found at once, so the limit is not reached.
  EXPECT_EQ(run(QStringLiteral("@Contains(Big; @Left(Key; 100))"), big).result, QStringLiteral("1"));
  NSFNoteClose(big);
}

TEST_F(FormulaFace, WrongHandlesAndDamagedFormulasAreRefused) {
  // Every block the test allocates must be freed by the end.
  const DWORD before = NNotesLiveMemoryHandles();
  HCOMPUTE compute = NULLHANDLE;
  DHANDLE result = NULLHANDLE;
  // 0xDEAD was never issued as a compute handle.
  EXPECT_EQ(NSFComputeEvaluate(0xDEAD, NULLHANDLE, &result, nullptr, nullptr, nullptr, nullptr),
            ERR_FORMULA_INVALID_COMPUTE);
  EXPECT_EQ(NSFComputeStop(0xDEAD), ERR_FORMULA_INVALID_COMPUTE);
  // Null text with a non-zero length is refused before anything is allocated.
  EXPECT_EQ(NSFFormulaCompile(nullptr, 0, nullptr, 5, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr),
            ERR_BAD_PARAM);

  // A compiled formula whose header claims more text than its block holds.
  const char junk[] = "BFRM\x01\xff\xff\x00\x00";
  FORMULAHANDLE compiled = NULLHANDLE;
  const QByteArray good("1 + 1");
  ASSERT_EQ(NSFFormulaCompile(nullptr, 0, good.constData(), 5, &compiled, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr),
            NOERROR);
  void* block = OSLockObject(compiled);
  // The valid compiled header is overwritten in place while the block is locked.
  std::memcpy(block, junk, 9);  // a length far past the block's end
  EXPECT_EQ(NSFComputeStart(0, block, &compute), ERR_FORMULA_NOT_COMPILED);
  // A refused start leaves compute at NULLHANDLE.
  EXPECT_EQ(compute, NULLHANDLE);
  OSUnlockObject(compiled);
  OSMemFree(compiled);

  // A good formula against a note handle that is not one.
  ASSERT_EQ(NSFFormulaCompile(nullptr, 0, good.constData(), 5, &compiled, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr),
            NOERROR);
  ASSERT_EQ(NSFComputeStart(0, OSLockObject(compiled), &compute), NOERROR);
  // db is a database handle, not a note handle, so evaluation refuses it and leaves result empty.
  EXPECT_EQ(NSFComputeEvaluate(compute, db, &result, nullptr, nullptr, nullptr, nullptr), ERR_INVALID_HANDLE);
  EXPECT_EQ(result, NULLHANDLE);
  EXPECT_EQ(NSFComputeStop(compute), NOERROR);
  // A second stop on the same handle is refused; the first one ended it.
  EXPECT_EQ(NSFComputeStop(compute), ERR_FORMULA_INVALID_COMPUTE);
  OSUnlockObject(compiled);
  OSMemFree(compiled);
  EXPECT_EQ(NNotesLiveMemoryHandles(), before);
}

}  // namespace
