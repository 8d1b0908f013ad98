#include <gtest/gtest.h>

#include "notes_platform/store/acl.h"
#include "notes_platform/store/database.h"
#include "notes_platform/store/installation.h"
#include "store_test_support.h"

using namespace notes::store;

namespace {

// A database whose ACL holds one user of every level; Jane Doe, who created it, is Manager.
class AclTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Database::create(inst, u"", u"acl.nsf", DBCLASS_NOTEFILE, false);
    auto db = Database::open(inst, u"", u"acl.nsf");
    Acl acl = db->acl();
    acl.roles = {"[Admins]"};
    acl.set({"-Default-", AccessLevel::NoAccess, false, false, {}});
    acl.set({"Depositor/Acme", AccessLevel::Depositor, true, false, {}});
    acl.set({"Reader/Acme", AccessLevel::Reader, false, false, {}});
    acl.set({"Author/Acme", AccessLevel::Author, false, false, {}});
    acl.set({"Creator/Acme", AccessLevel::Author, true, true, {}});
    acl.set({"Editor/Acme", AccessLevel::Editor, true, false, {}});
    acl.set({"Admin/Acme", AccessLevel::Editor, true, true, {"[Admins]"}});
    acl.set({"Designer/Acme", AccessLevel::Designer, true, true, {}});
    db->setAcl(acl);

    Note open;  // names Author/Acme in its Authors item
    open.appendItem(Item{"Subject", ITEM_SUMMARY, encodeText(u"open")});
    open.appendItem(Item{"DocAuthors", ITEM_SUMMARY | ITEM_NAMES | ITEM_READWRITERS,
                         encodeTextList({"CN=Author/O=Acme", "Creator/Acme"})});
    db->saveNote(open);
    openId = open.id();

    Note secret;  // readable by the role [Admins], Reader/Acme and the names of its Authors items
    secret.appendItem(Item{"Subject", ITEM_SUMMARY, encodeText(u"secret")});
    secret.appendItem(Item{"DocReaders", ITEM_SUMMARY | ITEM_NAMES | ITEM_READERS,
                           encodeTextList({"[Admins]", "Reader/Acme"})});
    secret.appendItem(
        Item{"DocAuthors", ITEM_SUMMARY | ITEM_NAMES | ITEM_READWRITERS, encodeText(u"Creator/Acme")});
    db->saveNote(secret);
    secretId = secret.id();

    Note form(NOTE_CLASS_FORM);
    form.appendItem(Item{"$TITLE", ITEM_SUMMARY, encodeText(u"Memo")});
    db->saveNote(form);
    formId = form.id();
  }

  std::shared_ptr<Database> as(const char* user) {
    return Database::open(inst, u"", u"acl.nsf", QString::fromUtf8(user));
  }

  static Note document() {
    Note note;
    note.appendItem(Item{"Subject", ITEM_SUMMARY, encodeText(u"new")});
    return note;
  }

  TestInstallation home;
  Installation inst = home.installation();
  NOTEID openId = 0, secretId = 0, formId = 0;
};

}  // namespace

