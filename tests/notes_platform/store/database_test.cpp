#include <gtest/gtest.h>
#include <sqlite3.h>
#include <optional>

#include <QFile>
#include <QFileInfo>
#include <functional>

#include "notes_platform/store/database.h"
#include "notes_platform/store/installation.h"
#include "notes_platform/store/timedate.h"
#include "store_test_support.h"

using namespace notes::store;

namespace {

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Database::create(inst, u"", u"mail/jdoe.nsf", DBCLASS_NOTEFILE, false);
    db = Database::open(inst, u"", u"mail/jdoe.nsf");
  }

  Note memo(const QString& subject) {
    Note note;
    note.appendItem(Item{"Form", ITEM_SUMMARY, encodeText(u"Memo")});
    note.appendItem(Item{"Subject", ITEM_SUMMARY, encodeText(subject)});
    return note;
  }

  TestInstallation home;
  Installation inst = home.installation();
  std::shared_ptr<Database> db;
};

}  // namespace

TEST_F(DatabaseTest, CreateOpenAndTheHeader) {
  EXPECT_EQ(db->filePath(), "mail/jdoe.nsf");
  EXPECT_EQ(db->fileName(), "jdoe.nsf");
  EXPECT_EQ(db->server(), "");
  EXPECT_GT(db->size(), 0);
  EXPECT_EQ(db->access().level, AccessLevel::Manager);

  DatabaseInfo info = db->info();
  EXPECT_EQ(info.dbClass, DBCLASS_NOTEFILE);
  EXPECT_EQ(info.replicaIdText().size(), 17);
  info.title = "John's mail";
  info.templateName = "";
  info.designTemplateName = "StdR50Mail";
  db->setInfo(info);
  DatabaseInfo again = Database::open(inst, u"", u"MAIL\\JDOE.NSF")->info();
  EXPECT_EQ(again.title, "John's mail");
  EXPECT_EQ(again.designTemplateName, "StdR50Mail");
  EXPECT_EQ(again.replicaIdText(), info.replicaIdText());

  Database::create(inst, u"", u"pernames.ntf", DBCLASS_BY_EXTENSION, false);
  EXPECT_EQ(Database::open(inst, u"", u"pernames.ntf")->info().dbClass, DBCLASS_TEMPLATEFILE);
  EXPECT_EQ(STORE_STATUS(Database::create(inst, u"", u"x.nsf", 0x1234, false)), ERR_BAD_DBCLASS);
}

TEST_F(DatabaseTest, CreatingOverAnExistingDatabaseLeavesItUntouchedUnlessForced) {
  Note note = memo("keep me");
  db->saveNote(note);
  EXPECT_EQ(STORE_STATUS(Database::create(inst, u"", u"mail/jdoe.nsf", DBCLASS_NOTECLIPBOARD, false)),
            ERR_DB_EXISTS);
  EXPECT_EQ(Database::open(inst, u"", u"mail/jdoe.nsf")->noteIds().size(), 1u);
  db.reset();
  Database::create(inst, u"", u"mail/jdoe.nsf", DBCLASS_NOTECLIPBOARD, true);
  auto replaced = Database::open(inst, u"", u"mail/jdoe.nsf");
  EXPECT_TRUE(replaced->noteIds().empty());
  EXPECT_EQ(replaced->info().dbClass, DBCLASS_NOTECLIPBOARD);
}

