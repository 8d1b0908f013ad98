#include <gtest/gtest.h>

#include <sqlite3.h>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include "automation_test_support.h"
#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/store/store_error.h"

using namespace automation_test;

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = home.createDatabase("mail/jdoe.nsf", "Jane's mail");
    memoId = addDocument(*store, {{"Form", "Memo"}, {"Subject", "Budget"}, {"Tags", QStringList{"a", "b"}}});
    db = backEndSession()->GetDatabase("", "mail/jdoe.nsf");
    memo = db->GetDocumentByID(hexId(memoId));
  }

  // The document as another reader of the file sees it.
  notes::store::Note stored(NOTEID id) const { return store->openNote(id); }

  // Saves the memo with "plan.txt" attached to its Body; returns the database "archive.nsf".
  std::shared_ptr<NotesDatabase> archiveAndAttachedPlan() {
    home.createDatabase("archive.nsf");
    auto body = memo->CreateRichTextItem("Body");
    body->AppendText("See the attachment");
    home.write("in/plan.txt", "the plan");
    body->EmbedObject(constants::EMBED_ATTACHMENT, "", home.path("in/plan.txt"));
    EXPECT_TRUE(memo->Save(true, false));
    return backEndSession()->GetDatabase("", "archive.nsf");
  }
  // The content of the document's attachment "plan.txt", as ExtractFile writes it.
  QByteArray extractedPlan(NotesDocument& document) const {
    auto attachment = document.GetAttachment("PLAN.TXT");
    if (!attachment) return "(no attachment)";
    attachment->ExtractFile(home.path("plan-copy.txt"));
    QFile extracted(home.path("plan-copy.txt"));
    return extracted.open(QIODevice::ReadOnly) ? extracted.readAll() : QByteArray("(not written)");
  }

  Installation home;
  std::shared_ptr<notes::store::Database> store;
  NOTEID memoId = 0;
  std::shared_ptr<NotesDatabase> db;
  std::shared_ptr<NotesDocument> memo;
};

TEST_F(DocumentTest, ValuesGoInAndComeBackInTheirOwnForm) {
  struct Case {
    const char* name;
    QVariant in;
    QVariantList out;
    int type;
  };
  const QDateTime instant(QDate(2024, 3, 7), QTime(14, 5, 9), Qt::UTC);
  const std::vector<Case> cases = {
      {"Text", "plain", {"plain"}, 1280},
      {"Texts", QStringList{"x", "y"}, {"x", "y"}, 1280},
      {"Number", 12.5, {12.5}, 768},
      {"Numbers", QVariantList{1, 2.5}, {1.0, 2.5}, 768},
      {"When", instant, {instant.toLocalTime()}, 1024},
      {"Day", QDate(2024, 3, 7), {QDate(2024, 3, 7)}, 1024},
      {"Clock", QTime(8, 30), {QTime(8, 30)}, 1024},
      {"Dates", QVariantList{QVariant(), QDate(2024, 1, 2), QVariant()}, {QDate(2024, 1, 2)}, 1024},
      {"Nothing", QVariant(), {""}, 1280},
      {"NoLines", QVariantList{}, {""}, 1280},
      {"Flag", true, {-1.0}, 768},
  };
  for (const Case& c : cases) memo->ReplaceItemValue(c.name, c.in);
  ASSERT_TRUE(memo->Save(true, false));

  auto again = db->GetDocumentByID(hexId(memoId));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(again->GetItemValue(c.name), c.out);
    EXPECT_EQ(again->GetFirstItem(c.name)->Type(), c.type);
  }
  EXPECT_EQ(again->GetFirstItem("Texts")->Text(), "x;y");
  EXPECT_EQ(again->GetFirstItem("Numbers")->Text(), "1;2.5");
  EXPECT_EQ(again->GetItemValue("Missing"), QVariantList{""});
  EXPECT_EQ(again->GetFirstItem("Missing"), nullptr);

  EXPECT_EQ(NOTES_ERROR(memo->ReplaceItemValue("Mixed", QVariantList{"a", 1})), error::UnsupportedValue);
  EXPECT_EQ(NOTES_ERROR(memo->ReplaceItemValue("Bytes", QByteArray("x"))), error::UnsupportedValue);
  EXPECT_EQ(NOTES_ERROR(memo->ReplaceItemValue("", "x")), error::InvalidArgument);
}

