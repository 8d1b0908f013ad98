// Files written whole or not at all: a full disk at any byte leaves the old file, a link of the file's
// name is replaced rather than followed, and the permissions of a replaced file stay.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "runtime/profile_file.h"
#include "runtime/whole_file.h"
#include "tests/common/run_time_failure.h"

namespace {

class WholeFile : public ::testing::Test {
 protected:
  QString path(const QString& name) const { return dir_.filePath(name); }
  static QByteArray contentOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  // Every entry of the folder, hidden ones included.
  QStringList entries() const {
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }

  QTemporaryDir dir_{qEnvironmentVariable("BRIMLODE_TEST_SANDBOX", QDir::tempPath()) +
                     QStringLiteral("/whole-XXXXXX")};
};

TEST_F(WholeFile, AFullDiskAtAnyByteLeavesTheOldFileAsItWas) {
  const QString file = path("dump.txt");
  runtime::writeWholeFile(file, "old content");
  const QByteArray content(40000, 'n');  // larger than any buffer a layer below might keep
  for (qint64 room : {qint64(0), qint64(1), qint64(16383), qint64(39999)}) {
    SCOPED_TRACE(room);
    const runtime::SmallDisk disk(room);
    EXPECT_EQ(errorNumberOf([&] { runtime::writeWholeFile(file, content); }), 61);
    EXPECT_EQ(contentOf(file), "old content");
    EXPECT_EQ(entries(), QStringList{"dump.txt"});
  }
  const runtime::SmallDisk disk(40000);
  runtime::writeWholeFile(file, content);
  EXPECT_EQ(contentOf(file), content);
}

TEST_F(WholeFile, ALinkOfTheFilesNameIsReplacedNotFollowed) {
  const QString victim = path("victim.txt");
  runtime::writeWholeFile(victim, "keep me");
  ASSERT_TRUE(QFile::link(victim, path("link.txt")));
  runtime::writeWholeFile(path("link.txt"), "new");
  EXPECT_EQ(contentOf(victim), "keep me");
  EXPECT_FALSE(QFileInfo(path("link.txt")).isSymLink());
  EXPECT_EQ(contentOf(path("link.txt")), "new");
}

TEST_F(WholeFile, AReplacedFileKeepsItsPermissionsAndFailuresNameTheirCause) {
  const QString file = path("script.sh");
  runtime::writeWholeFile(file, "old");
  ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0750), 0);
  runtime::writeWholeFile(file, "new");
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0750u);

  EXPECT_EQ(errorNumberOf([&] { runtime::writeWholeFile(path("missing/x.txt"), "x"); }), 76);
  EXPECT_EQ(errorNumberOf([&] { runtime::writeWholeFile(QString(), "x"); }), 52);
  EXPECT_EQ(errorNumberOf([&] { runtime::writeWholeFile(dir_.path(), "x"); }), 75);
}

// Several changes of a settings file go in one write: a failure leaves every old line in place.
TEST_F(WholeFile, ProfileChangesAreWrittenInOneStep) {
  const QString file = path("Brimlode.ini");
  runtime::writeWholeFile(file, "[Brimlode]\r\nSource=Local\r\n[SourceDB]\r\nold.nsf\r\n");
  const QByteArray before = contentOf(file);
  {
    runtime::ProfileFileChanges changes(file);
    changes.writeString("SourceDB", std::nullopt, std::nullopt);
    changes.writeString("Brimlode", QStringLiteral("Source"), QStringLiteral("CN=Hub"));
    EXPECT_EQ(errorNumberOf([&] { changes.appendLines({"a\nb"}); }), 5);
    EXPECT_EQ(contentOf(file), before);  // nothing is written before save()
    const runtime::SmallDisk disk(3);
    EXPECT_EQ(errorNumberOf([&] { changes.save(); }), 61);
    EXPECT_EQ(contentOf(file), before);
  }
  runtime::ProfileFileChanges changes(file);
  changes.writeString("SourceDB", std::nullopt, std::nullopt);
  changes.appendLines({"[SourceDB]", "new.nsf"});
  changes.save();
  EXPECT_EQ(contentOf(file), "[Brimlode]\r\nSource=Local\r\n[SourceDB]\r\nnew.nsf\r\n");
}

}  // namespace
