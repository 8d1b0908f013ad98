#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <utility>
#include <vector>

#include "file_writes/whole_file.h"
#include "notes_platform/store/profile_file.h"
#include "store_test_support.h"
#include "tests/common/child_processes.h"

using namespace notes::store;

TEST(ProfileFile, ReadsSectionsAndKeysWithoutRegardToCase) {
  TestInstallation dir;
  dir.writeFile(
      "p.ini", "; comment\r\n[Notes]\r\nDirectory=C:\\Notes\\Data\r\nKey = a=b \r\n[Other]\r\nKey=other\r\n");
  ProfileFile ini(dir.path("p.ini"));
  EXPECT_TRUE(ini.exists());
  EXPECT_EQ(ini.value(u"notes", u"DIRECTORY"), "C:\\Notes\\Data");
  EXPECT_EQ(ini.value(u"Notes", u"key"), " a=b ");  // everything after the first "="
  EXPECT_EQ(ini.value(u"Other", u"Key"), "other");
  EXPECT_EQ(ini.value(u"Notes", u"Missing", "fallback"), "fallback");
  EXPECT_EQ(ini.keys(u"Notes"), (QStringList{"Directory", "Key"}));
  EXPECT_FALSE(ProfileFile(dir.path("none.ini")).exists());
}

TEST(ProfileFile, WritesKeepOtherLinesAndTheLineEnds) {
  TestInstallation dir;
  dir.writeFile("p.ini", "; keep me\r\n[Notes]\r\nA=1\r\n\r\n[Other]\r\nB=2\r\n");
  ProfileFile ini(dir.path("p.ini"));
  ini.setValue(u"notes", u"a", "10");
  ini.setValue(u"Notes", u"New", "n");
  ini.setValue(u"Added", u"C", "3");
  ini.remove(u"Other", u"b");
  ini.save();
  QFile file(dir.path("p.ini"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(),
            QByteArray("; keep me\r\n[Notes]\r\nA=10\r\nNew=n\r\n\r\n[Other]\r\n[Added]\r\nC=3\r\n"));
}

TEST(ProfileFile, ASaveThatChangesNothingLeavesTheFileAlone) {
  TestInstallation dir;
  dir.writeFile("p.ini", "[Notes]\r\nA=1\r\n");
  const QString path = dir.path("p.ini");
  const auto modified = [&] { return QFileInfo(path).lastModified(); };
  const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(hourAgo, QFileDevice::FileModificationTime));
  }
  const QDateTime before = modified();
  ProfileFile ini(path);
  ini.setValue(u"notes", u"a", "1");
  ini.save();
  EXPECT_EQ(modified(), before);
  ini.setValue(u"Notes", u"A", "2");
  ini.save();
  EXPECT_NE(modified(), before);
  EXPECT_EQ(ProfileFile(path).value(u"Notes", u"A"), "2");
}

