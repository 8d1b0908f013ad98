#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A file is written whole or not at all: the new content goes into a temporary file beside the old
// one, is flushed to the disk and checked, and only then renamed over the old file. A failure at any
// step (a full disk, a folder without write access, an error that only the close reports) removes the
// temporary file and leaves the old file as it was. The rename replaces a symbolic link of the file's
// name itself, so a write never reaches through a link to a file elsewhere. Callers turn the system
// error of a failure into their own kind of error.
namespace file_writes {

// Writes bytes as the whole content of the file at path; an existing file keeps its permissions.
// Returns 0, or the system error (errno) of the step that failed: EISDIR when a folder has the name,
// EINVAL for a path without a file name.
int writeWholeFile(const QString& path, const QByteArray& bytes);

// Puts the folder's own entries (a file renamed into it) onto the disk; a folder that cannot be opened
// is left alone.
void syncFolder(const QString& folder);

// For tests: while an instance lives, the disk under writeWholeFile has room for this many more bytes;
// a write beyond them fails as a full disk does (ENOSPC).
class SmallDisk {
 public:
  explicit SmallDisk(qint64 room);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

 private:
  std::optional<qint64> previous_;
};

}  // namespace file_writes