TEST_F(DatabaseTest, OpenReportsMissingDamagedAndForeignFiles) {
  home.writeFile("data/garbage.nsf", QByteArray(4096, 'x'));
  {
    QFile foreign(home.path("data/foreign.nsf"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
  }
  home.addServer("Hub", "CN=Hub/O=Acme");
  home.addServer("Down", "CN=Down/O=Acme", false);
  struct Case {
    const char16_t* server;
    const char16_t* path;
    STATUS status;
  } cases[] = {
      {u"", u"missing.nsf", ERR_NOEXIST},
      {u"", u"garbage.nsf", ERR_DB_CORRUPT},
      {u"", u"foreign.nsf", ERR_NOT_A_DATABASE},
      {u"Hub", u"mail/jdoe.nsf", ERR_NOEXIST},
      {u"Down", u"names.nsf", ERR_SERVER_NOT_RESPONDING},
      {u"Nowhere/Acme", u"names.nsf", ERR_NO_SUCH_SERVER},
      {u"", u"../notes.ini", ERR_NOACCESS},
  };
  for (const Case& c : cases)
    EXPECT_EQ(STORE_STATUS(Database::open(inst, c.server, c.path)), c.status)
        << QString::fromUtf16(c.path).toStdString();
}

TEST_F(DatabaseTest, ServerDatabasesLiveInTheServersDataDirectory) {
  home.addServer("Hub", "CN=Hub/O=Acme");
  Database::create(inst, u"Hub/Acme", u"names.nsf", DBCLASS_NOTEFILE, false);
  EXPECT_TRUE(QFileInfo::exists(home.path("servers/Hub/data/names.nsf")));
  auto onServer = Database::open(inst, u"hub", u"names.nsf");
  EXPECT_EQ(onServer->server(), "CN=Hub/O=Acme");
  EXPECT_EQ(STORE_STATUS(Database::open(inst, u"", u"names.nsf")), ERR_NOEXIST);
}

TEST_F(DatabaseTest, NotesRoundTripWholeWithItemsInOrder) {
  Note note = memo("Hello");
  note.appendItem(Item{"Body", 0, encodeRaw(TYPE_COMPOSITE, QByteArray("\x01\x02\x00\x03", 4))});
  note.appendItem(Item{"Subject", ITEM_SUMMARY, encodeText(u"second item of the same name")});
  note.appendItem(Item{"Empty", 0, encodeRaw(TYPE_TEXT, {})});
  db->saveNote(note);

  EXPECT_NE(note.id(), 0u);
  EXPECT_EQ(note.id() % 4, 0u);
  EXPECT_FALSE(note.unid().isNull());
  EXPECT_TRUE(hasDate(note.created()) && hasTime(note.created()));

  Note loaded = db->openNote(note.id());
  ASSERT_EQ(loaded.itemCount(), 5);
  EXPECT_EQ(loaded.itemAt(0).name, "Form");
  EXPECT_EQ(loaded.itemAt(2).value, note.itemAt(2).value);
  EXPECT_EQ(loaded.itemAt(3).flags, ITEM_SUMMARY);
  EXPECT_EQ(decodeTexts(loaded.item(u"SUBJECT")->value), QStringList{"Hello"});
  EXPECT_EQ(loaded.itemAt(4).value, encodeRaw(TYPE_TEXT, {}));
  EXPECT_EQ(loaded.unid(), note.unid());
  EXPECT_TRUE(sameTimeDate(loaded.modified(), note.modified()));
  EXPECT_EQ(db->openNoteByUnid(note.unid()).id(), note.id());

  loaded.setItem(u"subject", encodeText(u"Changed"), ITEM_SUMMARY);
  loaded.removeItems(u"Empty");
  db->saveNote(loaded);
  Note reloaded = db->openNote(note.id());
  ASSERT_EQ(reloaded.itemCount(), 3);
  EXPECT_EQ(reloaded.itemAt(1).name, "Subject");
  EXPECT_EQ(decodeTexts(reloaded.itemAt(1).value), QStringList{"Changed"});
  EXPECT_EQ(reloaded.indexOf(u"Subject", 2), -1);
}

TEST_F(DatabaseTest, BadNoteIdsAndDeletion) {
  Note first = memo("first");
  Note second = memo("second");
  db->saveNote(first);
  db->saveNote(second);
  for (NOTEID bad : {0u, first.id() + 1, 0x7FFFFFFCu, NOTE_ID_SPECIAL | NOTE_CLASS_ICON})
    EXPECT_EQ(STORE_STATUS(db->openNote(bad)), ERR_INVALID_NOTE) << bad;
  EXPECT_EQ(STORE_STATUS(db->deleteNote(0x7FFFFFFCu)), ERR_INVALID_NOTE);

  db->deleteNote(first.id());  // leaves a stub that nobody reads
  db->deleteNote(second.id(), UPDATE_FORCE | UPDATE_NOSTUB);
  EXPECT_TRUE(db->noteIds().empty());
  EXPECT_EQ(STORE_STATUS(db->openNote(first.id())), ERR_INVALID_NOTE);
  EXPECT_EQ(STORE_STATUS(db->openNoteByUnid(first.unid())), ERR_INVALID_NOTE);
  EXPECT_EQ(STORE_STATUS(db->deleteNote(second.id(), UPDATE_NOSTUB)), ERR_INVALID_NOTE);

  // Note IDs are never given out twice, not even after the last note went.
  Note third = memo("third");
  db->saveNote(third);
  EXPECT_GT(third.id(), second.id());
}

TEST_F(DatabaseTest, TheIconNoteAnswersToItsSpecialId) {
  Note doc = memo("doc");
  db->saveNote(doc);
  Note icon(NOTE_CLASS_ICON);
  icon.appendItem(Item{"$Flags", ITEM_SUMMARY, encodeText(u"J7")});
  db->saveNote(icon);
  Note opened = db->openNote(0xFFFF0010u);
  EXPECT_EQ(opened.id(), icon.id());
  EXPECT_EQ(opened.noteClass(), NOTE_CLASS_ICON);
  EXPECT_EQ(db->resolveNoteId(NOTE_ID_SPECIAL | NOTE_CLASS_ICON), icon.id());
}

TEST_F(DatabaseTest, ASaveOverAnotherSaveIsAConflictUnlessForced) {
  Note note = memo("v1");
  db->saveNote(note);
  Note mine = db->openNote(note.id());
  auto other = Database::open(inst, u"", u"mail/jdoe.nsf");
  Note theirs = other->openNote(note.id());
  theirs.setItem(u"Subject", encodeText(u"theirs"), ITEM_SUMMARY);
  other->saveNote(theirs);

  mine.setItem(u"Subject", encodeText(u"mine"), ITEM_SUMMARY);
  EXPECT_EQ(STORE_STATUS(db->saveNote(mine)), kErrNoteConflict);
  EXPECT_EQ(decodeTexts(db->openNote(note.id()).item(u"Subject")->value), QStringList{"theirs"});
  db->saveNote(mine, UPDATE_FORCE);
  EXPECT_EQ(decodeTexts(other->openNote(note.id()).item(u"Subject")->value), QStringList{"mine"});
}

// A save writes only the items that changed: whatever the edit, the stored note reads back exactly as
// saved, also through another connection and after a forced save over someone else's change.
TEST_F(DatabaseTest, SavesAfterEditsStoreExactlyTheItemsInMemory) {
  auto names = [](const Note& note) {
    QStringList out;
    for (const Item& item : note.items())
      out << item.name + "=" + decodeTexts(item.value).value_or(QStringList{"?"}).join(",") + "/" +
                 QString::number(item.flags);
    return out;
  };
  // More items than one statement inserts, with names beyond ASCII.
  const auto appendMany = [](Note& n) {
    for (int i = 0; i < 37; ++i)
      n.appendItem(Item{QStringLiteral("Größe%1").arg(i), ITEM_SUMMARY, encodeText(QString::number(i))});
  };
  const std::vector<std::pair<const char*, std::function<void(Note&)>>> edits = {
      {"change one value", [](Note& n) { n.setItem(u"Subject", encodeText(u"changed"), ITEM_SUMMARY); }},
      {"change flags only", [](Note& n) { n.itemAt(0).flags = 0; }},
      {"append two",
       [](Note& n) {
         n.appendItem(Item{"A", ITEM_SUMMARY, encodeText(u"a")});
         n.appendItem(Item{"B", ITEM_SUMMARY, encodeText(u"b")});
       }},
      {"append more than a statement's rows", appendMany},
      {"remove from the middle", [](Note& n) { n.removeItemAt(1); }},
      {"remove the last", [](Note& n) { n.removeItemAt(n.itemCount() - 1); }},
      {"rename in place", [](Note& n) { n.itemAt(0).name = "Renamed"; }},
      {"remove all",
       [](Note& n) {
         while (n.itemCount() > 0) n.removeItemAt(0);
       }},
      {"add after emptying",
       [](Note& n) {
         n.appendItem(Item{"Again", ITEM_SUMMARY, encodeText(u"x")});
       }},
  };
  Note note = memo("v1");
  note.appendItem(Item{"Body", 0, encodeText(u"long text")});
  appendMany(note);
  db->saveNote(note);
  auto other = Database::open(inst, u"", u"mail/jdoe.nsf");
  for (const auto& [what, edit] : edits) {
    SCOPED_TRACE(what);
    edit(note);
    db->saveNote(note);
    EXPECT_EQ(names(db->openNote(note.id())), names(note));
    EXPECT_EQ(names(other->openNote(note.id())), names(note));
  }
  // Someone else's save in between: the forced save leaves the note as this one holds it, not a mix.
  Note theirs = other->openNote(note.id());
  theirs.appendItem(Item{"Theirs", ITEM_SUMMARY, encodeText(u"t")});
  theirs.setItem(u"Again", encodeText(u"theirs"), ITEM_SUMMARY);
  other->saveNote(theirs);
  note.appendItem(Item{"Mine", ITEM_SUMMARY, encodeText(u"m")});
  EXPECT_EQ(STORE_STATUS(db->saveNote(note)), kErrNoteConflict);
  db->saveNote(note, UPDATE_FORCE);
  EXPECT_EQ(names(other->openNote(note.id())), names(note));
  // A copy saved as a new note and then changed is stored whole in its new place.
  Note copy = db->openNote(note.id());
  copy.clearIdentity();
  db->saveNote(copy);
  copy.appendItem(Item{"CopiedBy", ITEM_SUMMARY, encodeText(u"me")});
  db->saveNote(copy);
  EXPECT_EQ(names(other->openNote(copy.id())), names(copy));
  EXPECT_EQ(names(other->openNote(note.id())).size() + 1, names(copy).size());
}

TEST_F(DatabaseTest, AttachmentsAreStoredWithTheirNoteAndGoWithTheirItem) {
  Note note = memo("with files");
  const QByteArray report(700, 'r');
  note.attachFile("report.pdf", report, currentTimeDate(), currentTimeDate());
  note.attachFile("notes.txt", "hello", currentTimeDate(), currentTimeDate());
  db->saveNote(note);

  Note loaded = db->openNote(note.id());
  std::vector<FileObject> files;
  for (const Item& item : loaded.items())
    if (item.isNamed(u"$FILE")) files.push_back(*decodeFileObject(item.value));
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].fileName, "report.pdf");
  EXPECT_EQ(files[0].fileSize, 700u);
  EXPECT_FALSE(files[0].objectId & Note::kPendingObject);
  EXPECT_EQ(db->attachmentContent(loaded, files[0]), report);
  EXPECT_EQ(db->attachmentContent(loaded, files[1]), "hello");

  // A copy in another database carries the bodies along; a note may not point at foreign bodies.
  Database::create(inst, u"", u"archive.nsf", DBCLASS_NOTEFILE, false);
  auto archive = Database::open(inst, u"", u"archive.nsf");
  Note foreign = db->openNote(note.id());
  EXPECT_EQ(STORE_STATUS(foreign.clearIdentity()), ERR_BAD_PARAM);  // bodies not loaded
  Note itemCopy;
  itemCopy.appendItem(*foreign.item(u"$FILE"));
  EXPECT_EQ(STORE_STATUS(archive->saveNote(itemCopy)), ERR_BAD_PARAM);
  EXPECT_EQ(STORE_STATUS(db->saveNote(itemCopy)), ERR_BAD_PARAM);  // another note's body, same database
  Note copy = db->openNote(note.id());
  db->loadAttachments(copy);
  copy.clearIdentity();
  archive->saveNote(copy);
  Note archived = archive->openNote(copy.id());
  EXPECT_EQ(archive->attachmentContent(archived, *decodeFileObject(archived.item(u"$FILE")->value)), report);

  // Removing the item removes the body.
  loaded.removeItemAt(loaded.indexOf(u"$FILE"));
  db->saveNote(loaded);
  EXPECT_EQ(STORE_STATUS(db->attachmentContent(db->openNote(note.id()), files[0])), ERR_INVALID_NOTE);
  EXPECT_EQ(db->attachmentContent(db->openNote(note.id()), files[1]), "hello");
}

