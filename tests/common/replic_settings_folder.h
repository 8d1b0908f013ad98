#pragma once

#include <QString>

#include "db_operations/test_seams.h"

namespace Globals {

// While an instance lives, the database operations window's settings file lies in the given folder
// instead of the program's.
class ReplicSettingsFolder {
 public:
  explicit ReplicSettingsFolder(const QString& folder) : previous_(SetReplicSettingsFolder(folder)) {}
  ~ReplicSettingsFolder() { SetReplicSettingsFolder(previous_); }
  ReplicSettingsFolder(const ReplicSettingsFolder&) = delete;
  ReplicSettingsFolder& operator=(const ReplicSettingsFolder&) = delete;

 private:
  QString previous_;
};

}  // namespace Globals
