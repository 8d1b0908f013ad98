#include "runtime/file_errors.h"

#include <QDir>
#include <QFileInfo>

#include "runtime/run_time_error.h"

namespace runtime {

void raiseFileError(const QString& path, bool writing) {
  const QFileInfo info(path);
  if (path.isEmpty()) raiseError(err::BadFileName);
  if (!info.absoluteDir().exists()) raiseError(err::PathNotFound);
  if (info.exists() ? !(writing ? info.isWritable() : info.isReadable())
                    : !QFileInfo(info.absolutePath()).isWritable())
    raiseError(err::PermissionDenied);
  raiseError(err::PathFileAccess);
}

}  // namespace runtime