TEST_F(DatabaseTest, DesignNotesAreFoundByNameOrAliasAndClass) {
  Note form(NOTE_CLASS_FORM);
  form.appendItem(Item{"$TITLE", ITEM_SUMMARY, encodeText(u"Memo|Mail")});
  db->saveNote(form);
  Note agent(NOTE_CLASS_FILTER);
  agent.appendItem(Item{"$TITLE", ITEM_SUMMARY, encodeText(u"Archive old mail|archiver")});
  db->saveNote(agent);
  Note view(NOTE_CLASS_VIEW);
  view.appendItem(Item{"$TITLE", ITEM_SUMMARY, encodeText(u"($Servers)")});
  db->saveNote(view);

  EXPECT_EQ(db->findDesignNote(u"archive old mail", NOTE_CLASS_FILTER), agent.id());
  EXPECT_EQ(db->findDesignNote(u" Archiver ", NOTE_CLASS_FILTER), agent.id());
  EXPECT_EQ(db->findDesignNote(u"Memo", NOTE_CLASS_FILTER), 0u);
  EXPECT_EQ(db->findDesignNote(u"Mail", NOTE_CLASS_FORM), form.id());
  EXPECT_EQ(db->findDesignNote(u"($Servers)", NOTE_CLASS_VIEW), view.id());
  EXPECT_EQ(db->noteIds(NOTE_CLASS_FORM | NOTE_CLASS_VIEW), (std::vector<NOTEID>{form.id(), view.id()}));
  EXPECT_TRUE(db->noteIds(NOTE_CLASS_DOCUMENT).empty());
}

