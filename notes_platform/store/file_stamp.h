#pragma once

#include <QString>
#include <optional>

#include <sys/stat.h>
#include <ctime>

// What tells whether a file or folder changed since it was last looked at, without reading it.
namespace notes::store {

// One state of a file or folder. A file put in place of another is another file; a write moves the
// modification time to the present (for a folder, an entry made or removed), and anything else done to
// it moves the change time, which nobody can set. Times are kept to the tick of the file system's
// clock, so two writes within one tick can share a stamp: see isSettled.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const FileStamp& other) const;
};

FileStamp stampOf(const struct stat& status);
// The stamp of the file or folder at a path; none when it cannot be had.
std::optional<FileStamp> stampOf(const QString& path);

// The present by the clock file times are taken from.
timespec currentTime();
// Whether a stamp taken after the moment now can stand for what was read after it: the last write was
// longer ago than the coarsest tick of the file systems an installation lives on, so any later write
// gives another stamp.
bool isSettled(const FileStamp& stamp, const timespec& now);

}  // namespace notes::store
