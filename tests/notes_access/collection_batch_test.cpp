/*
 * Tests procCollection, which applies one batch operation to every document listed in the main
 * window's idList: deleting an item, adding one, overwriting one, or replacing text. Each test
 * fills a database, lists entries whose note ID follows the label as eight upper-case hex digits,
 * and sets the content, search and replace boxes. It then runs the operation and reads the notes
 * afresh to check values, item types and modification times. expectEndState checks the window was
 * put back afterwards, and a failure shows one error box naming procCollection and stops at the
 * document where it failed.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QThread>

#include "main_window/form1.h"
#include "notes_access/collection_batch.h"
#include "notes_access/shared_state.h"
#include "notes_platform/automation/notes_item.h"
#include "notes_platform/capi/timedate.h"
#include "notes_platform/store/database.h"
#include "runtime/rich_text_box.h"
#include "runtime/screen.h"
#include "test_capi_fixture.h"
#include "tests/common/recording_screen.h"

namespace {

using namespace Globals;
namespace items = notes::sample::items;
using notes::sample::NoteRef;

// Every run-time error box raised by procCollection ends with this text.
const QString kErrorEnd = QStringLiteral(") in procedure procCollection of Modul Globals");

// For note ID 0x1F2 this gives "000001F2", or "label  # 000001F2" with a label; only a null label
// is left out, an empty one still adds the separator.
QString line(const NoteRef& note, const QString& label = QString()) {
  const QString id = QStringLiteral("%1").arg(note.noteId, 8, 16, QLatin1Char('0')).toUpper();
  return label.isNull() ? id : label + QStringLiteral("  # ") + id;
}

class CollectionBatch : public CapiRoutineTest {
 protected:
  // All four widgets must exist, or every test of this fixture stops here.
  void SetUp() override {
    CapiRoutineTest::SetUp();
    list_ = main_.findChild<QListWidget*>(QStringLiteral("idList"));
    content_ = main_.findChild<runtime::RichTextBox*>(QStringLiteral("txtFieldContent"));
    search_ = main_.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    replace_ = main_.findChild<QLineEdit*>(QStringLiteral("txtReplace"));
    ASSERT_TRUE(list_ && content_ && search_ && replace_);
  }

  // procCollection works on the shared state's current database, so gDb is pointed at the database
  // the test fills.
  void useDatabase(const notes::sample::DatabaseRef& db) {
    db_ = db;
    state().gDb = database(db);
  }

  // Removes every old entry first, so each call sets the whole list afresh.
  void list(const std::vector<QString>& lines) {
    list_->clear();
    for (const QString& text : lines) list_->addItem(text);
  }

  // The stored note, read afresh.
  notes::store::Note stored(const NoteRef& note) {
    return notes::store::Database::open(builder().installation(), note.database.server, note.database.path)
        ->openNote(note.noteId);
  }
  // Reads through the automation document, so values come back as QVariant lists with numbers as
  // doubles.
  QVariantList values(const NoteRef& note, const QString& item) { return document(note)->GetItemValue(item); }
  // Equal words mean the note was not saved again since the earlier reading.
  static bool sameTime(const TIMEDATE& a, const TIMEDATE& b) {
    return a.Innards[0] == b.Innards[0] && a.Innards[1] == b.Innards[1];
  }
  // Saves within the same hundredth of a second would keep the modification time.
  static void tick() { QThread::msleep(20); }

  // Holds even after a refused or failed run; with entries left, row 0 must be selected and
  // current, with none that check is skipped.
  void expectEndState() {
    EXPECT_EQ(content_->text(), QString());
    EXPECT_FALSE(state().gDoc);
    EXPECT_EQ(screen_.mousePointer(), runtime::vbDefault);
    if (list_->count() > 0) {
      EXPECT_TRUE(list_->item(0)->isSelected());
      EXPECT_EQ(list_->currentRow(), 0);
    }
  }

  Form1 main_;
  runtime::RecordingScreen screen_;
  notes::sample::DatabaseRef db_;
  QListWidget* list_ = nullptr;
  runtime::RichTextBox* content_ = nullptr;
  QLineEdit* search_ = nullptr;
  QLineEdit* replace_ = nullptr;
};

// Deleting saves every listed document, so the one without Tag still gets a new time, while the
// unlisted one keeps its item.
TEST_F(CollectionBatch, DeleteRemovesTheItemAndSavesEveryListedDocumentEvenWithoutIt) {
  useDatabase(builder().createDatabase({}, "mail.nsf", "Mail"));
  const NoteRef with = builder().addDocument(db_, {items::text("Form", "Memo"), items::text("Tag", "x")});
  const NoteRef without = builder().addDocument(db_, {items::text("Form", "Memo")});
  const NoteRef unlisted = builder().addDocument(db_, {items::text("Tag", "stays")});
  const TIMEDATE before = stored(without).modified();
  list({line(with, "first"), line(without)});
  // Set beforehand to show that the run adds row 0 to the selection without clearing this one.
  list_->item(1)->setSelected(true);
  // Sleeps so the save lands in a later hundredth of a second than the time read into before.
  tick();

  procCollection(kCollDeleteItem, "Tag", {});

  EXPECT_FALSE(stored(with).hasItem(u"Tag"));
  EXPECT_TRUE(stored(with).hasItem(u"Form"));
  EXPECT_FALSE(sameTime(stored(without).modified(), before));
  EXPECT_TRUE(stored(unlisted).hasItem(u"Tag"));
  EXPECT_TRUE(list_->item(1)->isSelected());  // other selections stay
  EXPECT_TRUE(boxes_.shown().empty());
  expectEndState();
}

TEST_F(CollectionBatch, AddWritesTheContentBoxInTheTypeAsked) {
  useDatabase(builder().createDatabase({}, "mail.nsf", "Mail"));
  const NoteRef doc =
      builder().addDocument(db_, {items::text("Form", "Memo"), items::text("New", "old text")});
  list({line(doc)});
  // Each row gives the type code as typed, the content box text, the item type read back and its
  // values; all rows rewrite the same item New.
  const struct {
    const char* type;
    const char* content;
    int itemType;
    QVariantList expected;
  } cases[] = {
      {"1280", "a\r\nb\rc", 1280, {"a", "b\rc"}},
      // Only a readers item is flagged as such; names and authors are written as text lists.
      {"1074", "x", 1280, {"x"}},
      {"1076", "x", 1280, {"x"}},
      {"768", "2.5", 768, {2.0}},
      {"768", "3.5", 768, {4.0}},
      {"1024", "not a date\r\n3/1/2024", 1024, {QDate(2024, 3, 1)}},
      {"1", "rich text", 1, {}},
  };
  for (const auto& c : cases) {
    content_->setText(QString::fromLatin1(c.content));
    procCollection(kCollAddItem, "New", QString::fromLatin1(c.type));
    auto item = document(doc)->GetFirstItem("New");
    ASSERT_TRUE(item) << c.type;
    EXPECT_EQ(item->Type(), c.itemType) << c.type;
    if (c.itemType != 1) {
      EXPECT_EQ(item->Values().toList(), c.expected) << c.type;
    }
    // Form plus New: each run replaces New instead of adding a second one.
    EXPECT_EQ(stored(doc).items().size(), 2u) << "the old item is replaced, not doubled: " << c.type;
    expectEndState();
  }
  EXPECT_TRUE(boxes_.shown().empty());

  content_->setText("CN=Jane Doe/O=Acme");
  // Unlike 1074 and 1076 above, this code leaves the item flagged as readers.
  procCollection(kCollAddItem, "New", "1075");
  EXPECT_TRUE(document(doc)->GetFirstItem("New")->IsReaders());
}

TEST_F(CollectionBatch, AddOfATypeItCannotWriteLeavesTheDocumentsUnsaved) {
  useDatabase(builder().createDatabase({}, "mail.nsf", "Mail"));
  const NoteRef doc = builder().addDocument(db_, {items::text("New", "kept")});
  const TIMEDATE before = stored(doc).modified();
  list({line(doc)});
  content_->setText("x");
  tick();
  // None of these codes writes anything or shows a box; the unchanged time proves no document was
  // saved.
  for (const char* type : {"25", "1084", "0"}) procCollection(kCollAddItem, "New", type);
  EXPECT_TRUE(sameTime(stored(doc).modified(), before));
  EXPECT_EQ(values(doc, "New"), QVariantList{"kept"});
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(CollectionBatch, AddWithContentThatIsNoNumberChangesNoDocumentAtAll) {
  useDatabase(builder().createDatabase({}, "mail.nsf", "Mail"));
  const NoteRef first = builder().addDocument(db_, {items::number("Count", 5)});
  const NoteRef second = builder().addDocument(db_, {items::number("Count", 6)});
  list({line(first), line(second)});
  content_->setText("many");

  // "many" is no number, so the batch stops at the first document with one box and neither
  // document's Count changes.
  procCollection(kCollAddItem, "Count", "768");

  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_TRUE(boxes_.shown()[0].prompt.startsWith("Error 13 (")) << boxes_.shown()[0].prompt.toStdString();
  EXPECT_TRUE(boxes_.shown()[0].prompt.endsWith(kErrorEnd));
  // The old item is not removed before the new value is known.
  EXPECT_EQ(values(first, "Count"), QVariantList{5.0});
  EXPECT_EQ(values(second, "Count"), QVariantList{6.0});
  expectEndState();
}

TEST_F(CollectionBatch, OverwriteKeepsEachItemsType) {
  useDatabase(builder().createDatabase({}, "mail.nsf", "Mail"));
  const NoteRef numbers = builder().addDocument(db_, {items::numbers("F", {1, 2})});
  const NoteRef texts = builder().addDocument(db_, {items::texts("F", {"old", "older"})});
  const NoteRef names = builder().addDocument(db_, {items::authors("F", {"CN=Old/O=Acme"})});
  const NoteRef rich =
      builder().addDocument(db_, {items::richText("F", items::plainText("keep the Red and the red"))});
  const NoteRef without = builder().addDocument(db_, {items::text("G", "x")});
  const TIMEDATE untouched = stored(without).modified();
  list({line(numbers), line(texts), line(names), line(rich), line(without)});
  // The trailing space is part of the search: below, "Red " is removed regardless of case, but the
  // final "red" has none and stays.
  search_->setText("red ");
  replace_->clear();
  tick();

  // "7" fills a number list of two as 7 and 0, replaces a text list, keeps the names item's type,
  // and on rich text runs the search and replace instead; the document without F is not saved.
  procCollection(kCollOverwriteItem, "F", "7");
  EXPECT_EQ(values(numbers, "F"), (QVariantList{7.0, 0.0}));
  EXPECT_EQ(values(texts, "F"), QVariantList{"7"});
  EXPECT_EQ(document(names)->GetFirstItem("F")->Type(), 1076);
  EXPECT_EQ(values(names, "F"), QVariantList{"7"});
  EXPECT_EQ(values(rich, "F"), QVariantList{"keep the and the red"});
  EXPECT_TRUE(sameTime(stored(without).modified(), untouched));
  EXPECT_TRUE(boxes_.shown().empty());

  const NoteRef moreDates =
      builder().addDocument(db_, {items::times("F", {nnotes::timedate::fromDate(QDate(2020, 1, 1)),
                                                     nnotes::timedate::fromDate(QDate(2020, 1, 2))})});
  list({line(numbers), line(texts), line(moreDates)});
  // The same content gives texts "a", " " and the date line, zero for each number line that isn't
  // a number, and a single date from the one date line.
  procCollection(kCollOverwriteItem, "F", "a\rb\r\n\r\n3/1/2024");
  EXPECT_EQ(values(texts, "F"), (QVariantList{"a", " ", "3/1/2024"}));
  EXPECT_EQ(values(numbers, "F"), (QVariantList{0.0, 0.0}));
  EXPECT_EQ(values(moreDates, "F"), QVariantList{QDate(2024, 3, 1)});
  expectEndState();
}

TEST_F(CollectionBatch, ReplaceChangesMatchingItemsAndLeavesAttachmentsAndUnmatchedDocuments) {
  useDatabase(builder().createDatabase({}, "mail.nsf", "Mail"));
  const NoteRef report =
      builder().addDocument(db_,
                            {items::text("Subject", "report 2024"), items::numbers("Year", {2024, 1999}),
                             items::richText("Body", items::plainText("see REPORT"))},
                            {{"report.txt", "bytes"}});
  const NoteRef other = builder().addDocument(db_, {items::text("Subject", "nothing here")});
  const TIMEDATE untouched = stored(other).modified();
  list({line(report), line(other)});
  search_->setText("report");
  replace_->setText("memo");
  tick();

  // Replacement is case-insensitive, so "REPORT" in the rich text changes too; the attachment and
  // its $FILE item stay, and the document without a match is not saved.
  procCollection(kCollReplaceAll, {}, {});

  EXPECT_EQ(values(report, "Subject"), QVariantList{"memo 2024"});
  EXPECT_EQ(values(report, "Body"), QVariantList{"see memo"});
  auto doc = document(report);
  ASSERT_TRUE(doc->GetAttachment("report.txt"));
  EXPECT_EQ(doc->GetFirstItem("$FILE")->Type(), 1084);
  EXPECT_TRUE(sameTime(stored(other).modified(), untouched));

  search_->setText("20");
  replace_->setText("30");
  procCollection(kCollReplaceAll, {}, {});
  // Only the one "20" in 2024 matches, giving 3024; 1999 has none and stays.
  EXPECT_EQ(values(report, "Year"), (QVariantList{3024.0, 1999.0}));
  EXPECT_TRUE(boxes_.shown().empty());
  expectEndState();
}

TEST_F(CollectionBatch, ReplaceWithAnEmptyBoxSaysSoOnceAndChangesNothing) {
  useDatabase(builder().createDatabase({}, "mail.nsf", "Mail"));
  const NoteRef a = builder().addDocument(db_, {items::text("S", "abc")});
  const NoteRef b = builder().addDocument(db_, {items::text("S", "abc")});
  // The first entry names no document, yet only the empty-box message shows, so the check comes
  // before any document is read.
  list({"gone  # 00007FF0", line(a), line(b)});
  search_->setText("abc");
  replace_->clear();
  content_->setText("kept until the end");

  procCollection(kCollReplaceAll, {}, {});

  ASSERT_EQ(boxes_.shown().size(), 1u);
  // Although the replace box is the only empty one, the message names both boxes, and the content
  // box is still cleared at the end.
  EXPECT_EQ(boxes_.shown()[0].prompt, "Search or Replace fields are empty !!");
  EXPECT_EQ(boxes_.shown()[0].title, "Replace all fields");
  EXPECT_EQ(boxes_.shown()[0].icon(), runtime::vbInformation);
  EXPECT_EQ(values(a, "S"), QVariantList{"abc"});
  EXPECT_EQ(values(b, "S"), QVariantList{"abc"});
  expectEndState();
}

TEST_F(CollectionBatch, AFailureHalfwayStopsWithTheDocumentsBeforeSavedAndTheFailingOneAsItWas) {
  notes::store::Acl acl;
  // The user has author access, so only documents whose authors item names that user can be saved.
  acl.set({"CN=Jane Doe/O=Acme", notes::store::AccessLevel::Author, true, true, {}});
  useDatabase(builder().createDatabase({}, "shared.nsf", "Shared", acl));
  const QStringList jane{"CN=Jane Doe/O=Acme"};
  const NoteRef first = builder().addDocument(db_, {items::text("S", "old one"), items::authors("A", jane)});
  const NoteRef locked = builder().addDocument(
      db_, {items::text("S", "old two"), items::authors("A", {"CN=John Smith/O=Acme"})});
  const NoteRef third =
      builder().addDocument(db_, {items::text("S", "old three"), items::authors("A", jane)});
  list({line(first), line(locked), line(third)});
  search_->setText("old");
  replace_->setText("new");

  // The second document's author is another user: the first is saved, the second fails with "not
  // authorized", and the third is never reached.
  procCollection(kCollReplaceAll, {}, {});

  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_TRUE(boxes_.shown()[0].prompt.endsWith(kErrorEnd)) << boxes_.shown()[0].prompt.toStdString();
  EXPECT_TRUE(boxes_.shown()[0].prompt.contains("not authorized")) << boxes_.shown()[0].prompt.toStdString();
  EXPECT_EQ(values(first, "S"), QVariantList{"new one"});
  EXPECT_EQ(values(locked, "S"), QVariantList{"old two"});
  EXPECT_EQ(values(third, "S"), QVariantList{"old three"});
  expectEndState();
}

TEST_F(CollectionBatch, EntriesWithoutADocumentAreSkippedAndAnEmptyListChangesNothing) {
  useDatabase(builder().createDatabase({}, "mail.nsf", "Mail"));
  const NoteRef doc = builder().addDocument(db_, {items::text("Tag", "x")});
  // An entry whose note ID has no document is skipped without a box, and the labelled entry after
  // it is still processed.
  list({"00007FF0", line(doc, "label")});
  procCollection(kCollDeleteItem, "Tag", {});
  EXPECT_FALSE(stored(doc).hasItem(u"Tag"));
  EXPECT_TRUE(boxes_.shown().empty());

  list({});
  content_->setText("x");
  // An empty list changes nothing and shows no box, but the content box is still cleared.
  procCollection(kCollDeleteItem, "Tag", {});
  EXPECT_EQ(list_->count(), 0);
  expectEndState();

  // Without a current database the first entry fails.
  list({line(doc)});
  // Without a current database the first entry already raises an error box, and the window is put
  // back all the same.
  state().gDb.reset();
  procCollection(kCollDeleteItem, "Tag", {});
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_TRUE(boxes_.shown()[0].prompt.startsWith("Error 91 ("));
  EXPECT_TRUE(boxes_.shown()[0].prompt.endsWith(kErrorEnd));
  expectEndState();
}

}  // namespace
