#include "notes_access/attachment_file.h"

#include <QFile>
#include <QTemporaryDir>

#include "notes_platform/automation/notes_embedded_object.h"
#include "runtime/file_errors.h"
#include "runtime/run_time_error.h"
#include "runtime/whole_file.h"

namespace Globals {

void WriteAttachmentFile(notes::automation::NotesEmbeddedObject& attachment, const QString& path) {
  // The platform writes where it is told and as it likes; the program's own folder (made for this
  // attachment alone, readable by the user only) takes its write, so that what reaches the user's
  // folder goes through the program's whole-or-nothing write.
  QTemporaryDir staging;
  if (!staging.isValid()) runtime::raiseError(runtime::err::PathFileAccess);
  const QString staged = staging.filePath(QStringLiteral("attachment"));
  attachment.ExtractFile(staged);
  QFile file(staged);
  if (!file.open(QIODevice::ReadOnly)) runtime::raiseFileError(staged, false);
  const QByteArray content = file.readAll();
  // A platform write that a full disk cut short is caught here, before anything reaches the folder.
  if (file.error() != QFileDevice::NoError || content.size() != attachment.FileSize())
    runtime::raiseError(runtime::err::DeviceIO);
  runtime::writeWholeFile(path, content);
}

}  // namespace Globals