TEST(ProfileFile, LinesNotChangedKeepTheirBytesAndBadKeysOrValuesAreRefused) {
  TestInstallation dir;
  const QByteArray latin1 = "[Notes]\nCity=M\xFCnchen\nA=1\n";
  dir.writeFile("p.ini", latin1);
  ProfileFile ini(dir.path("p.ini"));
  for (const auto& [key, value] : std::vector<std::pair<QString, QString>>{
           {"A", "x\n[Injected]\nKey=y"}, {"A", "x\ry"}, {"a=b", "v"}, {"a\nb", "v"}, {"", "v"}})
    EXPECT_EQ(STORE_STATUS(ini.setValue(u"Notes", key, value)), ERR_BAD_PARAM) << key.toStdString();
  EXPECT_EQ(STORE_STATUS(ini.setValue(u"No]tes", u"k", "v")), ERR_BAD_PARAM);
  ini.setValue(u"Notes", u"A", "2");
  ini.save();
  QFile file(dir.path("p.ini"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("[Notes]\nCity=M\xFCnchen\nA=2\n"));
}

// A save is written whole or not at all: a disk that fills up at any byte leaves the old file as it was
// and no temporary file behind, and says that the disk is full; other failures say ERR_DB_IO.
TEST(ProfileFile, AFailedSaveLeavesTheOldFile) {
  TestInstallation dir;
  const QByteArray old = "[Notes]\r\nDirectory=data\r\n";
  dir.writeFile("notes.ini", old);
  const auto content = [&] {
    QFile file(dir.path("notes.ini"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  };
  for (qint64 room : {qint64(0), qint64(1), qint64(old.size() + 10)}) {
    SCOPED_TRACE(room);
    ProfileFile ini(dir.path("notes.ini"));
    ini.setValue(u"Notes", u"Long", QString(5000, u'x'));
    const file_writes::SmallDisk disk(room);
    EXPECT_EQ(STORE_STATUS(ini.save()), ERR_DISK_FULL);
    EXPECT_EQ(content(), old);
    EXPECT_EQ(QDir(dir.home()).entryList({"*notes.ini*"}, QDir::Files | QDir::Hidden),
              QStringList{"notes.ini"});
  }
  ProfileFile elsewhere(dir.path("missing/notes.ini"));
  elsewhere.setValue(u"Notes", u"A", "1");
  EXPECT_EQ(STORE_STATUS(elsewhere.save()), ERR_DB_IO);
}

TEST(ProfileFile, ConcurrentWritersKeepEveryKey) {
  TestInstallation dir;
  dir.writeFile("notes.ini", "[Notes]\nDirectory=data\n");
  constexpr int kWriters = 8, kKeys = 50;
  runInChildProcesses(kWriters, [&](int w) {
    for (int k = 0; k < kKeys; ++k) {
      ProfileFile ini(dir.path("notes.ini"));  // read, then changed and saved a moment later
      ini.setValue(u"Notes", QStringLiteral("w%1k%2").arg(w).arg(k), QString::number(k));
      ini.save();
    }
  });
  ProfileFile ini(dir.path("notes.ini"));
  int kept = 0;
  for (int w = 0; w < kWriters; ++w)
    for (int k = 0; k < kKeys; ++k)
      kept += ini.value(u"Notes", QStringLiteral("w%1k%2").arg(w).arg(k)) == QString::number(k);
  EXPECT_EQ(kept, kWriters * kKeys);
  EXPECT_EQ(ini.value(u"Notes", u"Directory"), "data");
}

TEST(ProfileFile, AFileReadBeforeIsReadAgainOnceItChanges) {
  // Each file is an hour old when first read, so the read is kept; every change must still be seen,
  // also those that leave the size, or the size and the modification time, as they were.
  const QDateTime anHourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
  const auto writeOld = [&](const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
    ASSERT_TRUE(file.flush());  // the time is set after the last write
    ASSERT_TRUE(file.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
  };
  const struct {
    const char* change;
    std::function<void(const QString&)> make;
    const char* expected;  // nullptr: the file is gone
  } changes[] = {
      {"written in place, same size",
       [&](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         ASSERT_TRUE(file.seek(13));
         ASSERT_EQ(file.write("Bobby"), 5);
       },
       "Bobby"},
      {"written in place, same size and time",
       [&](const QString& path) { writeOld(path, "[Notes]\nUser=Carol\n"); }, "Carol"},
      {"replaced by another file",
       [&](const QString& path) {
         writeOld(path + ".new", "[Notes]\nUser=Diana\n");
         ASSERT_TRUE(QFile::remove(path));
         ASSERT_TRUE(QFile::rename(path + ".new", path));
       },
       "Diana"},
      {"removed", [&](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }, nullptr},
  };
  TestInstallation dir;
  for (const auto& change : changes) {
    SCOPED_TRACE(change.change);
    const QString path = dir.path(QStringLiteral("%1.ini").arg(&change - changes));
    writeOld(path, "[Notes]\nUser=Alice\n");
    ASSERT_EQ(ProfileFile(path).value(u"Notes", u"User"), "Alice");
    ASSERT_EQ(ProfileFile(path).value(u"Notes", u"User"), "Alice");  // now from the earlier read
    change.make(path);
    const ProfileFile again(path);
    EXPECT_EQ(again.exists(), change.expected != nullptr);
    EXPECT_EQ(again.value(u"Notes", u"User"),
              change.expected ? QString::fromLatin1(change.expected) : QString());
  }
}
