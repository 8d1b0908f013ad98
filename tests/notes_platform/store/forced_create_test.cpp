#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "notes_platform/store/database.h"
#include "notes_platform/store/installation.h"
#include "store_test_support.h"

using namespace notes::store;

namespace {

// Replacing a database by forced creation: who may, and that the file is never missing.
class ForcedCreateTest : public ::testing::Test {
 protected:
  void SetUp() override { home.addServer("Hub", "CN=Hub/O=Acme"); }

  // Creates the database as Jane Doe, Manager, with one document and an ACL naming the other users.
  void createWithOneDocument(QStringView server, QStringView path) {
    Database::create(inst, server, path, DBCLASS_NOTEFILE, false);
    auto db = Database::open(inst, server, path);
    Acl acl = db->acl();
    acl.set({"-Default-", AccessLevel::NoAccess, false, false, {}});
    acl.set({"Reader/Acme", AccessLevel::Reader, false, false, {}});
    acl.set({"Designer/Acme", AccessLevel::Designer, true, true, {}});
    acl.set({"Manager/Acme", AccessLevel::Manager, true, true, {}});
    db->setAcl(acl);
    Note note;
    note.appendItem(Item{"Subject", ITEM_SUMMARY, encodeText(u"keep me")});
    db->saveNote(note);
  }

  QStringList leftOvers(const QString& folder) const {
    return QDir(home.path(folder)).entryList({"*.creating-*"}, QDir::Files);
  }

  TestInstallation home;
  Installation inst = home.installation();
};

}  // namespace

TEST_F(ForcedCreateTest, OnlyTheManagerOfTheDatabaseMayReplaceIt) {
  const struct {
    const char* user;
    STATUS status;
  } users[] = {
      {"CN=Nobody/O=Acme", ERR_NOACCESS},
      {"CN=Reader/O=Acme", ERR_NOACCESS},
      {"CN=Designer/O=Acme", ERR_NOACCESS},
      {"CN=Manager/O=Acme", NOERROR},
  };
  for (const char16_t* server : {u"", u"Hub"}) {
    for (const auto& user : users) {
      SCOPED_TRACE(std::string(user.user) + (server[0] ? " on the server" : " locally"));
      QDir(home.path("data")).removeRecursively();
      QDir(home.path("servers/Hub/data")).removeRecursively();
      createWithOneDocument(server, u"target.nsf");
      EXPECT_EQ(STORE_STATUS(Database::create(inst, server, u"target.nsf", DBCLASS_NOTEFILE, true,
                                              QString::fromLatin1(user.user))),
                user.status);
      auto db = Database::open(inst, server, u"target.nsf");
      EXPECT_EQ(db->noteIds().size(), user.status == NOERROR ? 0u : 1u);
      if (user.status == NOERROR) {
        EXPECT_EQ(db->acl().accessFor(QString::fromLatin1(user.user)).level, AccessLevel::Manager);
      }
    }
  }
}

TEST_F(ForcedCreateTest, AKilledReplacementLeavesTheOldOrTheNewDatabaseAndNoLeftOvers) {
  createWithOneDocument(u"", u"target.nsf");
  int killedMidWay = 0;
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        for (;;) Database::create(inst, u"", u"target.nsf", DBCLASS_NOTEFILE, true);
      } catch (...) {
      }
      _exit(1);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::global()->bounded(30000)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the replacing process stopped on its own";
    killedMidWay += !leftOvers("data").isEmpty();
    ASSERT_EQ(STORE_STATUS(Database::open(inst, u"", u"target.nsf")->info()), NOERROR);
    EXPECT_TRUE(leftOvers("data").isEmpty()) << leftOvers("data").join(", ").toStdString();
  }
  // The kills must have met replacements half-way for the rounds to show anything.
  EXPECT_GT(killedMidWay, 0);
  RecordProperty("RoundsKilledMidWay", killedMidWay);
}

TEST_F(ForcedCreateTest, AnAbandonedBuildIsRemovedAlsoFromAFolderReadBefore) {
  // The folder is an hour old when first read, so the read that found no build is remembered; a build
  // left there since must still be found, also when the folder's time is put back afterwards.
  const auto ageFolder = [&] {
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(home.path("data")).constData(), times, 0), 0);
  };
  createWithOneDocument(u"", u"target.nsf");
  for (const bool timePutBack : {false, true}) {
    SCOPED_TRACE(timePutBack ? "the folder's time put back" : "the folder's time left");
    ageFolder();
    Database::open(inst, u"", u"target.nsf");
    Database::open(inst, u"", u"target.nsf");  // the folder as the read before found it
    QFile build(home.path("data/target.nsf.creating-0badf00d"));
    ASSERT_TRUE(build.open(QIODevice::WriteOnly));
    build.close();
    if (timePutBack) ageFolder();
    ASSERT_EQ(leftOvers("data").size(), 1);
    Database::open(inst, u"", u"target.nsf");
    EXPECT_TRUE(leftOvers("data").isEmpty()) << leftOvers("data").join(", ").toStdString();
  }
}
