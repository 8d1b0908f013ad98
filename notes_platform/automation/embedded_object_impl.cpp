#include "notes_platform/automation/embedded_object_impl.h"

#include <QFileInfo>

#include "file_writes/whole_file.h"
#include "notes_platform/automation/error_table.h"
#include "notes_platform/automation/notes_error.h"
#include "notes_platform/automation/session_state.h"
#include "notes_platform/automation/store_failure.h"
#include "notes_platform/store/value_codec.h"

namespace notes::automation {
namespace {


std::optional<store::FileObject> fileOf(const store::Item& item) {
  if (item.dataType() != TYPE_OBJECT) return std::nullopt;
  return store::decodeFileObject(item.value);
}

}  // namespace

QString extractionTarget(const QString& path, const QString& storedName) {
  QString target = QString(path).replace(u'\\', u'/');
  const QString stored = QString(storedName).replace(u'\\', u'/');
  if (stored.isEmpty() || !target.endsWith(stored)) return target;
  const qsizetype folderEnd = target.size() - stored.size();
  if (folderEnd > 0 && target[folderEnd - 1] != u'/') return target;  // the caller chose its own name
  const QString leaf = stored.section(u'/', -1);
  if (leaf.isEmpty() || leaf == QLatin1String(".") || leaf == QLatin1String("..")) return {};
  return target.left(folderEnd) + leaf;
}

EmbeddedObjectImpl::EmbeddedObjectImpl(std::shared_ptr<DocumentImpl> document, quint64 fileItemSerial)
    : document_(std::move(document)), serial_(fileItemSerial) {}

EmbeddedObjectImpl::EmbeddedObjectImpl(QString name, QString className)
    : name_(std::move(name)), className_(std::move(className)) {}

std::shared_ptr<EmbeddedObjectImpl> EmbeddedObjectImpl::attachmentNamed(
    const std::shared_ptr<DocumentImpl>& document, const QString& fileName) {
  const store::Note& note = document->note(source::EmbeddedObject);
  for (qsizetype i = 0; i < note.itemCount(); ++i) {
    std::optional<store::FileObject> file = fileOf(note.itemAt(i));
    if (file && file->fileName.compare(fileName, Qt::CaseInsensitive) == 0)
      return std::make_shared<EmbeddedObjectImpl>(document, document->serialAt(i));
  }
  return nullptr;
}

int EmbeddedObjectImpl::Type() {
  return document_ ? constants::EMBED_ATTACHMENT : constants::EMBED_OBJECT;
}

QString EmbeddedObjectImpl::Name() {
  if (!document_) return name_;
  std::optional<store::FileObject> file = fileOf(document_->itemOf(serial_, source::EmbeddedObject));
  return file ? file->fileName : QString();
}

qint64 EmbeddedObjectImpl::FileSize() {
  if (!document_) return 0;
  std::optional<store::FileObject> file = fileOf(document_->itemOf(serial_, source::EmbeddedObject));
  return file ? static_cast<qint64>(file->fileSize) : 0;
}

void EmbeddedObjectImpl::ExtractFile(const QString& path) {
  if (!document_) raise(error::NotAnAttachment, source::EmbeddedObject, {name_});
  std::optional<store::FileObject> file = fileOf(document_->itemOf(serial_, source::EmbeddedObject));
  if (!file) raise(error::NotAnAttachment, source::EmbeddedObject, {name_});
  const QByteArray content = storeCall(
      source::EmbeddedObject, [&] { return document_->storeDatabase().attachmentContent(document_->note(source::EmbeddedObject), *file); });
  const QString target = extractionTarget(path, file->fileName);
  if (target.isEmpty() || QFileInfo(target).isDir()) raise(error::FileNotWritable, source::EmbeddedObject, {path});
  // Written whole or not at all: a file of that name is replaced only once the new one is complete and
  // on the disk, so a full disk never leaves a file cut short in its place.
  if (file_writes::writeWholeFile(target, content) != 0) raise(error::FileNotWritable, source::EmbeddedObject, {target});
}

}  // namespace notes::automation
