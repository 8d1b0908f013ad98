#include "notes_platform/store/file_replace.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_writes/whole_file.h"
#include "notes_platform/store/store_error.h"

namespace notes::store {
namespace {

const QLatin1String kBuildMark(".creating-");
// Builds are made in a hidden folder of the target's folder, so that an open, which must clear what
// killed builders left, looks at one name that is not there rather than reading a folder of databases.
// A rename from it to the target stays within one file system.
const QLatin1String kBuildFolder(".creating");

// flock locks are apart from SQLite's own (fcntl) locks, so SQLite's open and close of the same file
// leave them alone.
bool lockExclusively(int fd, bool wait) {
  return ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0;
}

void syncFolderOf(const QString& file) {
  file_writes::syncFolder(QFileInfo(file).path());
}

QString buildFolderOf(const QString& target) {
  return QFileInfo(target).path() + QLatin1Char('/') + kBuildFolder;
}

// The build folder goes once its last build has: removing a folder that still holds one fails.
void removeBuildFolderIfEmpty(const QString& folder) {
  ::rmdir(QFile::encodeName(folder).constData());
}

QString newBuildPath(const QString& target) {
  return buildFolderOf(target) + QLatin1Char('/') + QFileInfo(target).fileName() + kBuildMark +
         QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

}  // namespace

BuildingFile::BuildingFile(const QString& target) : target_(target) {
  const QString folder = buildFolderOf(target);
  const QByteArray folderName = QFile::encodeName(folder);
  // An open that clears abandoned builds removes the folder when it finds it empty, which it may do
  // between the folder's making and the build's: the build is then tried again.
  for (int attempt = 0;; ++attempt) {
    if (::mkdir(folderName.constData(), 0777) != 0 && errno != EEXIST)
      fail(ERR_DB_IO, folder + QStringLiteral(": ") + qt_error_string(errno));
    path_ = newBuildPath(target);
    lock_.setFileName(path_);
    if (lock_.open(QIODevice::ReadWrite | QIODevice::NewOnly)) break;
    if (attempt == 8 || QFileInfo(folder).isDir())
      fail(ERR_DB_IO, path_ + QStringLiteral(": ") + lock_.errorString());
  }
  if (!lockExclusively(lock_.handle(), true)) {
    const QString reason = qt_error_string(errno);
    lock_.close();
    QFile::remove(path_);
    removeBuildFolderIfEmpty(folder);
    fail(ERR_DB_IO, path_ + QStringLiteral(": ") + reason);
  }
}

BuildingFile::~BuildingFile() {
  if (!placed_) {
    QFile::remove(path_);
    removeSideFiles(path_);
  }
  lock_.close();
  removeBuildFolderIfEmpty(buildFolderOf(target_));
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
  // Every open comes here: in the common case this is one look at a name that is not there.
  const QString folder = buildFolderOf(target);
  const QByteArray folderName = QFile::encodeName(folder);
  struct stat status {};
  if (::stat(folderName.constData(), &status) != 0 || !S_ISDIR(status.st_mode)) return;
  const QByteArray prefix = QFile::encodeName(QFileInfo(target).fileName() + kBuildMark);
  std::vector<QByteArray> builds;
  if (DIR* dir = ::opendir(folderName.constData())) {
    while (const dirent* entry = ::readdir(dir)) {
      const QByteArrayView name(entry->d_name);
      if (!name.startsWith(prefix) || name.endsWith("-wal") || name.endsWith("-shm") ||
          name.endsWith("-journal"))
        continue;
      builds.emplace_back(name.toByteArray());
    }
    ::closedir(dir);
  }
  for (const QByteArray& name : builds) {
    const QString path = folder + QLatin1Char('/') + QFile::decodeName(name);
    QFile build(path);
    // A build whose lock can be had has no builder any more (a folder or other non-file fails here).
    if (!QFileInfo(path).isFile() || !build.open(QIODevice::ReadOnly) ||
        !lockExclusively(build.handle(), false))
      continue;
    QFile::remove(path);
    removeSideFiles(path);
  }
  removeBuildFolderIfEmpty(folder);
}

void removeSideFiles(const QString& file) {
  for (const char* suffix : {"-wal", "-shm", "-journal"}) QFile::remove(file + QLatin1String(suffix));
}

}  // namespace notes::store
