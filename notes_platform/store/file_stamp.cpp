#include "notes_platform/store/file_stamp.h"

#include <QFile>

namespace notes::store {
namespace {

// Two seconds is the coarsest tick of the file systems in use; one more for the clocks' rounding.
constexpr time_t kSettled = 3;

bool sameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

bool FileStamp::operator==(const FileStamp& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

FileStamp stampOf(const struct stat& status) {
  return FileStamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

std::optional<FileStamp> stampOf(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
  return stampOf(status);
}

timespec currentTime() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

bool isSettled(const FileStamp& stamp, const timespec& now) {
  return stamp.modified.tv_sec + kSettled < now.tv_sec;
}

}  // namespace notes::store
