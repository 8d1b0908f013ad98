#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "notes_platform/store/db_path.h"
#include "notes_platform/store/installation.h"
#include "store_test_support.h"

using namespace notes::store;

TEST(Installation, NotesIniAloneIsAWholeInstallation) {
  TestInstallation home;
  Installation inst = home.installation();
  EXPECT_TRUE(inst.exists());
  EXPECT_EQ(inst.dataDirectory(), QDir::cleanPath(home.path("data")));
  EXPECT_EQ(inst.userName(), "CN=Jane Doe/O=Acme");
  EXPECT_FALSE(inst.clientState().running);
  EXPECT_TRUE(inst.servers().empty());
  EXPECT_TRUE(inst.databaseFiles(u"").isEmpty());

  EXPECT_FALSE(Installation(home.path("nowhere")).exists());
  EXPECT_EQ(STORE_STATUS(Installation(home.path("nowhere")).requireExists()), ERR_NO_INSTALLATION);
}

TEST(Installation, ClientStateAndNotesIniValuesPersist) {
  TestInstallation home;
  Installation inst = home.installation();
  inst.setClientState({true, "Hub/Acme!!mail/jdoe.nsf", "000008FA"});
  inst.setNotesIniValue(u"Custom", "value");
  Installation again = home.installation();
  ClientState state = again.clientState();
  EXPECT_TRUE(state.running);
  EXPECT_EQ(state.currentDatabase, "Hub/Acme!!mail/jdoe.nsf");
  EXPECT_EQ(state.currentDocument, "000008FA");
  EXPECT_EQ(again.notesIniValue(u"custom"), "value");
  EXPECT_EQ(again.userName(), "CN=Jane Doe/O=Acme");
}

TEST(Installation, ServersResolveByEveryFormOfTheirName) {
  TestInstallation home;
  home.addServer("Hub", "CN=Hub/O=Acme");
  home.addServer("Dev", "Srv/Dev/Acme");
  home.addServer("Down", "CN=Down/O=Acme", false);
  Installation inst = home.installation();
  ASSERT_EQ(inst.servers().size(), 3u);
  for (const char* name : {"CN=Hub/O=Acme", "Hub/Acme", "hub", "cn=hub/o=acme"})
    EXPECT_EQ(inst.findServer(QString::fromUtf8(name))->name, "CN=Hub/O=Acme") << name;
  EXPECT_EQ(inst.findServer(u"Srv")->name, "CN=Srv/OU=Dev/O=Acme");
  EXPECT_FALSE(inst.findServer(u"Hub/Other"));

  EXPECT_EQ(inst.dataDirectoryOf(u"Hub"), home.path("servers/Hub/data"));
  EXPECT_EQ(STORE_STATUS(inst.dataDirectoryOf(u"Down/Acme")), ERR_SERVER_NOT_RESPONDING);
  EXPECT_EQ(STORE_STATUS(inst.dataDirectoryOf(u"Nowhere")), ERR_NO_SUCH_SERVER);
}

TEST(Installation, ListsDatabaseFilesOfADataDirectory) {
  TestInstallation home;
  for (const char* file :
       {"data/names.nsf", "data/mail/jdoe.nsf", "data/MAIL2/X.NSF", "data/pernames.ntf", "data/notes.txt"})
    home.writeFile(QString::fromUtf8(file), "");
  EXPECT_EQ(home.installation().databaseFiles(u""),
            (QStringList{"mail/jdoe.nsf", "MAIL2/X.NSF", "names.nsf", "pernames.ntf"}));
}

TEST(DatabasePaths, StayInsideTheirDataDirectory) {
  TestInstallation home;
  home.writeFile("data/Mail/JDoe.nsf", "");
  home.writeFile("secret.nsf", "");
  const QString base = QDir::cleanPath(home.path("data"));

  EXPECT_EQ(resolveInside(base, u"mail\\jdoe.nsf"), base + "/Mail/JDoe.nsf");
  EXPECT_EQ(resolveInside(base, base + "/Mail/JDoe.nsf"), base + "/Mail/JDoe.nsf");
  EXPECT_EQ(resolveInside(base, u"new/db.nsf"), base + "/new/db.nsf");

  ASSERT_TRUE(QFile::link(home.path("secret.nsf"), home.path("data/link.nsf")));
  ASSERT_TRUE(QFile::link(home.path("nothing.nsf"), home.path("data/dangling.nsf")));
  // A link to a folder, outside and inside, in the middle of the path.
  ASSERT_TRUE(QDir().mkpath(home.path("outside")));
  ASSERT_TRUE(QFile::link(home.path("outside"), home.path("data/out")));
  ASSERT_TRUE(QFile::link(home.path("data/Mail"), home.path("data/inbox")));
  EXPECT_EQ(resolveInside(base, u"inbox/jdoe.nsf"), base + "/inbox/JDoe.nsf");
  for (QString path : {QString("../secret.nsf"), QString("mail/../../secret.nsf"), home.path("secret.nsf"),
                       QString("link.nsf"), QString("dangling.nsf"), QString(".."), QString("out/new.nsf")})
    EXPECT_EQ(STORE_STATUS(resolveInside(base, path)), ERR_NOACCESS) << path.toStdString();
  EXPECT_EQ(STORE_STATUS(resolveInside(base, u"")), ERR_BAD_PARAM);
  EXPECT_EQ(STORE_STATUS(resolveInside(base, QString(300, 'a'))), ERR_PATH_TOO_LONG);

  EXPECT_EQ(splitNetPath(u"Hub/Acme!!mail/x.nsf"),
            std::make_pair(QString("Hub/Acme"), QString("mail/x.nsf")));
  EXPECT_EQ(splitNetPath(u"!!mail/x.nsf"), std::make_pair(QString(), QString("mail/x.nsf")));
  EXPECT_EQ(splitNetPath(u"names.nsf"), std::make_pair(QString(), QString("names.nsf")));
  EXPECT_EQ(joinNetPath(u"", u"names.nsf"), "names.nsf");
}
