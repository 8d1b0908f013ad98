#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "notes_access/create_object.h"
#include "notes_platform/automation/notes_automation.h"
#include "runtime/run_time_error.h"
#include "tests/common/run_time_failure.h"

using namespace notes::automation;

namespace {

// An installation of notes.ini alone, made the one libnnotes.so reads.
class BareInstallation {
 public:
  BareInstallation() {
    QFile ini(dir_.filePath("notes.ini"));
    EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Notes]\nDirectory=data\nUserName=CN=Jane Doe/O=Acme\n");
    QDir(dir_.path()).mkpath("data");
    qputenv("BRIMLODE_NOTES_HOME", dir_.path().toUtf8());
  }
  ~BareInstallation() { qunsetenv("BRIMLODE_NOTES_HOME"); }

 private:
  QTemporaryDir dir_{qEnvironmentVariable("BRIMLODE_TEST_SANDBOX", QDir::tempPath()) + "/binding-XXXXXX"};
};

}  // namespace

TEST(CreateObject, ABackEndSessionComesFromTheLibraryAndItsErrorsAreRunTimeErrors) {
  BareInstallation home;
  auto session = Globals::CreateObject<NotesSession>("Lotus.NotesSession");
  session->Initialize();
  EXPECT_EQ(session->UserName(), "CN=Jane Doe/O=Acme");

  auto missing = session->GetDatabase("", "none.nsf");
  EXPECT_FALSE(missing->IsOpen());
  try {
    missing->GetDocumentByID("8F6");
    FAIL() << "a database that is not open gave a document";
  } catch (...) {
    const runtime::RunTimeError e = runtime::currentError();
    EXPECT_EQ(e.number(), 4063);
    EXPECT_EQ(e.description(), "Database none.nsf has not been opened yet");
    EXPECT_EQ(e.source(), "NotesDatabase");
  }
}

TEST(CreateObject, ObjectsThatNeedTheClientCannotBeCreatedWithoutIt) {
  BareInstallation home;
  EXPECT_EQ(errorNumberOf([] { Globals::CreateObject("Notes.NotesSession"); }), 429);
  EXPECT_EQ(errorNumberOf([] { Globals::CreateObject("Notes.NotesUIWorkSpace"); }), 429);
  EXPECT_EQ(errorNumberOf([] { Globals::CreateObject("Notes.NoSuchClass"); }), 429);
  // Stored in a reference of another class: a type mismatch.
  EXPECT_EQ(errorNumberOf([] { Globals::CreateObject<NotesDatabase>("Lotus.NotesSession"); }), 13);
}
