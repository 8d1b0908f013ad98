/*
 * Tests Globals::DeleteDoc, which deletes one note given a database object and the note ID as
 * hexadecimal text. It returns an empty string on success and an error text on failure. The
 * fixture creates test.nsf with one document to delete and one that must remain, and it checks
 * storage against the database's current note IDs. In each case a CapiTracker reports C API
 * handles left unreleased, and the fixture's recorded boxes show that failures are never shown to
 * the user in a box.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "notes_access/delete_doc.h"
#include "notes_platform/store/acl.h"
#include "notes_platform/store/database.h"
#include "test_capi_fixture.h"
#include "test_capi_tracking.h"

namespace {

using namespace Globals;
using notes::sample::items::text;

class DeleteDoc : public CapiRoutineTest {
 protected:
  void SetUp() override {
    CapiRoutineTest::SetUp();
    db_ = builder().createDatabase(QString(), QStringLiteral("test.nsf"), QStringLiteral("Test"));
    keep_ = builder().addDocument(db_, {text(QStringLiteral("Subject"), QStringLiteral("keep"))});
    gone_ = builder().addDocument(db_, {text(QStringLiteral("Subject"), QStringLiteral("gone"))});
  }

  // Reads the ID list afresh on each call, so it reflects deletions made through the API.
  bool stored(const notes::sample::NoteRef& note) {
    const std::vector<NOTEID> ids = builder().database(db_).noteIds();
    return std::find(ids.begin(), ids.end(), note.noteId) != ids.end();
  }

  // Gives eight upper-case hexadecimal digits padded with zeros: ID 0x1F6 becomes "000001F6".
  static QString hex8(NOTEID id) { return QStringLiteral("%1").arg(id, 8, 16, QLatin1Char('0')).toUpper(); }

  notes::sample::DatabaseRef db_;
  notes::sample::NoteRef keep_, gone_;
};

TEST_F(DeleteDoc, RemovesTheNoteOfTheHexadecimalIdAndNoOther) {
  CapiTracker tracker;
  EXPECT_EQ(Globals::DeleteDoc(database(db_), hex8(gone_.noteId)), QString());
  EXPECT_FALSE(stored(gone_));
  EXPECT_TRUE(stored(keep_));
  EXPECT_EQ(tracker.unreleased(), QString());
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(DeleteDoc, TheTopBitOfTheIdIsCleared) {
  // With bit 31 set, an ID of 0x1F6 is written "800001F6" and still deletes note 0x1F6.
  EXPECT_EQ(Globals::DeleteDoc(database(db_), hex8(gone_.noteId | 0x80000000u)), QString());
  EXPECT_FALSE(stored(gone_));
  // Only the leading hexadecimal digits count.
  EXPECT_EQ(Globals::DeleteDoc(database(db_), hex8(keep_.noteId) + QStringLiteral(" # label")), QString());
  EXPECT_FALSE(stored(keep_));
}

TEST_F(DeleteDoc, FailuresComeBackAsTextsAndReleaseWhatWasOpened) {
  notes::store::AclEntry editor;  // may change documents but not delete them
  editor.name = QStringLiteral("CN=Jane Doe/O=Acme");
  editor.level = notes::store::AccessLevel::Editor;
  editor.canDeleteDocuments = false;
  notes::store::Acl acl;
  acl.set(editor);
  // A database whose ACL entry is at Editor level without the delete right, so deleting its note
  // fails with error 514.
  const auto refused =
      builder().createDatabase(QString(), QStringLiteral("refused.nsf"), QStringLiteral("Refused"), acl);
  const auto refusedNote =
      builder().addDocument(refused, {text(QStringLiteral("Subject"), QStringLiteral("x"))});

  // Each row holds a database object, the ID text, and an optional C API function to withhold so
  // that looking it up fails. It also holds the exact text DeleteDoc must return.
  const struct {
    const char* what;
    std::shared_ptr<notes::automation::NotesDatabase> db;
    QString noteId;
    const char* missingFunction;
    QString expected;
  } cases[] = {
      {"no such note", database(db_), QStringLiteral("00000FF4"), nullptr,
       QStringLiteral("Unable to delete doc. Error was 515: Invalid or nonexistent document")},
      {"no delete right", database(refused), hex8(refusedNote.noteId), nullptr,
       QStringLiteral(
           "Unable to delete doc. Error was 514: You are not authorized to perform that operation")},
      {"no such database", database({QString(), QStringLiteral("missing.nsf")}), hex8(gone_.noteId), nullptr,
       QStringLiteral("Cannot open database missing.nsf on server . Error was 513: File does not exist")},
      {"no database object", nullptr, hex8(gone_.noteId), nullptr,
       QStringLiteral("Notes error 91 occurred: Object variable or With block variable not set")},
      {"no delete function", database(db_), hex8(gone_.noteId), "NSFNoteDelete",
       QStringLiteral("Notes error 453 occurred: Can't find DLL entry point NSFNoteDelete in libnnotes.so")},
  };
  for (const auto& c : cases) {
    CapiTracker tracker;
    // The withheld function's lookup fails with error 453, which names it.
    if (c.missingFunction) tracker.remove(c.missingFunction);
    EXPECT_EQ(Globals::DeleteDoc(c.db, c.noteId), c.expected) << c.what;
    // Even when DeleteDoc fails, every handle it opened must be released.
    EXPECT_EQ(tracker.unreleased(), QString()) << c.what;
  }
  // After all the failures, gone_ is still stored and the refused database keeps its one note.
  EXPECT_TRUE(stored(gone_));
  EXPECT_EQ(builder().database(refused).noteIds().size(), 1u);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(DeleteDoc, AFailureClosingTheDatabaseComesBackAsTextAndTheApiIsEnded) {
  CapiTracker tracker;
  // Withholding NSFDbClose lets the deletion succeed but makes the close fail. The returned text
  // reports the close error even though the note is gone.
  tracker.remove("NSFDbClose");
  EXPECT_EQ(
      Globals::DeleteDoc(database(db_), hex8(gone_.noteId)),
      QStringLiteral("Notes error 453 occurred: Can't find DLL entry point NSFDbClose in libnnotes.so"));
  EXPECT_FALSE(stored(gone_));
  EXPECT_EQ(tracker.unreleased(), QStringLiteral("1 database"));  // the start was ended all the same
  EXPECT_TRUE(boxes_.shown().empty());
}

}  // namespace