TEST_F(DatabaseTest, ScansReadOnlyTheNamedItemsAndCannotBeSaved) {
  for (int i = 0; i < 3; ++i) {
    Note note = memo(QString::number(i));
    note.appendItem(Item{"Body", 0, encodeText(u"long text")});
    db->saveNote(note);
  }
  std::vector<Note> seen;
  db->scanNotes(NOTE_CLASS_DOCUMENT, {"subject"}, [&](const Note& note) {
    seen.push_back(note);
    return seen.size() < 2;
  });
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].itemCount(), 1);
  EXPECT_EQ(decodeTexts(seen[1].itemAt(0).value), QStringList{"1"});
  EXPECT_EQ(STORE_STATUS(db->saveNote(seen[0])), ERR_BAD_PARAM);

  int whole = 0;
  db->scanNotes(NOTE_CLASS_DOCUMENT, {}, [&](const Note& note) {
    whole += note.itemCount() == 3;
    return true;
  });
  EXPECT_EQ(whole, 3);
}

// A scan inside another's visitor lists its own notes and the outer one goes on with its own; a name read
// from note after note finds its item in each, one spelled otherwise or not asked for too.
TEST_F(DatabaseTest, ScansOfItemsNestAndFindNamesReadAgain) {
  for (int i = 0; i < 3; ++i) {
    Note note = memo(QString::number(i));
    db->saveNote(note);
  }
  const QString subject = QStringLiteral("SUBJECT");
  const QString form = QStringLiteral("Form");
  QStringList read;
  std::vector<std::size_t> inner;
  db->scanItems(NOTE_CLASS_DOCUMENT, {"subject"}, [&](const Database::ScannedNote& note) {
    std::size_t count = 0;
    db->scanItems(NOTE_CLASS_DOCUMENT, {}, [&](const Database::ScannedNote&) { return ++count > 0; });
    inner.push_back(count);
    for (const QString& name : {subject, form})
      read << decodeTexts(note.value(name).value_or(QByteArrayView())).value_or(QStringList{"-"}).join(",");
    return true;
  });
  EXPECT_EQ(inner, (std::vector<std::size_t>{3, 3, 3}));
  // "Form" was not asked for, so it is not read.
  EXPECT_EQ(read, (QStringList{"0", "-", "1", "-", "2", "-"}));
}

