#include "runtime/whole_file.h"

#include <QFileInfo>
#include <cerrno>

#include "runtime/run_time_error.h"

namespace runtime {

int fileErrorNumber(int systemError) {
  switch (systemError) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return err::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return err::PermissionDenied;
    case ENOENT:
    case ENOTDIR:
      return err::PathNotFound;
    case ENAMETOOLONG:
      return err::BadFileName;
    default:
      return err::PathFileAccess;
  }
}

void writeWholeFile(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty() || QFileInfo(path).fileName().isEmpty()) raiseError(err::BadFileName);
  // A folder of that name (EISDIR) is 75, as any failure without a number of its own.
  if (const int systemError = file_writes::writeWholeFile(path, bytes))
    raiseError(fileErrorNumber(systemError));
}

}  // namespace runtime
