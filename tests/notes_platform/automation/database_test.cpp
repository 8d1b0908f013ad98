#include <gtest/gtest.h>

#include <QDateTime>
#include <QThread>

#include "automation_test_support.h"
#include "notes_platform/automation/design_kinds.h"
#include "notes_platform/automation/form_format.h"
#include "notes_platform/automation/view_format.h"

using namespace automation_test;

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = home.createDatabase("apps/tasks.nsf", "Tasks");
    first = addDocument(*store, {{"Form", "Task"}, {"Subject", "Write report"}, {"Priority", 1}});
    second = addDocument(*store, {{"Form", "Task"}, {"Subject", "Read mail"}, {"Priority", 3}});
    third = addDocument(*store, {{"Form", "Memo"}, {"Subject", "Minutes"}});
    profile = addDocument(*store, {{"$Name", profileNoteName("Settings")}, {"Colour", "blue"}});
    icon = addDocument(*store, {{"$Flags", "J"}}, NOTE_CLASS_ICON);
    db = backEndSession()->GetDatabase("", "apps/tasks.nsf");
  }

  static QList<NOTEID> ids(const std::shared_ptr<NotesDocumentCollection>& collection) {
    QList<NOTEID> out;
    for (auto doc = collection->GetFirstDocument(); doc; doc = collection->GetNextDocument(doc))
      out << doc->NoteID().toUInt(nullptr, 16);
    return out;
  }

  Installation home;
  std::shared_ptr<notes::store::Database> store;
  NOTEID first = 0, second = 0, third = 0, profile = 0, icon = 0;
  std::shared_ptr<NotesDatabase> db;
};

TEST_F(DatabaseTest, DocumentsByNoteIdAndUniversalId) {
  auto doc = db->GetDocumentByID(hexId(second));
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->GetItemValue("Subject"), QVariantList{"Read mail"});
  EXPECT_EQ(db->GetDocumentByID("0000" + hexId(second).rightJustified(4, '0'))->NoteID(), hexId(second));
  EXPECT_EQ(db->GetDocumentByID("FFFF0010")->NoteID(), hexId(icon));

  EXPECT_EQ(db->GetDocumentByID(""), nullptr);
  EXPECT_EQ(db->GetDocumentByID("7FFFFFF0"), nullptr);  // no such note
  EXPECT_EQ(NOTES_ERROR(db->GetDocumentByID("000000-1")), error::InvalidNoteId);

  const QString unid = doc->UniversalID();
  EXPECT_EQ(unid.size(), 32);
  EXPECT_EQ(db->GetDocumentByUNID(unid.toLower())->NoteID(), hexId(second));
  EXPECT_EQ(NOTES_ERROR(db->GetDocumentByUNID("1234")), error::InvalidUniversalId);
  EXPECT_EQ(NOTES_ERROR_TEXT(db->GetDocumentByUNID(QString(32, 'A'))), "Invalid universal ID");

  // A deleted document is found no more.
  db->GetDocumentByID(hexId(first))->Remove(true);
  EXPECT_EQ(db->GetDocumentByID(hexId(first)), nullptr);
}