// A scan asked for some names takes the items whose names match them without regard to ASCII case; a name
// of the same length that differs is not taken, and long names match as short ones do.
TEST_F(DatabaseTest, ScansChooseItemsByNameAsTheFileComparesNames) {
  const QString longName = QString(70, QLatin1Char('L'));
  Note note;
  for (const QString& name : {QStringLiteral("SUBJECT"), QStringLiteral("Subjekt"), QStringLiteral("Form"),
                              longName, QStringLiteral("Größe")})
    note.appendItem(Item{name, ITEM_SUMMARY, encodeText(name)});
  db->saveNote(note);
  QStringList taken;
  db->scanNotes(NOTE_CLASS_DOCUMENT, {"subject", longName.toLower(), "größe"}, [&](const Note& scanned) {
    for (const Item& item : scanned.items()) taken << item.name;
    return true;
  });
  EXPECT_EQ(taken, (QStringList{"SUBJECT", longName, "Größe"}));
}

// "$Name" comes from the profile index where the file has it and from the walk over the items where it
// does not; either way a scanned note holds the same items in their order, an item that is a Readers
// item too once. Opening a file of the first version of the tables, without the short lists, for
// writing adds them and brings the file to the present version.
TEST_F(DatabaseTest, ScansGiveProfileNamesInTheirPlaceWithOrWithoutTheirIndex) {
  Note profile = memo("settings");
  profile.insertItem(1, Item{"$Name", ITEM_SUMMARY, encodeText(u"$profile_008settings_")});
  db->saveNote(profile);
  Note plain = memo("plain");
  db->saveNote(plain);
  Note guarded = memo("guarded");
  guarded.insertItem(
      1, Item{"$NAME", ITEM_SUMMARY | ITEM_READERS | ITEM_NAMES, encodeText(u"CN=Jane Doe/O=Acme")});
  guarded.appendItem(Item{"DocReaders", ITEM_SUMMARY | ITEM_READERS | ITEM_NAMES, encodeText(u"[Admin]")});
  db->saveNote(guarded);
  const std::vector<QStringList> expected = {
      {"$Name", "Subject"}, {"Subject"}, {"$NAME", "Subject", "DocReaders"}};
  auto scanned = [&](Database& database) {
    std::vector<QStringList> names;
    database.scanNotes(NOTE_CLASS_DOCUMENT, {"subject", "$name"}, [&](const Note& note) {
      names.emplace_back();
      for (const Item& item : note.items()) names.back() << item.name;
      return true;
    });
    return names;
  };
  // The file's short lists and the version of its tables.
  auto schema = [&] {
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(home.path("data/mail/jdoe.nsf")).constData(), &raw), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(
        raw,
        "SELECT group_concat(name, ' ') || ' v' || (SELECT user_version FROM pragma_user_version) "
        "FROM (SELECT name FROM sqlite_schema WHERE name IN ('items_profile_names', "
        "'notes_with_readers') ORDER BY name)",
        -1, &s, nullptr);
    QString text = sqlite3_step(s) == SQLITE_ROW
                       ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)))
                       : QString();
    sqlite3_finalize(s);
    sqlite3_close(raw);
    return text;
  };
  auto rawExec = [&](const char* sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(home.path("data/mail/jdoe.nsf")).constData(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
  };
  const QString present = QStringLiteral("items_profile_names notes_with_readers v2");

  EXPECT_EQ(schema(), present);
  EXPECT_EQ(scanned(*db), expected);
  rawExec("DROP INDEX items_profile_names");
  EXPECT_EQ(scanned(*db), expected);
  EXPECT_EQ(scanned(*Database::open(inst, u"", u"mail/jdoe.nsf")), expected);
  rawExec("DROP INDEX notes_with_readers; PRAGMA user_version = 1");
  EXPECT_EQ(scanned(*Database::open(inst, u"", u"mail/jdoe.nsf")), expected);
  EXPECT_EQ(schema(), present);
}

