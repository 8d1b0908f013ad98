#include "notes_platform/store/file_replace.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "notes_platform/store/file_stamp.h"
#include "notes_platform/store/store_error.h"

namespace notes::store {
namespace {

const QLatin1String kBuildMark(".creating-");

// flock locks are apart from SQLite's own (fcntl) locks, so SQLite's open and close of the same file
// leave them alone.
bool lockExclusively(int fd, bool wait) {
  return ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0;
}

void syncFolderOf(const QString& file) {
  const int fd = ::open(QFile::encodeName(QFileInfo(file).path()).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

BuildingFile::BuildingFile(const QString& target)
    : target_(target),
      path_(target + kBuildMark +
            QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'))),
      lock_(path_) {
  if (!lock_.open(QIODevice::ReadWrite | QIODevice::NewOnly) || !lockExclusively(lock_.handle(), true))
    fail(ERR_DB_IO, path_ + QStringLiteral(": ") + lock_.errorString());
}

BuildingFile::~BuildingFile() {
  if (!placed_) {
    QFile::remove(path_);
    removeSideFiles(path_);
  }
}

void BuildingFile::sync() {
  if (::fsync(lock_.handle()) != 0) fail(ERR_DB_IO, path_ + QStringLiteral(": cannot be written to disk"));
}

bool BuildingFile::moveIntoPlace() {
  // Qt's rename never replaces an existing file.
  if (!QFile::rename(path_, target_)) {
    if (QFileInfo::exists(target_)) return false;
    fail(ERR_DB_IO, QStringLiteral("Cannot create %1").arg(target_));
  }
  placed_ = true;
  syncFolderOf(target_);
  return true;
}

void BuildingFile::replaceTarget() {
  if (std::rename(QFile::encodeName(path_).constData(), QFile::encodeName(target_).constData()) != 0)
    fail(ERR_DB_IO, QStringLiteral("Cannot replace %1").arg(target_));
  placed_ = true;
  removeSideFiles(target_);
  syncFolderOf(target_);
}

void removeAbandonedBuilds(const QString& target) {
  const QFileInfo info(target);
  // Every open comes here. A folder that has not changed since a read of it found no build of the file
  // is not read again, as a build made since would have changed it; otherwise it is read with plain
  // readdir and only names of builds of this file are looked at (listing it through QDir cost more
  // than the rest of a small search's open).
  struct Clean {
    std::mutex mutex;
    std::map<QString, FileStamp> folderOf;  // by file: its folder when a read found no build of it
  };
  static auto* clean = new Clean;  // never destroyed: databases may be opened at exit
  const timespec now = currentTime();
  const std::optional<FileStamp> folderStamp = stampOf(info.path());
  {
    const std::lock_guard lock(clean->mutex);
    const auto found = clean->folderOf.find(target);
    if (found != clean->folderOf.end() && folderStamp && found->second == *folderStamp) return;
  }
  const QByteArray folder = QFile::encodeName(info.path());
  const QByteArray prefix = QFile::encodeName(info.fileName() + kBuildMark);
  std::vector<QByteArray> builds;
  bool read = false;
  if (DIR* dir = ::opendir(folder.constData())) {
    read = true;
    while (const dirent* entry = ::readdir(dir)) {
      const QByteArrayView name(entry->d_name);
      if (!name.startsWith(prefix) || name.endsWith("-wal") || name.endsWith("-shm") ||
          name.endsWith("-journal"))
        continue;
      builds.emplace_back(name.toByteArray());
    }
    ::closedir(dir);
  }
  {
    const std::lock_guard lock(clean->mutex);
    if (read && builds.empty() && folderStamp && isSettled(*folderStamp, now))
      clean->folderOf[target] = *folderStamp;
    else
      clean->folderOf.erase(target);
  }
  for (const QByteArray& name : builds) {
    const QString path = info.dir().filePath(QFile::decodeName(name));
    QFile build(path);
    // A build whose lock can be had has no builder any more (a folder or other non-file fails here).
    if (!QFileInfo(path).isFile() || !build.open(QIODevice::ReadOnly) ||
        !lockExclusively(build.handle(), false))
      continue;
    QFile::remove(path);
    removeSideFiles(path);
  }
}

void removeSideFiles(const QString& file) {
  for (const char* suffix : {"-wal", "-shm", "-journal"}) QFile::remove(file + QLatin1String(suffix));
}

}  // namespace notes::store
