// Formulas over the store's notes: items in canonical form read as formula values and are written
// back when the caller allows changes.
#include <gtest/gtest.h>

#include "notes_platform/formula/formula.h"
#include "notes_platform/formula/store_note_context.h"
#include "notes_platform/store/database.h"
#include "notes_platform/store/value_codec.h"
#include "test_note.h"
#include "tests/notes_platform/store/store_test_support.h"

namespace formula_test {
namespace {

using notes::store::Database;
using notes::store::Note;

class StoreNote : public ::testing::Test {
 protected:
  void SetUp() override {
    Database::create(home.installation(), u"", u"mail/jo.nsf", DBCLASS_NOTEFILE, false);
    database = Database::open(home.installation(), u"", u"mail/jo.nsf");
    notes::store::DatabaseInfo info = database->info();
    info.title = QStringLiteral("Jo's Mail");
    database->setInfo(info);

    Note note;
    note.setItem(u"Form", notes::store::encodeText(u"Memo"), ITEM_SUMMARY);
    note.setItem(u"SendTo", notes::store::encodeTexts({QStringLiteral("Ann"), QStringLiteral("Bob")}),
                 ITEM_SUMMARY);
    note.setItem(u"Sizes", notes::store::encodeNumbers({1.5, 2.5}), ITEM_SUMMARY);
    note.setItem(u"Due",
                 notes::store::encodeTime(formula::timeDateFromDateTime(*formula::dateOnly(2024, 5, 17))),
                 ITEM_SUMMARY);
    note.setItem(u"Body", notes::store::encodeRaw(TYPE_COMPOSITE, QByteArray(8, '\0')), 0);
    database->saveNote(note);
    noteId = note.id();
  }

  QString evaluate(const QString& text, Note& note, bool allowChanges, formula::Outcome* outcome = nullptr) {
    formula::StoreNoteContext context(&note, database.get());
    if (allowChanges) context.allowChanges(&note);
    const auto compiled = formula::Formula::compile(text);
    if (!compiled) return QStringLiteral("COMPILE");
    formula::Outcome result = compiled->evaluate(context);
    if (outcome) *outcome = result;
    return render(result.value);
  }

  TestInstallation home;
  std::shared_ptr<Database> database;
  NOTEID noteId = 0;
};

TEST_F(StoreNote, ReadsItemsAndNoteData) {
  Note note = database->openNote(noteId);
  const struct {
    const char* formula;
    QString expected;
  } cases[] = {
      {"Form", QStringLiteral(R"("Memo")")},
      {"SendTo", QStringLiteral(R"("Ann" : "Bob")")},
      {"Sizes * 2", QStringLiteral("3 : 5")},
      {"Due", QStringLiteral("[05/17/2024]")},
      {"@IsText(Body) & Body = \"\"", QStringLiteral("1")},
      {"@IsAvailable(Body) : @IsAvailable(Missing)", QStringLiteral("1 : 0")},
      {"@DbTitle", QStringLiteral(R"("Jo's Mail")")},
      {"@DbName", QStringLiteral(R"("" : "mail/jo.nsf")")},
      {"@UserName", QStringLiteral(R"("CN=Jane Doe/O=Acme")")},
      {"@NoteID", QStringLiteral(R"("NT%1")").arg(noteId, 8, 16, QLatin1Char('0')).toUpper()},
      {"@DocumentUniqueID = @UpperCase(@DocumentUniqueID) & @Length(@DocumentUniqueID)", QStringLiteral("1")},
      {"@Created <= @Modified & @Year(@Created) > 2000", QStringLiteral("1")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(evaluate(QString::fromUtf8(c.formula), note, false), c.expected) << c.formula;
}

TEST_F(StoreNote, WritesBackOnlyWhenAllowedAndTheStoreKeepsTheValues) {
  const QString text = QStringLiteral(
      R"(FIELD Status := "Sent"; FIELD Count := 1:2; FIELD When := [03/10/2024 14:00]; @SetField("Form"; "Reply"))");
  Note readOnly = database->openNote(noteId);
  formula::Outcome outcome;
  evaluate(text, readOnly, false, &outcome);
  EXPECT_FALSE(outcome.modified);
  EXPECT_FALSE(readOnly.hasItem(u"Status"));

  Note note = database->openNote(noteId);
  evaluate(text, note, true, &outcome);
  EXPECT_TRUE(outcome.modified);
  database->saveNote(note);

  Note stored = database->openNote(noteId);
  EXPECT_EQ(evaluate(QStringLiteral("Status : @Text(Count) : @Text(When) : Form"), stored, false),
            QStringLiteral(R"("Sent" : "1" : "2" : "03/10/2024 02:00:00 PM" : "Reply")"));
  EXPECT_EQ(stored.item(u"Form")->flags & ITEM_SUMMARY, ITEM_SUMMARY);
}

TEST_F(StoreNote, AValueTheStoreCannotHoldIsAnErrorValue) {
  Note note = database->openNote(noteId);
  // A text list entry of more than 65,535 bytes does not fit an item.
  EXPECT_EQ(
      evaluate(
          QStringLiteral(
              R"(x := "0123456789abcdef"; @For(i := 0; i < 13; i := i + 1; x := x + x); FIELD Big := x : "y")"),
          note, true),
      QStringLiteral("ERROR: The value cannot be stored in the field Big"));
  EXPECT_FALSE(note.hasItem(u"Big"));
}

TEST(StoreNoteWithoutNote, SeesEmptyFieldsAndTheGivenUser) {
  formula::StoreNoteContext context(nullptr, nullptr, QStringLiteral("CN=Jo/O=Acme"));
  const auto compiled = formula::Formula::compile(u"FIELD x := 1; Form : @UserName : @NoteID");
  ASSERT_TRUE(compiled);
  const formula::Outcome outcome = compiled->evaluate(context);
  EXPECT_EQ(render(outcome.value), QStringLiteral(R"("" : "CN=Jo/O=Acme" : "NT00000000")"));
  EXPECT_FALSE(outcome.modified);
}

// One runner over note after note (a selection over a database) gives each note what a fresh
// evaluation gives it: nothing of one note's variables, @Return or SELECT reaches the next.
TEST_F(StoreNote, ARunnerEvaluatesEachNoteAfresh) {
  Note memo = database->openNote(noteId);
  Note task;
  task.setItem(u"Form", notes::store::encodeText(u"Task"), ITEM_SUMMARY);
  const char* formulas[] = {
      R"(@If(Form = "Memo"; seen := "memo"; ""); seen)",
      R"(@If(Form = "Memo"; @Return("early"); ""); "late")",
      R"(@If(Form = "Memo"; @SetField("Marked"; 1); ""); SELECT Form = "Task" | Marked = 1)",
      R"(Form = "Task")",
  };
  for (const char* text : formulas) {
    SCOPED_TRACE(text);
    const auto compiled = formula::Formula::compile(QString::fromUtf8(text));
    ASSERT_TRUE(compiled);
    formula::StoreNoteContext shared(nullptr, database.get());
    formula::FormulaRunner runner(*compiled, shared);
    for (const Note* note : {&memo, &task, &memo, &task}) {
      formula::StoreNoteContext fresh(note, database.get());
      const formula::Outcome expected = compiled->evaluate(fresh);
      shared.setNote(note);
      const formula::Outcome outcome = runner.run();
      EXPECT_EQ(render(outcome.value), render(expected.value));
      EXPECT_EQ(outcome.selected, expected.selected);
    }
  }
}

}  // namespace
}  // namespace formula_test