TEST_F(DatabaseTest, ReadOnlyFilesOpenButRefuseChanges) {
  Note note = memo("fixed");
  db->saveNote(note);
  db.reset();
  const QString file = home.path("data/mail/jdoe.nsf");
  QFile::setPermissions(file, QFile::ReadOwner);
  // A user whom permissions do not stop meets a file the file system keeps unchanged.
  std::optional<ImmutableWhileAlive> immutable;
  if (QFileInfo(file).isWritable()) immutable.emplace(file);
  if (immutable && !immutable->isSet()) GTEST_SKIP() << "running as a user who writes anything";
  auto readOnly = Database::open(inst, u"", u"mail/jdoe.nsf");
  EXPECT_TRUE(readOnly->isReadOnly());
  Note loaded = readOnly->openNote(note.id());
  EXPECT_EQ(STORE_STATUS(readOnly->saveNote(loaded)), ERR_READONLY);
  EXPECT_EQ(STORE_STATUS(readOnly->deleteNote(note.id())), ERR_READONLY);
}

// A read that ends early (one row of several, a failure half-way) must not keep the connection's
// snapshot: later saves would fail as busy and reads would stay stale.
TEST_F(DatabaseTest, EveryReadEndsItsSnapshotSoLaterSavesAndReadsSeeOtherWriters) {
  const std::vector<std::pair<const char*, std::function<void(Database&, NOTEID gone)>>> reads = {
      {"size", [](Database& d, NOTEID) { d.size(); }},
      {"change stamp", [](Database& d, NOTEID) { d.changeStamp(); }},
      {"save of a note deleted elsewhere",
       [this](Database& d, NOTEID gone) {
         Note stale = d.openNote(gone);
         auto other = Database::open(inst, u"", d.filePath());
         other->deleteNote(gone);
         EXPECT_EQ(STORE_STATUS(d.saveNote(stale)), ERR_INVALID_NOTE);
       }},
      {"delete of a note deleted elsewhere",
       [this](Database& d, NOTEID gone) {
         auto other = Database::open(inst, u"", d.filePath());
         other->deleteNote(gone);
         EXPECT_EQ(STORE_STATUS(d.deleteNote(gone)), ERR_INVALID_NOTE);
       }},
  };
  for (const auto& [name, read] : reads) {
    SCOPED_TRACE(name);
    Note victim = memo("victim");
    db->saveNote(victim);
    Note mine = memo("mine");
    db->saveNote(mine);
    read(*db, victim.id());
    // Another connection commits after the read.
    auto other = Database::open(inst, u"", u"mail/jdoe.nsf");
    Note theirs = memo("theirs");
    other->saveNote(theirs);
    for (int round = 0; round < 3; ++round) {
      mine.setItem(u"Subject", encodeText(QString::number(round)), ITEM_SUMMARY);
      EXPECT_EQ(STORE_STATUS(db->saveNote(mine)), NOERROR) << round;
    }
    EXPECT_EQ(STORE_STATUS(db->openNote(theirs.id())), NOERROR);
  }
}

