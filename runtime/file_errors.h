#pragma once

#include <QString>

namespace runtime {

// Raises the run-time error for a file that could not be opened or written: 52 for an empty name,
// 76 for a missing folder, 70 when access is denied, 75 otherwise.
[[noreturn]] void raiseFileError(const QString& path, bool writing);

}  // namespace runtime