TEST_F(DatabaseTest, SearchEvaluatesTheFormulaOnEveryDocumentButTheProfiles) {
  EXPECT_EQ(ids(db->Search(R"(SELECT Form = "Task")", {}, 0)), (QList<NOTEID>{first, second}));
  EXPECT_EQ(ids(db->Search("Priority > 2", {}, 0)), QList<NOTEID>{second});
  EXPECT_EQ(ids(db->Search("SELECT @All", {}, 0)), (QList<NOTEID>{first, second, third}));
  EXPECT_EQ(db->Search("SELECT @All", {}, 2)->Count(), 2);
  EXPECT_EQ(db->Search(R"(SELECT Colour = "blue")", {}, 0)->Count(), 0);
  // Formulas that read "$Name" (which the profile index gives), items whose names are computed (every
  // item is read), or more of the note than its items.
  const QString secondUnid = db->GetDocumentByID(hexId(second))->UniversalID();
  const struct {
    QString formula;
    QList<NOTEID> selected;
  } cases[] = {
      {R"(SELECT $Name = "")", {first, second, third}},
      {R"(SELECT @GetField("Sub" + "ject") = "Minutes")", {third}},
      {R"(SELECT @IsAvailable(Priority) & Priority < 2)", {first}},
      {"SELECT @Text(@DocumentUniqueID) = \"" + secondUnid + "\"", {second}},
      // Several names, one missing from a document, one written in other letters, one read both as a
      // field and through @GetField: each finds its own item in every document.
      {R"(SELECT subject = "Minutes" | Priority = 3)", {second, third}},
      {R"(SELECT @GetField("Subject") = Subject & FORM = "Memo")", {third}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ids(db->Search(c.formula, {}, 0)), c.selected) << c.formula.toStdString();

  QThread::msleep(30);
  const QDateTime cutoff = QDateTime::currentDateTimeUtc();
  QThread::msleep(30);
  auto doc = db->GetDocumentByID(hexId(third));
  doc->ReplaceItemValue("Subject", "Minutes, revised");
  doc->Save(true, false);
  EXPECT_EQ(ids(db->Search("SELECT @All", cutoff, 0)), QList<NOTEID>{third});

  EXPECT_EQ(NOTES_ERROR(db->Search("SELECT @NoSuchFunction(1)", {}, 0)), error::FormulaError);
}

// A selection that runs into the evaluation's limit (its work, or a loop's most rounds as its result)
// stops with the platform's text instead of selecting nothing from every document in turn; a loop's
// error that the formula catches is no runaway.
TEST_F(DatabaseTest, ASelectionThatRunsIntoItsLimitStopsWithItsText) {
  for (const char* formula :
       {"SELECT @DoWhile(x := 1; @True)",
        "SELECT @For(i := 1; i < 60000; i := i + 1; @For(j := 1; j < 60000; j := j + 1; x := 1))"}) {
    EXPECT_EQ(NOTES_ERROR_TEXT(db->Search(formula, {}, 0)),
              "Notes error: Formula evaluation exceeded its limit")
        << formula;
  }
  EXPECT_EQ(ids(db->Search("SELECT @IfError(@DoWhile(x := 1; @True); 1)", {}, 0)),
            (QList<NOTEID>{first, second, third}));
}

// A field compared with or searched for a constant text gives what reading the field gives, however the
// document holds it: plain ASCII in another case, other letters, a tab, a list, a number, nothing; or
// when a variable or an assignment stands in for it.
TEST_F(DatabaseTest, SearchComparesFieldsWithConstantsAsReadingThemDoes) {
  const NOTEID umlaut = addDocument(*store, {{"Form", "Übung"}, {"Subject", "tab\there"}});
  const NOTEID list = addDocument(*store, {{"Form", QStringList{"Memo", "Task"}}});
  const QList<NOTEID> all{first, second, third, umlaut, list};
  const struct {
    QString formula;
    QList<NOTEID> selected;
  } cases[] = {
      {R"(SELECT form = "TASK")", {first, second, list}},
      {R"(SELECT Form < "N")", {third, list}},
      {R"(SELECT Form != "Memo")", {first, second, umlaut, list}},
      {R"(SELECT Form = "übung")", {umlaut}},
      {R"(SELECT Subject >= "Read mail")", {first, second, umlaut}},
      {R"(SELECT Subject = "tab" + @Char(9) + "here")", {umlaut}},
      {R"(SELECT Priority = "3")", {}},
      {R"(SELECT Colour = "")", all},
      {R"(Form := "Memo"; SELECT Form = "Memo")", all},
      {R"(FIELD Form := "Memo"; SELECT Form = "Memo")", all},
      // A field searched for a constant, likewise.
      {R"(SELECT @Contains(Subject; "re"))", {first, umlaut}},
      {R"(SELECT @Contains(Form; "as" : "em"))", {first, second, third, list}},
      {R"(SELECT @Contains(Form; ""))", all},
      {R"(SELECT @Contains(Priority; "3"))", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ids(db->Search(c.formula, {}, 0)), c.selected) << c.formula.toStdString();
  // A long field is searched as a long text is.
  const NOTEID longSubject = addDocument(*store, {{"Subject", QString(5000, 'a') + "offer"}});
  EXPECT_EQ(ids(db->Search(R"(SELECT @Contains(Subject; "aoffer"))", {}, 0)), QList<NOTEID>{longSubject});
}

// A document whose Readers item does not name the user is never selected, whether the formula reads that
// item or not.
TEST_F(DatabaseTest, SearchLeavesOutDocumentsTheUserMayNotRead) {
  auto doc = db->GetDocumentByID(hexId(second));
  doc->ReplaceItemValue("Readers", QStringList{"CN=Boss/O=Acme"})->setIsReaders(true);
  doc->Save(true, false);
  const struct {
    QString formula;
    QList<NOTEID> selected;
  } cases[] = {
      {"SELECT @All", {first, third}},
      {R"(SELECT Form = "Task")", {first}},
      {"SELECT @IsAvailable(Readers)", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ids(db->Search(c.formula, {}, 0)), c.selected) << c.formula.toStdString();
}

TEST_F(DatabaseTest, CollectionsOfDocumentsAndProfiles) {
  auto unprocessed = db->UnprocessedDocuments();
  EXPECT_EQ(ids(unprocessed), (QList<NOTEID>{first, second, third}));
  EXPECT_EQ(unprocessed->GetNthDocument(2)->NoteID(), hexId(second));
  EXPECT_EQ(unprocessed->GetNthDocument(4), nullptr);

  auto profiles = db->GetProfileDocCollection();
  ASSERT_EQ(profiles->Count(), 1);
  EXPECT_EQ(profiles->GetFirstDocument()->GetItemValue("Colour"), QVariantList{"blue"});
  EXPECT_EQ(db->GetProfileDocCollection("settings")->Count(), 1);
  EXPECT_EQ(db->GetProfileDocCollection("other")->Count(), 0);

  auto tasks = db->Search(R"(SELECT Form = "Task")", {}, 0);
  tasks->RemoveAll(true);
  EXPECT_EQ(tasks->Count(), 0);
  EXPECT_EQ(ids(db->UnprocessedDocuments()), QList<NOTEID>{third});
}

TEST_F(DatabaseTest, DesignElementsByNameAndAlias) {
  ViewDesign byPriority;
  byPriority.title = "By Priority|prio";
  byPriority.selectionFormula = R"(SELECT Form = "Task")";
  byPriority.columns = {{"Priority", "Priority", {}, true}};
  saveNote(*store, *byPriority.toNote());
  ViewDesign folder;
  folder.title = "Saved";
  folder.folder = true;
  saveNote(*store, *folder.toNote());
  saveNote(*store, FormDesign{"Task", {{"Subject", 1280}, {"Priority", 768}}}.toNote());

  EXPECT_EQ(db->GetView("PRIO")->Name(), "By Priority");
  EXPECT_EQ(db->GetView("By Priority")->SelectionFormula(), R"(SELECT Form = "Task")");
  EXPECT_EQ(db->GetView("No such view"), nullptr);
  QStringList names;
  for (const auto& view : db->Views()) names << view->Name();
  EXPECT_EQ(names, QStringList({"By Priority", "Saved"}));

  auto form = db->GetForm("task");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->Fields(), QStringList({"Subject", "Priority"}));
  EXPECT_EQ(form->GetFieldType("priority"), 768);
  EXPECT_EQ(NOTES_ERROR(form->GetFieldType("Body")), error::InvalidArgument);
  EXPECT_EQ(db->GetForm("By Priority"), nullptr);
}

TEST_F(DatabaseTest, ClosedDatabaseKeepsItsDocumentsUsable) {
  auto doc = db->GetDocumentByID(hexId(first));
  db->Close();
  EXPECT_FALSE(db->IsOpen());
  EXPECT_EQ(NOTES_ERROR(db->GetDocumentByID(hexId(first))), error::DatabaseNotOpen);
  doc->ReplaceItemValue("Subject", "Still here");
  EXPECT_TRUE(doc->Save(true, false));
  EXPECT_EQ(notes::store::decodeTexts(store->openNote(first).item(u"Subject")->value)->first(), "Still here");
}