TEST_F(DatabaseTest, ASpecialIdNamesOnlyTheDesignNoteOfItsOneClass) {
  Note doc = memo("doc");
  db->saveNote(doc);
  Note form(NOTE_CLASS_FORM);
  form.appendItem(Item{"$TITLE", ITEM_SUMMARY, encodeText(u"Memo")});
  db->saveNote(form);
  EXPECT_EQ(db->resolveNoteId(NOTE_ID_SPECIAL | NOTE_CLASS_FORM), form.id());
  for (WORD noteClass : {WORD(0), WORD(NOTE_CLASS_DOCUMENT), WORD(NOTE_CLASS_DOCUMENT | NOTE_CLASS_FORM),
                         WORD(NOTE_CLASS_ALL), WORD(NOTE_CLASS_ICON)}) {
    SCOPED_TRACE(noteClass);
    const NOTEID special = NOTE_ID_SPECIAL | noteClass;
    EXPECT_EQ(db->resolveNoteId(special), 0u);
    EXPECT_EQ(STORE_STATUS(db->openNote(special)), ERR_INVALID_NOTE);
    EXPECT_EQ(STORE_STATUS(db->deleteNote(special)), ERR_INVALID_NOTE);
  }
  EXPECT_EQ(db->noteIds(NOTE_CLASS_DOCUMENT | NOTE_CLASS_FORM), (std::vector<NOTEID>{doc.id(), form.id()}));
}

