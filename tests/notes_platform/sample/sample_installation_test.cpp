#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>

#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/sample/first_start.h"
#include "notes_platform/store/database.h"
#include "notes_platform/store/installation.h"
#include "sample_test_support.h"

using namespace notes::sample;
using notes::store::Database;
using notes::store::Installation;

namespace {

// One sample installation for every test that only reads it.
class SampleInstallation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TestFolder;
    QString error;
    built_ = ensureSampleInstallation(folder_->home(), &error);
    error_ = new QString(error);
  }
  static void TearDownTestSuite() {
    delete folder_;
    delete error_;
  }

  static QString home() { return folder_->home(); }
  static Installation installation() { return Installation(home()); }
  static std::shared_ptr<Database> open(const QString& server, const QString& path) {
    return Database::open(installation(), server, path);
  }
  static TestFolder* folder_;
  static bool built_;
  static QString* error_;
};

TestFolder* SampleInstallation::folder_ = nullptr;
bool SampleInstallation::built_ = false;
QString* SampleInstallation::error_ = nullptr;

}  // namespace

TEST_F(SampleInstallation, BuildsInItsHomeAndLeavesNothingBeside) {
  ASSERT_TRUE(built_) << error_->toStdString();
  EXPECT_TRUE(installation().exists());
  EXPECT_EQ(installation().notesIniValue(u"NotesProgram"), home());
  // Nothing of the building folder stays behind.
  const QStringList beside = QDir(folder_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  EXPECT_EQ(beside, QStringList{"notes"});
}

TEST_F(SampleInstallation, TheAgentsActionReadsThroughTheCApi) {
  NotesHomeScope scope(home());
  ASSERT_EQ(NotesInitExtended(0, nullptr), NOERROR);
  DBHANDLE db = NULLHANDLE;
  ASSERT_EQ(NSFDbOpen("mail/jdoe.nsf", &db), NOERROR);
  NOTEID id = 0;
  ASSERT_EQ(NIFFindDesignNote(db, "Archive old memos", NOTE_CLASS_FILTER, &id), NOERROR);
  NOTEHANDLE note = NULLHANDLE;
  ASSERT_EQ(NSFNoteOpen(db, id, 0, &note), NOERROR);

  BLOCKID value{};
  DWORD length = 0;
  ASSERT_EQ(NSFItemInfo(note, "$AssistInfo", 11, nullptr, nullptr, &value, &length), NOERROR);
  EXPECT_GE(length, 40u);
  ASSERT_EQ(NSFItemInfo(note, "$AssistAction", 13, nullptr, nullptr, &value, &length), NOERROR);
  void* p = static_cast<char*>(OSLockObject(value.pool)) + value.block;
  DWORD fields[4] = {0, 0, 0, 0};
  for (DWORD& field : fields) ASSERT_EQ(ODSReadMemory(&p, ODS_WORD, &field, 1), NOERROR);
  std::string text;
  for (DWORD i = 8; i <= fields[3] && static_cast<char*>(p)[i] != 0; ++i) text += static_cast<char*>(p)[i];
  OSUnlockObject(value.pool);
  EXPECT_EQ(text.rfind("SELECT Form = \"Memo\"", 0), 0u) << text;

  EXPECT_EQ(NSFNoteClose(note), NOERROR);
  EXPECT_EQ(NSFDbClose(db), NOERROR);
  DHANDLE list = NULLHANDLE;
  ASSERT_EQ(NSGetServerList(nullptr, &list), NOERROR);
  EXPECT_EQ(ListGetNumEntries(OSLockObject(list), FALSE), 3);
  OSUnlockObject(list);
  OSMemFree(list);
  NotesTerm();
}

TEST_F(SampleInstallation, ServersDatabasesAndTheirRefusals) {
  const auto servers = installation().servers();
  ASSERT_EQ(servers.size(), 3u);
  int reachableWithDatabases = 0;
  for (const auto& server : servers)
    reachableWithDatabases += server.reachable && !installation().databaseFiles(server.name).isEmpty();
  EXPECT_EQ(reachableWithDatabases, 2);
  EXPECT_EQ(STORE_STATUS(open("Hub", "mail/jsmith.nsf")), ERR_NOACCESS);
  EXPECT_EQ(STORE_STATUS(open("Spoke", "apps/orders.nsf")), ERR_SERVER_NOT_RESPONDING);
  EXPECT_TRUE(open({}, "discussion.nsf")->isFullTextIndexed());
}

TEST(FirstStart, LeavesAnInstallationAndAForeignFolderAlone) {
  TestFolder folder;
  QString error;

  // An existing empty folder takes the sample.
  ASSERT_TRUE(QDir().mkpath(folder.home()));
  ASSERT_TRUE(ensureSampleInstallation(folder.home(), &error)) << error.toStdString();
  // A second start finds the installation and changes nothing.
  Installation(folder.home()).setNotesIniValue(u"UserName", "CN=Someone Else/O=Acme");
  EXPECT_TRUE(ensureSampleInstallation(folder.home(), &error));
  EXPECT_EQ(Installation(folder.home()).userName(), "CN=Someone Else/O=Acme");

  // A folder with files but no notes.ini is not ours to fill.
  const QString foreign = folder.path() + "/foreign";
  ASSERT_TRUE(QDir().mkpath(foreign));
  QFile stray(foreign + "/keep.txt");
  ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
  stray.close();
  EXPECT_FALSE(ensureSampleInstallation(foreign, &error));
  EXPECT_TRUE(error.contains("notes.ini")) << error.toStdString();
  EXPECT_EQ(QDir(foreign).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"keep.txt"});
  EXPECT_FALSE(ensureSampleInstallation(foreign, nullptr));
}
