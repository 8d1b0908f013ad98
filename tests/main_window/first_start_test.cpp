#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "main_window/first_start.h"
#include "runtime/message_box.h"
#include "tests/common/recording_message_boxes.h"

namespace {

// Points the Notes installation folder somewhere else for the length of one test.
class NotesHome {
 public:
  explicit NotesHome(const QString& path) : old_(qgetenv("BRIMLODE_NOTES_HOME")) {
    qputenv("BRIMLODE_NOTES_HOME", path.toUtf8());
  }
  ~NotesHome() { qputenv("BRIMLODE_NOTES_HOME", old_); }

 private:
  QByteArray old_;
};

TEST(FirstStart, CreatesTheSampleInstallationWhereThereIsNone) {
  QTemporaryDir dir;
  const QString home = dir.filePath(QStringLiteral("notes"));
  NotesHome notesHome(home);
  runtime::RecordingMessageBoxes boxes;

  prepareNotesInstallation();

  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_TRUE(QFile::exists(home + QStringLiteral("/notes.ini")));
  EXPECT_TRUE(QFile::exists(home + QStringLiteral("/data/names.nsf")));
}

TEST(FirstStart, LeavesAnExistingInstallationAlone) {
  QTemporaryDir dir;
  QFile ini(dir.filePath(QStringLiteral("notes.ini")));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[Notes]\r\nDirectory=" + dir.path().toUtf8() + "\r\n");
  ini.close();
  NotesHome notesHome(dir.path());
  runtime::RecordingMessageBoxes boxes;

  prepareNotesInstallation();

  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("data/names.nsf"))));
}

TEST(FirstStart, SaysSoWhenTheFolderCannotTakeAnInstallation) {
  // A folder that holds files but no notes.ini is somebody else's: it is not touched.
  QTemporaryDir dir;
  QFile other(dir.filePath(QStringLiteral("keep.txt")));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.close();
  NotesHome notesHome(dir.path());
  runtime::RecordingMessageBoxes boxes;

  prepareNotesInstallation();

  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_TRUE(boxes.shown()[0].prompt.startsWith(
      QStringLiteral("The sample Notes installation could not be created: ")));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("keep.txt")});
}

}  // namespace