TEST_F(DocumentTest, ReplacingKeepsTheFirstItemOfTheNameAndItsNameFlagsForText) {
  auto readers = memo->ReplaceItemValue("Readers", QStringList{"CN=Jane Doe/O=Acme"});
  readers->setIsReaders(true);
  EXPECT_EQ(readers->Type(), 1075);
  memo->ReplaceItemValue("Readers", QStringList{"CN=Jane Doe/O=Acme", "CN=Boss/O=Acme"});
  EXPECT_EQ(readers->Type(), 1075);  // the same item, still a Readers item
  EXPECT_EQ(readers->Values(), QVariant(QVariantList{"CN=Jane Doe/O=Acme", "CN=Boss/O=Acme"}));

  // A Readers item of numbers would lock every reader out: numbers are never names.
  EXPECT_EQ(NOTES_ERROR(memo->GetFirstItem("Form")->setIsReaders(false)), 0);
  EXPECT_EQ(NOTES_ERROR(memo->ReplaceItemValue("Priority", 1)->setIsReaders(true)), error::InvalidArgument);
  memo->ReplaceItemValue("Readers", 5.0);
  EXPECT_EQ(readers->Type(), 768);

  auto subject = memo->GetFirstItem("Subject");
  memo->RemoveItem("Subject");
  EXPECT_FALSE(memo->HasItem("Subject"));
  EXPECT_EQ(NOTES_ERROR(subject->Name()), error::ItemRemoved);
}

TEST_F(DocumentTest, ItemFlagsAndOrderAreStoredWithTheDocument) {
  auto subject = memo->GetFirstItem("Subject");
  EXPECT_TRUE(subject->IsSummary());
  subject->setIsSummary(false);
  subject->setIsProtected(true);
  subject->setIsSigned(true);
  subject->setIsEncrypted(true);
  ASSERT_TRUE(memo->Save(true, false, true));

  const notes::store::Note saved = stored(memoId);
  const notes::store::Item* item = saved.item(u"Subject");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->flags & (ITEM_SUMMARY | ITEM_PROTECTED | ITEM_SIGN | ITEM_SEAL),
            ITEM_PROTECTED | ITEM_SIGN | ITEM_SEAL);
  QStringList names;
  for (const auto& it : db->GetDocumentByID(hexId(memoId))->Items()) names << it->Name();
  EXPECT_EQ(names, QStringList({"Form", "Subject", "Tags"}));
}

TEST_F(DocumentTest, SaveWithoutForceKeepsSomeoneElsesChange) {
  auto mine = db->GetDocumentByID(hexId(memoId));
  auto theirs = db->GetDocumentByID(hexId(memoId));
  theirs->ReplaceItemValue("Subject", "Theirs");
  ASSERT_TRUE(theirs->Save(false, false));

  mine->ReplaceItemValue("Subject", "Mine");
  EXPECT_FALSE(mine->Save(false, false));
  EXPECT_EQ(notes::store::decodeTexts(stored(memoId).item(u"Subject")->value)->first(), "Theirs");
  EXPECT_TRUE(mine->Save(true, false));
  EXPECT_EQ(notes::store::decodeTexts(stored(memoId).item(u"Subject")->value)->first(), "Mine");
}

