#include "file_writes/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file_writes {

namespace {

// The room left on the simulated small disk; none when the real disk is used.
std::optional<qint64>& smallDiskRoom() {
  static std::optional<qint64> room;
  return room;
}

// Writes everything or sets errno and returns false.
bool writeAll(int fd, const QByteArray& bytes) {
  const char* data = bytes.constData();
  qint64 left = bytes.size();
  while (left > 0) {
    qint64 chunk = left;
    if (auto& room = smallDiskRoom()) {
      if (*room <= 0) {
        errno = ENOSPC;
        return false;
      }
      chunk = std::min(chunk, *room);
    }
    const ssize_t written = ::write(fd, data, static_cast<size_t>(chunk));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (auto& room = smallDiskRoom()) *room -= written;
    data += written;
    left -= written;
  }
  return true;
}

// The temporary file beside the target: hidden, of a random name, created here and nowhere else
// (O_EXCL, O_NOFOLLOW), so that nothing planted in the folder can take its place.
int createTemporary(const QByteArray& folder, const QByteArray& name, QByteArray& path) {
  for (int attempt = 0;; ++attempt) {
    path = folder + "/." + name + ".new-" + QByteArray::number(QRandomGenerator::system()->generate(), 16);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST || attempt == 8) return fd;
  }
}

}  // namespace

void syncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int writeWholeFile(const QString& path, const QByteArray& bytes) {
  const QFileInfo info(path);
  const QByteArray folder = QFile::encodeName(info.absolutePath());
  const QByteArray name = QFile::encodeName(info.fileName());
  const QByteArray target = QFile::encodeName(info.absoluteFilePath());
  if (path.isEmpty() || name.isEmpty()) return EINVAL;

  struct stat old {};
  const bool exists = ::lstat(target.constData(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return EISDIR;
  // A file the user made read-only stays as it is, as it would for a write in place.
  if (exists && S_ISREG(old.st_mode) && ::access(target.constData(), W_OK) != 0) return errno;

  QByteArray temporary;
  const int fd = createTemporary(folder, name, temporary);
  if (fd < 0) return errno;
  const auto fail = [&](int systemError, bool open) {
    if (open) ::close(fd);
    ::unlink(temporary.constData());
    return systemError;
  };
  if (exists && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0) return fail(errno, true);
  if (!writeAll(fd, bytes)) return fail(errno, true);
  // A full disk or a failing device may tell only now, at the flush or at the close.
  if (::fsync(fd) != 0 && errno != EINVAL) return fail(errno, true);
  if (::close(fd) != 0) return fail(errno, false);
  if (::rename(temporary.constData(), target.constData()) != 0) return fail(errno, false);
  syncFolder(info.absolutePath());
  return 0;
}

SmallDisk::SmallDisk(qint64 room) : previous_(smallDiskRoom()) {
  smallDiskRoom() = room;
}

SmallDisk::~SmallDisk() {
  smallDiskRoom() = previous_;
}

}  // namespace file_writes
