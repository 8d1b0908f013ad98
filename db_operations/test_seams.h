#pragma once

#include <QString>

// Seams for tests: they point the database operations window's files somewhere else. Only tests
// include this header; the program never calls what it declares, so nothing here may be needed for the
// program to run.
namespace Globals {

// Puts the settings file in the given folder, or in the program's folder again for an empty one;
// returns the folder set before.
QString SetReplicSettingsFolder(const QString& folder);

}  // namespace Globals
