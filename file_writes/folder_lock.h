#pragma once

#include <QString>

namespace file_writes {

// Writers of one folder's files take turns under this lock, so that two processes that each read a
// file, change a line and write it back both keep their change. The lock is on the folder, as the file
// itself is replaced by every write. A folder that does not exist is not locked: the write then fails
// with its own error.
class FolderLock {
 public:
  // Waits for the lock on the folder that holds file.
  explicit FolderLock(const QString& file);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

}  // namespace file_writes
