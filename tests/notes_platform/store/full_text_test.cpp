#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <algorithm>

#include "notes_platform/store/database.h"
#include "notes_platform/store/full_text.h"
#include "notes_platform/store/installation.h"
#include "store_test_support.h"

using namespace notes::store;

namespace {

// Rich text in these tests is the text behind the type word.
QString plainComposite(QByteArrayView value) {
  return QString::fromUtf8(dataOf(value));
}

class FullTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTextExtractor(TYPE_COMPOSITE, plainComposite);
    Database::create(inst, u"", u"disc.nsf", DBCLASS_NOTEFILE, false);
    db = Database::open(inst, u"", u"disc.nsf");
    apples = add("Apples and pears", "A crisp Äpfel harvest");
    pears = add("Pears only", "Nothing else");
    Note secret;
    secret.appendItem(Item{"Subject", 0, encodeText(u"secret apples")});
    secret.appendItem(Item{"Readers", ITEM_READERS | ITEM_NAMES, encodeText(u"CN=Somebody Else/O=Acme")});
    db->saveNote(secret);
    Note form(NOTE_CLASS_FORM);
    form.appendItem(Item{"$TITLE", 0, encodeText(u"apples form")});
    db->saveNote(form);
  }

  NOTEID add(const QString& subject, const char* body) {
    Note note;
    note.appendItem(Item{"Subject", ITEM_SUMMARY, encodeText(subject)});
    note.appendItem(Item{"Body", 0, encodeRaw(TYPE_COMPOSITE, body)});
    db->saveNote(note);
    return note.id();
  }

  std::vector<NOTEID> sorted(const QString& query) {
    std::vector<NOTEID> ids = db->fullTextSearch(query);
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  void expectQueries() {
    EXPECT_EQ(sorted("apples"), std::vector<NOTEID>{apples});  // neither the hidden document nor the form
    EXPECT_EQ(sorted("PEARS"), (std::vector<NOTEID>{apples, pears}));
    EXPECT_EQ(sorted("apfel"), std::vector<NOTEID>{apples});  // rich text, accents folded
    EXPECT_EQ(sorted("\"pears only\""), std::vector<NOTEID>{pears});
    EXPECT_EQ(sorted("pears NOT crisp"), std::vector<NOTEID>{pears});
    EXPECT_EQ(sorted("harv*"), std::vector<NOTEID>{apples});
    EXPECT_EQ(sorted("nothing OR crisp"), (std::vector<NOTEID>{apples, pears}));
    EXPECT_EQ(STORE_STATUS(db->fullTextSearch("\"unbalanced")), ERR_BAD_PARAM);
  }

  TestInstallation home;
  Installation inst = home.installation();
  std::shared_ptr<Database> db;
  NOTEID apples = 0, pears = 0;
};

}  // namespace

TEST_F(FullTextTest, AnUnindexedDatabaseIsSearchedByAScan) {
  EXPECT_FALSE(db->isFullTextIndexed());
  expectQueries();
}

// Also the saves and deletions of another connection that read the database before it had an index.
TEST_F(FullTextTest, TheIndexFollowsEverySaveAndDeletion) {
  auto other = Database::open(inst, u"", u"disc.nsf");
  Note changed = other->openNote(pears);
  db->createFullTextIndex();
  EXPECT_TRUE(Database::open(inst, u"", u"disc.nsf")->isFullTextIndexed());
  expectQueries();

  changed.setItem(u"Subject", encodeText(u"Plums now"), ITEM_SUMMARY);
  other->saveNote(changed);
  NOTEID cherries = add("Cherries", "");
  EXPECT_EQ(sorted("pears"), std::vector<NOTEID>{apples});
  EXPECT_EQ(sorted("plums"), std::vector<NOTEID>{pears});
  EXPECT_EQ(sorted("cherries"), std::vector<NOTEID>{cherries});
  other->deleteNote(apples);
  EXPECT_TRUE(sorted("crisp").empty());
}

TEST_F(FullTextTest, IndexingNeedsDesignerAccess) {
  Acl acl = db->acl();
  acl.set({"CN=Editor/O=Acme", AccessLevel::Editor, true, true, {}});
  db->setAcl(acl);
  auto editor = Database::open(inst, u"", u"disc.nsf", "CN=Editor/O=Acme");
  EXPECT_EQ(STORE_STATUS(editor->createFullTextIndex()), ERR_NOACCESS);
  EXPECT_FALSE(editor->isFullTextIndexed());
}

TEST_F(FullTextTest, ProfilesAndHiddenDocumentsAreLeftOutWithOrWithoutTheirShortLists) {
  Note profile;
  profile.appendItem(Item{"$Name", 0, encodeText(u"$profile_005setup_")});
  profile.appendItem(Item{"Note", 0, encodeText(u"apples")});
  db->saveNote(profile);
  const auto leaveOut = [](const QByteArray& value) { return !value.isEmpty(); };
  const auto found = [&](Database& database) {
    std::vector<NOTEID> ids = database.fullTextSearch("apples", "$Name", leaveOut);
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  EXPECT_EQ(found(*db), std::vector<NOTEID>{apples});  // by a scan
  db->createFullTextIndex();
  // Through the short lists of profile names and of the documents Readers items protect.
  EXPECT_EQ(found(*db), std::vector<NOTEID>{apples});
  // Without them (a file that cannot take them, opened read-only) each hit's own note is read.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(home.path("data/disc.nsf")).constData(), &raw), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(raw, "DROP INDEX items_profile_names; DROP INDEX notes_with_readers", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  EXPECT_EQ(found(*db), std::vector<NOTEID>{apples});
  EXPECT_EQ(sorted("apples"), (std::vector<NOTEID>{apples, profile.id()}));
}
