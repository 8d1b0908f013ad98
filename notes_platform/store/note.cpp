#include "notes_platform/store/note.h"

#include <optional>
#include <utility>

#include "notes_platform/store/store_error.h"

namespace notes::store {

void Note::setUnid(const Unid& unid) {
  if (!isNew()) fail(ERR_BAD_PARAM, QStringLiteral("A saved note keeps its universal ID"));
  unid_ = unid;
}

void Note::clearIdentity() {
  if (!itemsRead_) fail(ERR_BAD_PARAM, QStringLiteral("The note's items have not been read"));
  for (const Item& item : items_) {
    if (item.dataType() != TYPE_OBJECT) continue;
    auto file = decodeFileObject(item.value);
    if (file && !(file->objectId & kPendingObject))
      fail(ERR_BAD_PARAM,
           QStringLiteral("The attachment %1 has not been loaded into the note").arg(file->fileName));
  }
  id_ = 0;
  unid_ = Unid();
  sequence_ = 0;
  stored_.clear();
  hasStored_ = false;
  modified_ = TIMEDATE{{ALLDAY, ANYDAY}};
  databaseFile_.clear();
}

qsizetype Note::indexOf(QStringView name, qsizetype from) const {
  for (qsizetype i = std::max<qsizetype>(from, 0); i < itemCount(); ++i)
    if (items_[static_cast<std::size_t>(i)].isNamed(name)) return i;
  return -1;
}

const Item* Note::item(QStringView name) const {
  qsizetype i = indexOf(name);
  return i < 0 ? nullptr : &items_[static_cast<std::size_t>(i)];
}

void Note::appendItem(Item item) {
  items_.push_back(std::move(item));
}

void Note::insertItem(qsizetype index, Item item) {
  if (index < 0 || index > itemCount()) fail(ERR_BAD_PARAM, QStringLiteral("No item position %1").arg(index));
  items_.insert(items_.begin() + index, std::move(item));
}

Item& Note::setItem(QStringView name, QByteArray value, WORD flags) {
  qsizetype first = indexOf(name);
  if (first < 0) {
    items_.push_back(Item{name.toString(), flags, std::move(value)});
    return items_.back();
  }
  for (qsizetype i = itemCount() - 1; i > first; --i)
    if (items_[static_cast<std::size_t>(i)].isNamed(name)) removeItemAt(i);
  Item& item = items_[static_cast<std::size_t>(first)];
  item.flags = flags;
  item.value = std::move(value);
  return item;
}

qsizetype Note::removeItems(QStringView name) {
  qsizetype removed = 0;
  for (qsizetype i = itemCount() - 1; i >= 0; --i) {
    if (!items_[static_cast<std::size_t>(i)].isNamed(name)) continue;
    removeItemAt(i);
    ++removed;
  }
  return removed;
}

void Note::removeItemAt(qsizetype index) {
  if (index < 0 || index >= itemCount())
    fail(ERR_BAD_PARAM, QStringLiteral("No item position %1").arg(index));
  const Item& item = items_[static_cast<std::size_t>(index)];
  // A body that was never saved goes with its item.
  if (item.dataType() == TYPE_OBJECT)
    if (auto file = decodeFileObject(item.value); file && (file->objectId & kPendingObject))
      pending_.erase(file->objectId);
  items_.erase(items_.begin() + index);
}

QString Note::freeAttachmentName(const QString& fileName) const {
  const auto taken = [this](const QString& name) {
    for (const Item& item : items_) {
      if (item.dataType() != TYPE_OBJECT) continue;
      const std::optional<FileObject> file = decodeFileObject(item.value);
      if (file && file->fileName.compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
  };
  if (!taken(fileName)) return fileName;
  // "figures.csv" becomes "figures (2).csv": the extension stays, so the file still opens as what it is.
  const qsizetype dot = fileName.lastIndexOf(u'.');
  const QString stem = dot > 0 ? fileName.left(dot) : fileName;
  const QString extension = dot > 0 ? fileName.mid(dot) : QString();
  for (int n = 2;; ++n) {
    const QString name = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(extension);
    if (!taken(name)) return name;
  }
}

void Note::appendItemsOf(Note other) {
  if (!other.itemsRead_) fail(ERR_BAD_PARAM, QStringLiteral("The note's items have not been read"));
  std::vector<Item> items = std::move(other.items_);
  std::map<DWORD, QByteArray> bodies;
  // Checked whole before anything is added, so that a failure leaves this note as it was.
  for (Item& item : items) {
    if (item.dataType() != TYPE_OBJECT) continue;
    auto file = decodeFileObject(item.value);
    if (!file) continue;
    if (!(file->objectId & kPendingObject))
      fail(ERR_BAD_PARAM,
           QStringLiteral("The attachment %1 has not been loaded into the note").arg(file->fileName));
    auto body = other.pending_.find(file->objectId);
    if (body == other.pending_.end())
      fail(ERR_BAD_PARAM, QStringLiteral("The attachment %1 has no content").arg(file->fileName));
    file->objectId = nextPending_ + static_cast<DWORD>(bodies.size());
    bodies.emplace(file->objectId, std::move(body->second));
    item.value = encodeFileObject(*file);
  }
  nextPending_ += static_cast<DWORD>(bodies.size());
  pending_.merge(bodies);
  for (Item& item : items) items_.push_back(std::move(item));
}

qsizetype Note::attachFile(const QString& fileName, QByteArray content, const TIMEDATE& created,
                           const TIMEDATE& modified, WORD itemFlags) {
  if (static_cast<quint64>(content.size()) > 0xFFFFFFFFu)
    fail(ERR_BAD_PARAM, QStringLiteral("The file %1 is too large to attach").arg(fileName));
  FileObject file;
  file.objectId = nextPending_++;
  // Attachments are found by their name: a second one of a name the note holds gets a name of its own
  // rather than hiding behind the first.
  file.fileName = freeAttachmentName(fileName);
  file.fileSize = static_cast<DWORD>(content.size());
  file.created = created;
  file.modified = modified;
  items_.push_back(Item{QString::fromUtf16(kFileItemName), itemFlags, encodeFileObject(file)});
  pending_.emplace(file.objectId, std::move(content));
  return itemCount() - 1;
}

}  // namespace notes::store
