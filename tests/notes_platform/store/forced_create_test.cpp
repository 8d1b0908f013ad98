#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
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

  // Builds left beside the databases or in their hidden build folder, and that folder itself.
  QStringList leftOvers(const QString& folder) const {
    QStringList found = QDir(home.path(folder)).entryList({"*.creating-*"}, QDir::Files);
    const QDir builds(home.path(folder + "/.creating"));
    if (builds.exists()) {
      found << ".creating";
      found << builds.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    return found;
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

TEST_F(ForcedCreateTest, AnOpenRemovesAbandonedBuildsAndKeepsOneStillBeingBuilt) {
  createWithOneDocument(u"", u"target.nsf");
  ASSERT_TRUE(QDir(home.path("data")).mkdir(".creating"));
  const auto make = [&](const char* name) {
    QFile file(home.path(QString("data/.creating/") + name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  };
  make("target.nsf.creating-0badf00d");
  make("target.nsf.creating-0badf00d-wal");
  make("target.nsf.creating-11111111");
  // The second build's builder is alive: it holds the lock an abandoned build has lost.
  QFile live(home.path("data/.creating/target.nsf.creating-11111111"));
  ASSERT_TRUE(live.open(QIODevice::ReadOnly));
  ASSERT_EQ(::flock(live.handle(), LOCK_EX | LOCK_NB), 0);

  Database::open(inst, u"", u"target.nsf");
  EXPECT_EQ(leftOvers("data"), QStringList({".creating", "target.nsf.creating-11111111"}));

  live.close();
  Database::open(inst, u"", u"target.nsf");
  EXPECT_TRUE(leftOvers("data").isEmpty()) << leftOvers("data").join(", ").toStdString();
  EXPECT_EQ(STORE_STATUS(Database::open(inst, u"", u"target.nsf")->info()), NOERROR);
}
