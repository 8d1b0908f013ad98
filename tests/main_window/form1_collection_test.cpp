/*
 * Tests of the main window's collection commands against a mail database made by the sample
 * builder. The commands covered are listing profile documents, opening an id-list entry into the
 * field list, collecting notes by a selection formula, reporting field values and a form's fields
 * by type, deleting marked documents, removing list lines, and the batch buttons that add, delete
 * or replace an item in every listed document. Each test builds its notes, points the window at
 * the database with useDatabase or showInClient, and fills the id list with lines that end in an
 * eight-character note id. It then calls one handler directly and checks the lists, the counter,
 * the shared state and the recorded message boxes. A failure shows up as a recorded box whose
 * prompt ends by naming the handler.
 */
#include <gtest/gtest.h>

#include "form1_fixture.h"
#include "notes_access/shared_state.h"
#include "notes_platform/automation/form_format.h"
#include "notes_platform/automation/view_format.h"

namespace {

using namespace notes::sample;
using Globals::state;

class Form1Collection : public Form1Test {
 protected:
  // The base SetUp runs first, so the builder exists when the mail database is created.
  void SetUp() override {
    Form1Test::SetUp();
    mail_ = builder().createDatabase({}, "mail.nsf", "Mail");
  }
  DatabaseRef mail_;
};

TEST_F(Form1Collection, ProfileListingFillsTheSortedListAndNamesTheDatabase) {
  const NoteRef zeta = builder().addProfileDocument(mail_, "Zeta", {items::text("K", "1")});
  const NoteRef alpha = builder().addProfileDocument(mail_, "alpha", {});
  builder().addDocument(mail_, {items::text("Subject", "not a profile")});
  showInClient(mail_);

  form_->cmdGetProfiels_Click();

  // Sorted as text: the length in the name counts first.
  EXPECT_EQ(lines(idList()), (QStringList{"$profile_004zeta_  # " + id8(zeta.noteId),
                                          "$profile_005alpha_  # " + id8(alpha.noteId)}));
  // The counter reads 2 because the ordinary document is not a profile and is not listed.
  EXPECT_EQ(counter(), "2");
  EXPECT_EQ(form_->windowTitle(), "PROFILE documents in: !!mail.nsf");
  EXPECT_EQ(state().gDocSource, "PROFILE");
  // Listing profiles leaves no current document in the shared state.
  EXPECT_FALSE(state().gDoc);
  EXPECT_TRUE(control<QLabel>("lastModified")->text().startsWith("Database size: "));
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(Form1Collection, ProfileListingWithoutAClientDatabaseSaysSoAndKeepsTheList) {
  // Client state with no database means nothing is open, so the command only reports this in a
  // box.
  builder().setClientState(true);
  setLines({"kept"});
  form_->cmdGetProfiels_Click();
  EXPECT_EQ(prompts(), QStringList{"Cann't open DB try again"});
  EXPECT_EQ(lines(idList()), QStringList{"kept"});
  // The source stays at whatever it was before the failed listing.
  EXPECT_NE(state().gDocSource, "PROFILE");
}

TEST_F(Form1Collection, OpeningAnEntryListsItsItemsPaddedAndSelectsBody) {
  const NoteRef memo = builder().addDocument(
      mail_, {items::text("Subject", "Hello"), items::richText("Body", items::plainText("text")),
              items::number("Size", 3)});
  useDatabase(mail_);
  // Each line carries a label and then, after "  # ", the note id that is opened.
  setLines({"Hello world  # " + id8(memo.noteId)});
  idList()->setCurrentRow(0);
  // The search text and the case box are set beforehand, so the test can see that opening the
  // entry overwrites both.
  control<QLineEdit>("txtSearch")->setText("old");
  control<QCheckBox>("chkCase")->setCheckState(Qt::Checked);

  form_->idList_DblClick();

  // Names are padded so that every value starts in column nine: "Subject:" takes eight characters
  // plus one blank, and "Body:" gets four blanks. The lines are sorted by item name.
  EXPECT_EQ(lines(fldList()), (QStringList{"Body:    text", "Size:    3", "Subject: Hello"}));
  ASSERT_TRUE(fldList()->currentItem());
  EXPECT_EQ(fldList()->currentItem()->text(), "Body:    text");
  // The search box now holds the Subject value, "Hello", and the case box is cleared.
  EXPECT_EQ(control<QLineEdit>("txtSearch")->text(), "Hello");
  EXPECT_EQ(control<QCheckBox>("chkCase")->checkState(), Qt::Unchecked);
  EXPECT_EQ(content()->text(), "text");  // the field viewer shows the Body item
  EXPECT_EQ(control<QLineEdit>("NotesUID")->text(), memo.unid);
  ASSERT_TRUE(state().gDoc);
  // The shared current document is the opened note, whose NoteID is compared in hex.
  EXPECT_EQ(state().gDoc->NoteID(), hex(memo.noteId));
  // The mouse pointer is back to the default after the open.
  EXPECT_EQ(screen_.mousePointer(), runtime::vbDefault);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(Form1Collection, AnIdThatIsNotEightCharactersOpensNothingAndListsTheEarlierDocument) {
  const NoteRef earlier = builder().addDocument(mail_, {items::text("Subject", "earlier")});
  useDatabase(mail_);
  // The earlier note is made current first, so that a failed open can be seen to fall back to it.
  makeCurrent(earlier);
  control<QLineEdit>("txtSearch")->setText("kept");
  // The text taken as the id from this line is not eight characters long, so no document is
  // fetched and the earlier current document is listed instead.
  setLines({"a # b # " + id8(earlier.noteId)});
  idList()->setCurrentRow(0);

  form_->cmdidList_Click();

  EXPECT_EQ(lines(fldList()), QStringList{"Subject: earlier"});
  EXPECT_EQ(control<QLineEdit>("txtSearch")->text(), "kept");  // no Body line
  EXPECT_EQ(state().gDoc->NoteID(), hex(earlier.noteId));

  idList()->clear();
  fldList()->addItem("stale");
  // With an empty id list, the field list is still cleared of its stale line.
  form_->cmdidList_Click();
  EXPECT_EQ(fldList()->count(), 0);
}

TEST_F(Form1Collection, AViewEntryShowsItsSelectionFormulaWhileViewsAreListed) {
  const NoteRef view = builder().addView(mail_, {"Inbox|in", "SELECT Form = \"Memo\"", {}});
  useDatabase(mail_);
  auto* designs = control<QListWidget>("lstDesigns");
  // With SELECTVIEWS chosen in the design list, the opened entry is treated as a view and its
  // selection formula is put into the content box.
  designs->setCurrentItem(designs->findItems("SELECTVIEWS", Qt::MatchExactly).first());
  setLines({"Inbox|in  # " + id8(view.noteId)});
  idList()->setCurrentRow(0);

  form_->cmdidList_Click();

  EXPECT_TRUE(lines(fldList()).contains("$FORMULA:    SELECT Form = \"Memo\""))
      << lines(fldList()).join("\n").toStdString();
  EXPECT_EQ(content()->text(), "SELECT Form = \"Memo\"");
  // The field name box is set to $FORMULA, so the content box and the size label refer to that
  // item.
  EXPECT_EQ(control<QLineEdit>("txtFieldName")->text(), "$FORMULA");
  EXPECT_TRUE(control<QLabel>("lblSize")->text().endsWith(" bytes"));
  EXPECT_TRUE(boxes_.shown().empty()) << prompts().join("|").toStdString();
}

TEST_F(Form1Collection, CollectionByFormulaListsBareNoteIdsOrLeavesTheList) {
  const NoteRef a = builder().addDocument(mail_, {items::text("Form", "Memo")});
  const NoteRef b = builder().addDocument(mail_, {items::text("Form", "Memo")});
  builder().addDocument(mail_, {items::text("Form", "Other")});
  useDatabase(mail_);
  setLines({"old"});

  // A formula that selects nothing keeps the old line, but the counter then reads 1, the number of
  // lines still shown.
  form_->cmdCollbyFormula_Click();  // an empty content box does nothing
  EXPECT_EQ(lines(idList()), QStringList{"old"});

  content()->setText("SELECT Form = \"Nothing\"");
  form_->cmdCollbyFormula_Click();
  EXPECT_EQ(lines(idList()), QStringList{"old"});
  EXPECT_EQ(counter(), "1");

  content()->setText("SELECT Form = \"Memo\"");
  form_->cmdCollbyFormula_Click();
  // Matching notes are listed as bare eight-character ids with no label, here a then b; the Other
  // document is left out.
  EXPECT_EQ(lines(idList()), (QStringList{id8(a.noteId), id8(b.noteId)}));
  EXPECT_EQ(counter(), "2");
  EXPECT_EQ(screen_.mousePointer(), runtime::vbDefault);
  EXPECT_TRUE(boxes_.shown().empty());

  content()->setText("SELECT @NoSuchFunction(Form)");
  // An unknown @function makes the search fail. One error box appears, and the list keeps the
  // previous result.
  form_->cmdCollbyFormula_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_TRUE(prompts()[0].endsWith("in procedure cmdCollbyFormula_Click of Formular Form1"));
  EXPECT_EQ(lines(idList()), (QStringList{id8(a.noteId), id8(b.noteId)}));
}

TEST_F(Form1Collection, ReportsOneFieldOfEveryListedDocumentAndTheFormsFieldsByType) {
  const NoteRef a = builder().addDocument(mail_, {items::text("Subject", "first")});
  const NoteRef b = builder().addDocument(mail_, {items::text("Other", "x")});
  // Subject and To are declared with 1280 and Body with 1; the type combo entry below is matched
  // against these numbers.
  builder().addForm(mail_, {"Memo", {{"Subject", 1280}, {"Body", 1}, {"To", 1280}}});
  useDatabase(mail_);
  // The first line is a bare id and the second has a label; the ids of both are read.
  setLines({id8(a.noteId), "label  # " + id8(b.noteId)});
  control<QLineEdit>("txtFieldName")->setText("Subject");

  form_->cmdChkFields_Click();
  // Only a has a Subject, so b adds nothing; each reported line is "id --> value" followed by
  // "\r\r\n".
  EXPECT_EQ(content()->text(), id8(a.noteId) + " --> first\r\r\n");

  // Form names are now taken from the text before "  # ". Memo is found even though 0000ABCD need
  // not be a real note, and the other two lines add nothing.
  setLines({"Memo  # 0000ABCD", "no form here", "Unknown  # 00000004"});
  auto* types = control<QComboBox>("cmbFieldType");
  types->setEditText(QString());
  // The combo can keep a current entry after its edit text is cleared, so the missing-type check
  // runs only when the text really is empty.
  if (types->currentText().isEmpty()) {
    form_->cmdFieldTypes_Click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(prompts()[0], "Field type not specified!\nChoose a field from an open document.");
    // The title shown is "cmdChkFields", not the name of the handler that was clicked.
    EXPECT_EQ(boxes_.shown()[0].title, "cmdChkFields");
    boxes_.clear();
  }
  types->addItem("Text (1280)");
  types->setCurrentIndex(types->count() - 1);
  // "Text (1280)" selects the two fields declared with 1280: Subject, then To, each after "Memo"
  // and three blanks.
  form_->cmdFieldTypes_Click();
  EXPECT_EQ(content()->text(), "Memo   --> Subject\r\r\nMemo   --> To\r\r\n");
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(Form1Collection, DeletesTheMarkedDocumentsAndReportsThoseOnlyTheCApiFinds) {
  const NoteRef a = builder().addDocument(mail_, {items::text("S", "a")});
  const NoteRef b = builder().addDocument(mail_, {items::text("S", "b")});
  const NoteRef kept = builder().addDocument(mail_, {items::text("S", "kept")});
  showInClient(mail_);
  useDatabase(mail_);
  // 00007FF0 is an entry that the automation classes cannot find by id.
  setLines({id8(a.noteId), "00007FF0", id8(b.noteId), id8(kept.noteId)});
  for (const QString& marked : {id8(a.noteId), QString("00007FF0"), id8(b.noteId)})
    idList()->findItems(marked, Qt::MatchExactly).first()->setSelected(true);

  // The id list has three marked entries and one unmarked.
  form_->cmdDelete_Click();

  // The two found documents leave the list. The kept line now comes before 00007FF0, which stays
  // listed, and the counter counts both.
  EXPECT_EQ(lines(idList()), (QStringList{id8(kept.noteId), "00007FF0"}));
  EXPECT_EQ(counter(), "2");
  EXPECT_FALSE(database(mail_)->GetDocumentByID(hex(a.noteId)));
  EXPECT_FALSE(database(mail_)->GetDocumentByID(hex(b.noteId)));
  EXPECT_TRUE(database(mail_)->GetDocumentByID(hex(kept.noteId)));
  // The entry the automation classes cannot find goes to the C API at every scan that reaches it.
  ASSERT_GE(boxes_.shown().size(), 1u);
  // The number of boxes depends on how many scans reach the entry, so only each box's title and
  // the id at the end of its prompt are checked.
  for (const auto& box : boxes_.shown()) {
    EXPECT_EQ(box.title, "Remove doc");
    EXPECT_TRUE(box.prompt.endsWith(" 00007FF0")) << box.prompt.toStdString();
  }
}

TEST_F(Form1Collection, DeletionWithoutTheRightToDeleteSaysSoAndRemovesNothing) {
  notes::store::Acl acl;
  // The user has Editor level in this database's ACL, which the test relies on as not granting the
  // right to delete.
  acl.set({"CN=Jane Doe/O=Acme", notes::store::AccessLevel::Editor, true, false, {}});
  const DatabaseRef locked = builder().createDatabase({}, "locked.nsf", "Locked", acl);
  const NoteRef doc = builder().addDocument(locked, {items::text("S", "x")});
  useDatabase(locked);
  setLines({id8(doc.noteId)});
  idList()->item(0)->setSelected(true);

  form_->cmdDelete_Click();

  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].title, "Remove Profiles");
  EXPECT_EQ(boxes_.shown()[0].icon(), runtime::vbCritical);
  EXPECT_TRUE(prompts()[0].contains("not authorized"));
  // The refusal stops everything: the document still exists and the list is unchanged.
  EXPECT_TRUE(database(locked)->GetDocumentByID(hex(doc.noteId)));
  EXPECT_EQ(lines(idList()), QStringList{id8(doc.noteId)});
}

TEST_F(Form1Collection, RemovesTheSelectedEntriesFromTheListOnly) {
  setLines({"a", "b", "c", "d"});
  form_->cmdRemColl_Click();  // no current entry
  EXPECT_EQ(idList()->count(), 4);
  // Row 1 is current and row 3 is also selected; both are removed, leaving a and c.
  idList()->setCurrentRow(1);
  idList()->item(3)->setSelected(true);
  form_->cmdRemColl_Click();
  EXPECT_EQ(lines(idList()), (QStringList{"a", "c"}));
  EXPECT_EQ(counter(), "2");
}

TEST_F(Form1Collection, TheCollButtonsNeedAFieldNameAndAReadableTypeCode) {
  const NoteRef doc = builder().addDocument(mail_, {items::text("Tag", "x"), items::text("S", "old")});
  useDatabase(mail_);
  setLines({id8(doc.noteId)});
  content()->setText("kept");

  // With no field name, all three batch buttons return before touching any document or the content
  // box.
  form_->cmdDelFieldInCol_Click();
  form_->cmdWriteDocsInColl_Click();
  form_->cmdAddFieldInColl_Click();
  EXPECT_EQ(content()->text(), "kept");  // no batch ran
  EXPECT_TRUE(boxes_.shown().empty());

  control<QLineEdit>("txtFieldName")->setText("Tag");
  control<QComboBox>("cmbFieldType")->setEditText(QString());
  // Clearing both the edit text and the current index leaves no type code to read, so the add
  // batch fails with one box and Tag keeps its old value.
  control<QComboBox>("cmbFieldType")->setCurrentIndex(-1);
  form_->cmdAddFieldInColl_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_TRUE(prompts()[0].endsWith("in procedure cmdAddFieldInColl_Click of Formular Form1"));
  EXPECT_EQ(document(doc)->GetItemValue("Tag"), QVariantList{"x"});
  boxes_.clear();

  // Deleting an item needs only the field name and no type.
  form_->cmdDelFieldInCol_Click();
  EXPECT_FALSE(document(doc)->HasItem("Tag"));
  EXPECT_EQ(lines(fldList()), QStringList{"S: old"});  // the entry is shown again

  control<QLineEdit>("txtSearch")->setText("old");
  control<QLineEdit>("txtReplace")->setText("new");
  // The replace batch swaps "old" for "new" in the values of the listed documents and shows no
  // box.
  form_->cmdReplAllFieldsInColl_Click();
  EXPECT_EQ(document(doc)->GetItemValue("S"), QVariantList{"new"});
  EXPECT_TRUE(boxes_.shown().empty());
}

}  // namespace