TEST_F(DocumentTest, RemoveLeavesAStubAndRemovePermanentlyLeavesNothing) {
  const NOTEID other = addDocument(*store, {{"Subject", "Other"}});
  const auto rowsOf = [&](NOTEID id) {
    sqlite3* raw = nullptr;
    EXPECT_EQ(
        sqlite3_open_v2(store->absoluteFilePath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(raw, "SELECT count(*) FROM notes WHERE note_id = ?", -1, &statement, nullptr);
    sqlite3_bind_int64(statement, 1, id);
    sqlite3_step(statement);
    const int rows = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(raw);
    return rows;
  };
  EXPECT_TRUE(memo->Remove(true));
  EXPECT_TRUE(db->GetDocumentByID(hexId(other))->RemovePermanently(true));
  EXPECT_EQ(db->GetDocumentByID(hexId(memoId)), nullptr);
  EXPECT_EQ(db->GetDocumentByID(hexId(other)), nullptr);
  EXPECT_EQ(rowsOf(memoId), 1);  // the deletion stub
  EXPECT_EQ(rowsOf(other), 0);
  EXPECT_EQ(NOTES_ERROR(memo->GetItemValue("Subject")), error::DocumentRemoved);
}

TEST_F(DocumentTest, CopyToDatabaseMakesANewNoteWithItsOwnIdentity) {
  auto archive = archiveAndAttachedPlan();
  auto copy = memo->CopyToDatabase(archive);
  EXPECT_NE(copy->UniversalID(), memo->UniversalID());
  EXPECT_EQ(copy->ParentDatabase()->FilePath(), "archive.nsf");
  auto reread = archive->GetDocumentByUNID(copy->UniversalID());
  EXPECT_EQ(reread->GetItemValue("Subject"), QVariantList{"Budget"});
  EXPECT_EQ(extractedPlan(*reread), "the plan");
  EXPECT_EQ(db->GetDocumentByID(hexId(memoId))->GetItemValue("Subject"), QVariantList{"Budget"});
}

// A copy made in memory and saved once: nothing of it is stored before its Save, and then all of it,
// attachments included.
TEST_F(DocumentTest, CopyAllItemsFillsANewDocumentThatOneSaveStoresWhole) {
  auto archive = archiveAndAttachedPlan();
  auto copy = archive->CreateDocument();
  copy->ReplaceItemValue("Subject", "kept unless replaced");
  copy->ReplaceItemValue("Extra", "the copy's own");
  memo->CopyAllItems(copy, true);
  copy->ReplaceItemValue("Stamp", "copied");
  EXPECT_EQ(archive->UnprocessedDocuments()->Count(), 0);
  EXPECT_EQ(copy->GetItemValue("Subject"), QVariantList{"Budget"});
  ASSERT_TRUE(copy->Save(true, false));

  auto reread = archive->GetDocumentByUNID(copy->UniversalID());
  EXPECT_NE(reread->UniversalID(), memo->UniversalID());
  EXPECT_EQ(reread->GetItemValue("Subject"), QVariantList{"Budget"});
  EXPECT_EQ(reread->GetItemValue("Extra"), QVariantList{"the copy's own"});
  EXPECT_EQ(reread->GetItemValue("Stamp"), QVariantList{"copied"});
  EXPECT_EQ(extractedPlan(*reread), "the plan");

  // Without replace, the items are added after the document's own.
  auto twice = archive->CreateDocument();
  memo->CopyAllItems(twice, false);
  memo->CopyAllItems(twice, false);
  int subjects = 0;
  for (const auto& item : twice->Items()) subjects += item->Name() == "Subject";
  EXPECT_EQ(subjects, 2);
}

TEST_F(DocumentTest, TheAclAndReadersItemsAreEnforced) {
  Installation other("CN=Guest/O=Elsewhere");
  // The guest works in the same files: give the guest's session this installation's data.
  other.write("notes.ini", QStringLiteral("[Notes]\nDirectory=%1\nUserName=CN=Guest/O=Elsewhere\n")
                               .arg(home.path("data"))
                               .toUtf8());
  home.grant(*store, "CN=Guest/O=Elsewhere", notes::store::AccessLevel::Reader);
  memo->ReplaceItemValue("Secret", "yes");
  memo->Save(true, false);
  const NOTEID hidden = addDocument(*store, {{"Subject", "Hidden"}});
  {
    auto doc = db->GetDocumentByID(hexId(hidden));
    doc->ReplaceItemValue("Readers", QStringList{"CN=Jane Doe/O=Acme"})->setIsReaders(true);
    doc->Save(true, false);
  }

  auto guestDb = backEndSession()->GetDatabase("", "mail/jdoe.nsf");
  auto doc = guestDb->GetDocumentByID(hexId(memoId));
  ASSERT_TRUE(doc);
  doc->ReplaceItemValue("Subject", "Changed by a reader");
  EXPECT_EQ(NOTES_ERROR_TEXT(doc->Save(true, false)),
            "Notes error: You are not authorized to perform that operation");
  EXPECT_EQ(NOTES_ERROR(doc->Remove(true)), error::NotesError);
  EXPECT_EQ(NOTES_ERROR(guestDb->GetDocumentByID(hexId(hidden))), error::NotesError);
  EXPECT_EQ(guestDb->UnprocessedDocuments()->Count(), 1);                   // the hidden one is not listed
  EXPECT_EQ(NOTES_ERROR(doc->CopyToDatabase(guestDb)), error::NotesError);  // a reader creates nothing
}

TEST_F(DocumentTest, HandleIsANoteHandleOfTheDocumentAsItStandsInMemory) {
  memo->ReplaceItemValue("Subject", "Unsaved");
  const NOTEHANDLE handle = memo->Handle();
  EXPECT_EQ(memo->Handle(), handle);
  BLOCKID value{};
  WORD type = 0;
  DWORD length = 0;
  ASSERT_EQ(NSFItemInfo(handle, "Subject", 7, nullptr, &type, &value, &length), NOERROR);
  EXPECT_EQ(type, TYPE_TEXT);
  const char* bytes = static_cast<const char*>(OSLockObject(value.pool)) + value.block;
  EXPECT_EQ(QByteArray(bytes + 2, static_cast<qsizetype>(length) - 2), "Unsaved");
  OSUnlockObject(value.pool);

  memo.reset();  // the last reference: the handle goes with the document
  EXPECT_EQ(NSFItemInfo(handle, "Subject", 7, nullptr, &type, &value, &length), ERR_INVALID_HANDLE);
}

// A formula run through the C API on the document's own handle adds items to the same note: the
// document's item list sees them.
TEST(DocumentHandle, ItemsSeesWhatAFormulaOnTheHandleAdded) {
  Installation home;
  auto store = home.createDatabase("apps/tasks.nsf");
  const NOTEID id = addDocument(*store, {{"Form", "Task"}});
  auto db = backEndSession()->GetDatabase("", "apps/tasks.nsf");
  auto doc = db->GetDocumentByID(hexId(id));
  ASSERT_EQ(doc->Items().size(), 1u);

  const QByteArray text = "FIELD One := \"1\"; FIELD Two := 2; FIELD Three := \"3\"; SELECT @All";
  FORMULAHANDLE compiled = NULLHANDLE;
  WORD compiledLength = 0, line = 0, column = 0, offset = 0, length = 0;
  STATUS error = 0;
  ASSERT_EQ(NSFFormulaCompile(nullptr, 0, text.constData(), static_cast<WORD>(text.size()), &compiled,
                              &compiledLength, &error, &line, &column, &offset, &length),
            NOERROR);
  HCOMPUTE compute = NULLHANDLE;
  ASSERT_EQ(NSFComputeStart(0, OSLockObject(compiled), &compute), NOERROR);
  BOOL matches = FALSE, deleted = FALSE, modified = FALSE;
  EXPECT_EQ(NSFComputeEvaluate(compute, static_cast<NOTEHANDLE>(doc->Handle()), nullptr, nullptr, &matches,
                               &deleted, &modified),
            NOERROR);
  NSFComputeStop(compute);
  OSUnlockObject(compiled);
  OSMemFree(compiled);
  EXPECT_TRUE(modified);

  QStringList names;
  for (const auto& item : doc->Items()) names << item->Name();
  EXPECT_EQ(names, QStringList({"Form", "One", "Two", "Three"}));
  EXPECT_EQ(doc->GetFirstItem("Three")->Text(), "3");
  doc->RemoveItem("One");
  names.clear();
  for (const auto& item : doc->Items()) names << item->Name();
  EXPECT_EQ(names, QStringList({"Form", "Two", "Three"}));
}

// A document opened alone reads its items with it: a change of one item saves that item and keeps the
// others; someone else's change made after the document was opened (by ID or universal ID) is not what
// it shows, and its save does not overwrite that change unless forced, which writes it whole; a document
// deleted after it was opened keeps what it read, is never saved again, and opens as Nothing.
TEST_F(DocumentTest, ADocumentOpenedAloneHoldsWhatItWasOpenedWith) {
  auto texts = [&](NOTEID id) {
    QStringList out;
    const notes::store::Note note = stored(id);
    for (const notes::store::Item& item : note.items())
      out << item.name + "=" + notes::store::decodeTexts(item.value).value_or(QStringList{"?"}).join(",");
    return out;
  };
  auto one = db->GetDocumentByID(hexId(memoId));
  one->ReplaceItemValue("Subject", "One");
  ASSERT_TRUE(one->Save(false, false));
  EXPECT_EQ(texts(memoId), (QStringList{"Form=Memo", "Subject=One", "Tags=a,b"}));

  auto late = db->GetDocumentByID(hexId(memoId));
  auto lateByUnid = db->GetDocumentByUNID(late->UniversalID());
  notes::store::Note theirs = stored(memoId);
  theirs.setItem(u"Subject", notes::store::encodeText(u"Theirs"), ITEM_SUMMARY);
  store->saveNote(theirs);
  EXPECT_EQ(late->GetItemValue("Subject").first().toString(), "One");
  EXPECT_EQ(lateByUnid->GetItemValue("Subject").first().toString(), "One");
  late->ReplaceItemValue("Tags", "Mine");
  EXPECT_FALSE(late->Save(false, false));
  EXPECT_EQ(texts(memoId), (QStringList{"Form=Memo", "Subject=Theirs", "Tags=a,b"}));
  ASSERT_TRUE(late->Save(true, false));
  EXPECT_EQ(texts(memoId), (QStringList{"Form=Memo", "Subject=One", "Tags=Mine"}));

  auto gone = db->GetDocumentByID(hexId(memoId));
  store->deleteNote(memoId);
  EXPECT_EQ(gone->NoteID(), hexId(memoId));
  EXPECT_EQ(gone->GetItemValue("Subject").first().toString(), "One");
  EXPECT_EQ(NOTES_ERROR(gone->Save(true, false)), error::NotesError);
  EXPECT_FALSE(db->GetDocumentByID(hexId(memoId)));
}
