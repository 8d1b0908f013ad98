/*
 * Tests how the C face handles database paths, opening and creation. OSPathNetConstruct joins a
 * server and a file with "!!" inside a MAXPATH buffer. NSFDbOpen returns a distinct status for
 * each kind of failure and gives a handle only on success. NSFDbCreate refuses to overwrite an
 * existing database or to use an unknown class.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <string>

#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/store/database.h"
#include "test_store_fixture.h"

using StoreDatabases = StoreCapiTest;

TEST_F(StoreDatabases, NetworkPathsAreBuiltWithinTheirBuffer) {
  char path[MAXPATH];
  ASSERT_EQ(OSPathNetConstruct(nullptr, "Hub/Acme", "mail\\jdoe.nsf", path), NOERROR);
  EXPECT_STREQ(path, "Hub/Acme!!mail\\jdoe.nsf");
  ASSERT_EQ(OSPathNetConstruct(nullptr, "", "names.nsf", path), NOERROR);
  EXPECT_STREQ(path, "names.nsf");
  // A null or empty server leaves the file path alone.
  ASSERT_EQ(OSPathNetConstruct(nullptr, nullptr, "names.nsf", path), NOERROR);
  EXPECT_STREQ(path, "names.nsf");
  std::string longName(MAXPATH, 'x');
  // MAXPATH characters plus "Hub!!" cannot fit, and the buffer is left as an empty string rather
  // than partly filled.
  EXPECT_EQ(OSPathNetConstruct(nullptr, "Hub", longName.c_str(), path), ERR_BUFFER_TOO_SMALL);
  EXPECT_STREQ(path, "");
  EXPECT_EQ(OSPathNetConstruct(nullptr, "Hub", nullptr, path), ERR_BAD_PARAM);
  EXPECT_EQ(OSPathNetConstruct(nullptr, "Hub", "x.nsf", nullptr), ERR_BAD_PARAM);
}

TEST_F(StoreDatabases, OpenAnswersEveryFailureWithItsStatus) {
  home.addServer("Hub", "CN=Hub/O=Acme");
  // Down is registered as a server that does not answer. The damaged file is 8192 repeated bytes
  // in the data directory.
  home.addServer("Down", "CN=Down/O=Acme", false);
  home.writeFile("data/damaged.nsf", QByteArray(8192, '\x7f'));
  ASSERT_EQ(NSFDbCreate("Hub!!names.nsf", DBCLASS_NOTEFILE, FALSE), NOERROR);
  ASSERT_EQ(NSFDbCreate("locked.nsf", DBCLASS_NOTEFILE, FALSE), NOERROR);
  {
    auto db = notes::store::Database::open(home.installation(), u"", u"locked.nsf");
    notes::store::Acl acl = db->acl();
    // Jane gets no access, so her open of locked.nsf fails with ERR_NOACCESS.
    acl.set({"CN=Jane Doe/O=Acme", notes::store::AccessLevel::NoAccess, false, false, {}});
    db->setAcl(acl);
  }
  struct Case {
    const char* path;
    STATUS status;
  } cases[] = {
      {"Hub/Acme!!names.nsf", NOERROR},
      {"CN=Hub/O=Acme!!names.nsf", NOERROR},
      {"missing.nsf", ERR_NOEXIST},
      {"Down/Acme!!names.nsf", ERR_SERVER_NOT_RESPONDING},
      {"Elsewhere!!names.nsf", ERR_NO_SUCH_SERVER},
      {"locked.nsf", ERR_NOACCESS},
      {"damaged.nsf", ERR_DB_CORRUPT},
      {"../notes.ini", ERR_NOACCESS},
      {"", ERR_BAD_PARAM},
  };
  for (const Case& c : cases) {
    // Starting from a non-null value shows that a failed open resets the handle to NULLHANDLE.
    DBHANDLE db = 12345;
    EXPECT_EQ(NSFDbOpen(c.path, &db), c.status) << c.path;
    EXPECT_EQ(db != NULLHANDLE, c.status == NOERROR) << c.path;
    if (db) {
      EXPECT_EQ(NSFDbClose(db), NOERROR);
    }
  }
  EXPECT_EQ(NSFDbOpen(nullptr, nullptr), ERR_BAD_PARAM);
  EXPECT_EQ(NSFDbClose(NULLHANDLE), ERR_INVALID_HANDLE);
  // Closing a null handle or one never issued gives ERR_INVALID_HANDLE.
  EXPECT_EQ(NSFDbClose(0xDEAD), ERR_INVALID_HANDLE);
}

TEST_F(StoreDatabases, CreateKeepsAnExistingDatabase) {
  ASSERT_EQ(NSFDbCreate("empty.nsf", DBCLASS_NOTECLIPBOARD, FALSE), NOERROR);
  {
    auto db = notes::store::Database::open(home.installation(), u"", u"empty.nsf");
    notes::store::Note note;
    note.appendItem({"Subject", ITEM_SUMMARY, notes::store::encodeText(u"keep")});
    // The saved note is what proves the second NSFDbCreate left the existing file untouched.
    db->saveNote(note);
  }
  EXPECT_EQ(NSFDbCreate("empty.nsf", DBCLASS_NOTECLIPBOARD, FALSE), ERR_DB_EXISTS);
  EXPECT_EQ(notes::store::Database::open(home.installation(), u"", u"empty.nsf")->noteIds().size(), 1u);
  // An unknown class fails with ERR_BAD_DBCLASS and leaves no file behind.
  EXPECT_EQ(NSFDbCreate("odd.nsf", 0x4242, FALSE), ERR_BAD_DBCLASS);
  EXPECT_FALSE(QFileInfo::exists(home.path("data/odd.nsf")));
  EXPECT_EQ(NSFDbCreate(nullptr, DBCLASS_NOTEFILE, FALSE), ERR_BAD_PARAM);
}
