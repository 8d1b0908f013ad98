#pragma once

#include <QByteArray>
#include <QString>

#include "file_writes/whole_file.h"

// Files the program writes for the user (settings, dumps, extracted attachments) are written whole or
// not at all (file_writes/whole_file.h): a failure leaves the old file as it was and raises the
// run-time error the system's answer stands for.
namespace runtime {

// Writes bytes as the whole content of the file at path. An existing file keeps its permissions.
// Raises 52 for an empty name, 61 when the disk is full, 70 when access is denied, 76 for a missing
// folder, 75 for any other failure.
void writeWholeFile(const QString& path, const QByteArray& bytes);

// The run-time error number of a system error (errno) met while writing a file: 61, 70, 76, 52 or 75.
int fileErrorNumber(int systemError);

// For tests: while an instance lives, the disk under writeWholeFile has room for this many more bytes;
// a write beyond them fails as a full disk does.
using file_writes::SmallDisk;

}  // namespace runtime
