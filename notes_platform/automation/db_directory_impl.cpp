#include "notes_platform/automation/db_directory_impl.h"

#include "notes_platform/automation/database_impl.h"
#include "notes_platform/automation/error_table.h"
#include "notes_platform/automation/notes_error.h"
#include "notes_platform/automation/notes_objects.h"
#include "notes_platform/automation/store_failure.h"

namespace notes::automation {
namespace {


bool isTemplate(const QString& path) {
  return path.endsWith(QLatin1String(".ntf"), Qt::CaseInsensitive);
}

}  // namespace

std::shared_ptr<NotesDatabase> DbDirectoryImpl::GetFirstDatabase(int fileType) {
  bool databases = false;
  bool templates = false;
  switch (fileType) {
    case constants::DATABASE:
    case constants::REPLICA_CANDIDATE:
      databases = true;
      break;
    case constants::TEMPLATE:
      templates = true;
      break;
    case constants::TEMPLATE_CANDIDATE:
      databases = templates = true;
      break;
    default:
      raise(error::InvalidArgument, source::DbDirectory, {QStringLiteral("file type %1").arg(fileType)});
  }
  const store::Installation inst = session_->installation();
  const QStringList all = storeCall(source::DbDirectory, [&] { return inst.databaseFiles(server_); });
  serverName_ = server_.trimmed().isEmpty() ? QString() : inst.findServer(server_)->name;
  files_.clear();
  for (const QString& file : all)
    if (isTemplate(file) ? templates : databases) files_ << file;
  next_ = 0;
  return GetNextDatabase();
}

std::shared_ptr<NotesDatabase> DbDirectoryImpl::GetNextDatabase() {
  if (next_ >= files_.size()) return nullptr;
  return std::make_shared<DatabaseImpl>(session_, serverName_, files_[next_++], true);
}

}  // namespace notes::automation
