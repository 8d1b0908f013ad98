#pragma once

#include <QFile>
#include <QString>

// How a database file is built under a temporary name and then put in place whole: nobody ever opens
// half a database, and a process killed at any moment leaves the old file or the new one, never none.
namespace notes::store {

// A temporary file in a hidden folder beside the file it will become (".creating/<file>.creating-<random>"),
// locked for as long as this object lives, so that a later open can tell an abandoned one (its builder
// was killed) from one still being built. Removes the file and its side files unless placed, and the
// hidden folder when no other build is left in it.
class BuildingFile {
 public:
  explicit BuildingFile(const QString& target);
  ~BuildingFile();
  BuildingFile(const BuildingFile&) = delete;
  BuildingFile& operator=(const BuildingFile&) = delete;

  const QString& path() const { return path_; }
  // Writes the file's content through to the disk.
  void sync();
  // Renames the file to the target when no file of that name exists; false when one does.
  bool moveIntoPlace();
  // Renames the file over the existing target in one step, then removes the old file's side files
  // ("-wal", "-shm"), whose content must already be in the old file.
  void replaceTarget();

 private:
  QString target_;
  QString path_;
  QFile lock_;
  bool placed_ = false;
};

// Removes the temporary files of builds of the file whose builders are gone, and their folder once empty.
void removeAbandonedBuilds(const QString& target);

// The side files SQLite keeps next to a database file.
void removeSideFiles(const QString& file);

}  // namespace notes::store