TEST_F(AclTest, EachLevelMayDoWhatItsRightsAllow) {
  EXPECT_EQ(STORE_STATUS(as("CN=Stranger/O=Acme")), ERR_NOACCESS);

  struct Case {
    const char* user;
    bool readOpen, create, editOpen, deleteOpen, design;
  } cases[] = {
      {"CN=Depositor/O=Acme", false, true, false, false, false},
      {"CN=Reader/O=Acme", true, false, false, false, false},
      {"CN=Author/O=Acme", true, false, true, false, false},
      {"CN=Creator/O=Acme", true, true, true, true, false},
      {"CN=Editor/O=Acme", true, true, true, false, false},
      {"CN=Designer/O=Acme", true, true, true, true, true},
      {"CN=Jane Doe/O=Acme", true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    auto db = as(c.user);
    EXPECT_EQ(STORE_STATUS(db->openNote(openId)), c.readOpen ? NOERROR : ERR_NOACCESS);
    Note fresh = document();
    EXPECT_EQ(STORE_STATUS(db->saveNote(fresh)), c.create ? NOERROR : ERR_NOACCESS);
    if (c.readOpen) {
      Note open = db->openNote(openId);
      open.setItem(u"Subject", encodeText(u"changed"), ITEM_SUMMARY);
      EXPECT_EQ(STORE_STATUS(db->saveNote(open, UPDATE_FORCE)), c.editOpen ? NOERROR : ERR_NOACCESS);
      Note form = db->openNote(formId);
      EXPECT_EQ(STORE_STATUS(db->saveNote(form, UPDATE_FORCE)), c.design ? NOERROR : ERR_NOACCESS);
    }
    EXPECT_EQ(STORE_STATUS(db->deleteNote(openId, UPDATE_NOSTUB)), c.deleteOpen ? NOERROR : ERR_NOACCESS);
    if (c.deleteOpen) {  // put it back for the next user
      Note again = document();
      again.appendItem(Item{"DocAuthors", ITEM_NAMES | ITEM_READWRITERS,
                            encodeTextList({"CN=Author/O=Acme", "Creator/Acme"})});
      as("CN=Jane Doe/O=Acme")->saveNote(again);
      openId = again.id();
    }
  }
}

TEST_F(AclTest, ReadersItemsHideDocumentsFromEveryoneElse) {
  for (const char* user :
       {"CN=Editor/O=Acme", "CN=Designer/O=Acme", "CN=Jane Doe/O=Acme", "CN=Author/O=Acme"}) {
    SCOPED_TRACE(user);
    auto db = as(user);
    EXPECT_EQ(STORE_STATUS(db->openNote(secretId)), ERR_NOACCESS);
    EXPECT_EQ(STORE_STATUS(db->openNoteHead(secretId)), ERR_NOACCESS);
    auto heads = db->openNoteHeads({secretId, openId});
    EXPECT_TRUE(!heads[0] && heads[1]);
    EXPECT_EQ(db->noteIds(), std::vector<NOTEID>{openId});
    int seen = 0;
    db->scanNotes(NOTE_CLASS_DOCUMENT, {"Subject"}, [&](const Note&) { return ++seen, true; });
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(STORE_STATUS(db->deleteNote(secretId)), ERR_NOACCESS);
  }
  // A role, a name in the Readers item and a name in an Authors item each open it.
  for (const char* user : {"CN=Admin/O=Acme", "CN=Reader/O=Acme", "CN=Creator/O=Acme"}) {
    SCOPED_TRACE(user);
    auto db = as(user);
    EXPECT_EQ(decodeTexts(db->openNote(secretId).item(u"Subject")->value), QStringList{"secret"});
    Note head = db->openNoteHead(secretId);
    db->loadItems(head);
    EXPECT_EQ(decodeTexts(head.item(u"Subject")->value), QStringList{"secret"});
    EXPECT_EQ(db->noteIds().size(), 2u);
  }
}

// A note that someone else makes unreadable for the user after it was opened without items gives no
// items to that user.
TEST_F(AclTest, ItemsReadAfterTheReadersChangedFollowTheNewReaders) {
  auto reader = as("CN=Reader/O=Acme");
  Note head = reader->openNoteHead(secretId);
  std::vector<std::optional<Note>> heads = reader->openNoteHeads({secretId});
  auto admin = as("CN=Admin/O=Acme");
  Note secret = admin->openNote(secretId);
  secret.setItem(u"DocReaders", encodeText(u"[Admins]"), ITEM_SUMMARY | ITEM_NAMES | ITEM_READERS);
  admin->saveNote(secret);
  EXPECT_EQ(STORE_STATUS(reader->loadItems(head)), ERR_NOACCESS);
  EXPECT_FALSE(head.hasItemsRead());
  reader->loadItems(std::vector<Note*>{&*heads[0]});
  EXPECT_FALSE(heads[0]->hasItemsRead());
  EXPECT_EQ(STORE_STATUS(reader->openNoteHead(secretId)), ERR_NOACCESS);
}

TEST_F(AclTest, OnlyManagersChangeTheAcl) {
  auto designer = as("CN=Designer/O=Acme");
  EXPECT_EQ(STORE_STATUS(designer->setAcl(designer->acl())), ERR_NOACCESS);
  auto manager = as("CN=Jane Doe/O=Acme");
  Acl acl = manager->acl();
  acl.set({"Designer/Acme", AccessLevel::Reader, false, false, {}});
  manager->setAcl(acl);
  EXPECT_EQ(as("CN=Designer/O=Acme")->access().level, AccessLevel::Reader);
  EXPECT_EQ(acl.find(u"CN=Designer/O=Acme")->level, AccessLevel::Reader);
  // The roles the database defines stay through the change and are read again by a new open.
  auto reopened = as("CN=Jane Doe/O=Acme");
  EXPECT_EQ(reopened->acl().roles, QStringList{"[Admins]"});
  EXPECT_EQ(decodeTexts(reopened->openNote(Database::kAclNoteId).item(u"$ACLRoles")->value),
            QStringList{"[Admins]"});
}

TEST_F(AclTest, AnEmptyReadersItemRestrictsNoOne) {
  const QByteArray empties[] = {encodeText(u""), encodeTextList({}), encodeTextList({"", " "})};
  for (const QByteArray& empty : empties) {
    Note note = document();
    note.appendItem(Item{"DocReaders", ITEM_SUMMARY | ITEM_NAMES | ITEM_READERS, empty});
    as("CN=Jane Doe/O=Acme")->saveNote(note);
    for (const char* user : {"CN=Jane Doe/O=Acme", "CN=Reader/O=Acme", "CN=Author/O=Acme"}) {
      SCOPED_TRACE(user);
      auto db = as(user);
      EXPECT_EQ(STORE_STATUS(db->openNote(note.id())), NOERROR);
      const auto ids = db->noteIds();
      EXPECT_NE(std::find(ids.begin(), ids.end(), note.id()), ids.end());
    }
  }
}

// An author's right to change a document comes from the Authors names as stored, never from the copy
// being saved: naming oneself in memory grants nothing, taking one's name out in memory still saves, and
// a forced save of an old copy meets the names someone else has stored since.
TEST_F(AclTest, TheStoredAuthorsDecideWhetherAnAuthorMayChangeADocument) {
  const QByteArray authorOnly = encodeText(u"CN=Author/O=Acme");
  const QByteArray creatorOnly = encodeText(u"Creator/Acme");
  auto author = as("CN=Author/O=Acme");
  auto creator = as("CN=Creator/O=Acme");

  Note mine = creator->openNote(openId);
  mine.setItem(u"DocAuthors", creatorOnly, ITEM_SUMMARY | ITEM_NAMES | ITEM_READWRITERS);
  Note grab = author->openNote(openId);
  creator->saveNote(mine);  // Author/Acme is no longer named
  grab.setItem(u"DocAuthors", authorOnly, ITEM_SUMMARY | ITEM_NAMES | ITEM_READWRITERS);
  EXPECT_EQ(STORE_STATUS(author->saveNote(grab, UPDATE_FORCE)), ERR_NOACCESS);  // an old copy
  Note current = author->openNote(openId);
  current.setItem(u"DocAuthors", authorOnly, ITEM_SUMMARY | ITEM_NAMES | ITEM_READWRITERS);
  EXPECT_EQ(STORE_STATUS(author->saveNote(current)), ERR_NOACCESS);  // naming oneself in memory
  EXPECT_EQ(decodeTexts(author->openNote(openId).item(u"DocAuthors")->value), QStringList{"Creator/Acme"});

  mine.setItem(u"DocAuthors", authorOnly, ITEM_SUMMARY | ITEM_NAMES | ITEM_READWRITERS);
  creator->saveNote(mine);  // named again
  Note handOver = author->openNote(openId);
  handOver.setItem(u"DocAuthors", creatorOnly, ITEM_SUMMARY | ITEM_NAMES | ITEM_READWRITERS);
  EXPECT_EQ(STORE_STATUS(author->saveNote(handOver)), NOERROR);
  EXPECT_EQ(STORE_STATUS(author->saveNote(handOver)), ERR_NOACCESS);  // now as stored: not named
}