TEST_F(DatabaseTest, ADamagedSchemaIsACorruptDatabase) {
  Note note = memo("kept");
  db->saveNote(note);
  db.reset();
  for (const char* damage :
       {"DROP TABLE items", "ALTER TABLE notes RENAME COLUMN unid TO x", "DROP TABLE acl"}) {
    SCOPED_TRACE(damage);
    const QString path = QStringLiteral("damaged-%1.nsf").arg(qHash(QString::fromLatin1(damage)));
    QFile::copy(home.path("data/mail/jdoe.nsf"), home.path("data/" + path));
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(home.path("data/" + path)).constData(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, damage, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    EXPECT_EQ(STORE_STATUS(Database::open(inst, u"", path)->openNote(note.id())), ERR_DB_CORRUPT);
  }
}

TEST_F(DatabaseTest, AReadOnlyDatabaseInAReadOnlyFolderCanBeRead) {
  Note note = memo("fixed");
  db->saveNote(note);
  db.reset();
  const QString folder = home.path("data/mail");
  QFile::setPermissions(folder + "/jdoe.nsf", QFile::ReadOwner);
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
  // A user whom permissions do not stop meets a file and folder the file system keeps unchanged.
  std::optional<ImmutableWhileAlive> immutableFile, immutableFolder;
  if (QFileInfo(folder).isWritable()) {
    immutableFile.emplace(folder + "/jdoe.nsf");
    immutableFolder.emplace(folder);
  }
  const bool unwritable = !immutableFile || (immutableFile->isSet() && immutableFolder->isSet());
  if (unwritable) {
    auto readOnly = Database::open(inst, u"", u"mail/jdoe.nsf");
    EXPECT_TRUE(readOnly->isReadOnly());
    EXPECT_EQ(decodeTexts(readOnly->openNote(note.id()).item(u"Subject")->value), QStringList{"fixed"});
    EXPECT_EQ(STORE_STATUS(readOnly->saveNote(note)), ERR_READONLY);
  }
  immutableFolder.reset();
  immutableFile.reset();
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (!unwritable) GTEST_SKIP() << "running as a user who writes anything";
}

// A note opened without its items reads them when first asked: as they were when it was opened, or,
// when someone else changed the note in between, as they are then, read whole, with its save a conflict
// unless forced; a note deleted in between fails. A note is never saved without its items.
TEST_F(DatabaseTest, ANoteOpenedWithoutItemsReadsThemWhenAsked) {
  auto texts = [](const Note& note) {
    QStringList out;
    for (const Item& item : note.items())
      out << item.name + "=" + decodeTexts(item.value).value_or(QStringList{"?"}).join(",");
    return out;
  };
  Note note = memo("v1");
  note.appendItem(Item{"Body", 0, encodeText(u"long text")});
  db->saveNote(note);
  const NOTEID id = note.id();
  auto other = Database::open(inst, u"", u"mail/jdoe.nsf");

  Note head = db->openNoteHead(id);
  EXPECT_FALSE(head.hasItemsRead());
  EXPECT_EQ(head.unid(), note.unid());
  EXPECT_EQ(head.itemCount(), 0);
  EXPECT_EQ(STORE_STATUS(db->saveNote(head)), ERR_BAD_PARAM);
  EXPECT_EQ(STORE_STATUS(head.clearIdentity()), ERR_BAD_PARAM);
  db->loadItems(head);
  EXPECT_EQ(texts(head), texts(note));
  // One item changed: the others stay as they were.
  head.setItem(u"Subject", encodeText(u"v2"), ITEM_SUMMARY);
  db->saveNote(head);
  EXPECT_EQ(texts(other->openNote(id)), (QStringList{"Form=Memo", "Subject=v2", "Body=long text"}));

  // Changed by someone else before its items are read.
  Note late = db->openNoteHead(id);
  Note theirs = other->openNote(id);
  theirs.setItem(u"Subject", encodeText(u"theirs"), ITEM_SUMMARY);
  theirs.appendItem(Item{"Theirs", ITEM_SUMMARY, encodeText(u"t")});
  other->saveNote(theirs);
  db->loadItems(late);
  EXPECT_EQ(texts(late), texts(theirs));
  late.setItem(u"Subject", encodeText(u"mine"), ITEM_SUMMARY);
  EXPECT_EQ(STORE_STATUS(db->saveNote(late)), kErrNoteConflict);
  EXPECT_EQ(texts(other->openNote(id)), texts(theirs));
  db->saveNote(late, UPDATE_FORCE);
  EXPECT_EQ(texts(other->openNote(id)), texts(late));

  // Several at once, one of them deleted by someone else in between: that one stays without items and
  // fails when it is read alone; the note ID given twice opens twice.
  Note second = memo("second");
  db->saveNote(second);
  std::vector<std::optional<Note>> heads = db->openNoteHeads({id, 0x7FF0, second.id(), id});
  ASSERT_EQ(heads.size(), 4u);
  EXPECT_FALSE(heads[1]);
  ASSERT_TRUE(heads[0] && heads[2] && heads[3]);
  other->deleteNote(second.id());
  db->loadItems(std::vector<Note*>{&*heads[0], &*heads[2], &*heads[3]});
  EXPECT_EQ(texts(*heads[0]), texts(late));
  EXPECT_EQ(texts(*heads[3]), texts(late));
  EXPECT_FALSE(heads[2]->hasItemsRead());
  EXPECT_EQ(STORE_STATUS(db->loadItems(*heads[2])), ERR_INVALID_NOTE);
  EXPECT_EQ(STORE_STATUS(db->saveNote(*heads[2])), ERR_BAD_PARAM);
  EXPECT_EQ(STORE_STATUS(db->openNoteHead(second.id())), ERR_INVALID_NOTE);
  EXPECT_FALSE(db->openNoteHeads({second.id()})[0]);
}

TEST_F(DatabaseTest, TheLastCloseLeavesEverySaveInTheFileItself) {
  // However the connections end, once the last is closed the file alone holds every save: a copy of
  // it has them all, and no log or log index is left beside it.
  const QString file = home.path("data/mail/jdoe.nsf");
  const struct {
    const char* order;
    bool writerClosesFirst;
  } orders[] = {{"the writer closes last", false}, {"a reader closes last", true}};
  int saved = 0;
  for (const auto& order : orders) {
    SCOPED_TRACE(order.order);
    auto reader = Database::open(inst, u"", u"mail/jdoe.nsf");
    EXPECT_EQ(reader->noteIds().size(), static_cast<std::size_t>(saved));
    Note note = memo(QStringLiteral("saved %1").arg(saved));
    db->saveNote(note);
    ++saved;
    if (order.writerClosesFirst) {
      db.reset();
      reader.reset();
    } else {
      reader.reset();
      db.reset();
    }
    EXPECT_FALSE(QFileInfo::exists(file + "-wal"));
    EXPECT_FALSE(QFileInfo::exists(file + "-shm"));
    const QString copy = home.path("data/mail/copy.nsf");
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(file, copy));
    EXPECT_EQ(Database::open(inst, u"", u"mail/copy.nsf")->noteIds().size(), static_cast<std::size_t>(saved));
    db = Database::open(inst, u"", u"mail/jdoe.nsf");
  }
}
