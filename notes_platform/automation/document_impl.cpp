#include "notes_platform/automation/document_impl.h"

#include <algorithm>

#include "notes_platform/automation/database_impl.h"
#include "notes_platform/automation/embedded_object_impl.h"
#include "notes_platform/automation/error_table.h"
#include "notes_platform/automation/item_impl.h"
#include "notes_platform/automation/item_values.h"
#include "notes_platform/automation/mime_entity_impl.h"
#include "notes_platform/automation/note_batch.h"
#include "notes_platform/automation/notes_error.h"
#include "notes_platform/automation/rich_text_format.h"
#include "notes_platform/automation/rich_text_impl.h"
#include "notes_platform/automation/session_state.h"
#include "notes_platform/automation/store_failure.h"
#include "notes_platform/capi/nsf_handles.h"
#include "notes_platform/store/store_error.h"
#include "notes_platform/store/timedate.h"
#include "notes_platform/store/value_codec.h"

namespace notes::automation {

DocumentImpl::DocumentImpl(std::shared_ptr<DatabaseImpl> parent, std::shared_ptr<store::Database> store,
                           store::Note note)
    : DocumentImpl(std::move(parent), std::move(store), std::make_shared<store::Note>(std::move(note)), {}) {}

DocumentImpl::DocumentImpl(std::shared_ptr<DatabaseImpl> parent, std::shared_ptr<store::Database> store,
                           std::shared_ptr<store::Note> note, std::weak_ptr<NoteBatch> batch)
    : parent_(std::move(parent)),
      store_(std::move(store)),
      note_(std::move(note)),
      batch_(std::move(batch)) {}

DocumentImpl::~DocumentImpl() {
  if (handle_ != NULLHANDLE) nnotes::releaseNote(handle_);
}

const store::Note& DocumentImpl::head(const QString& source) const {
  if (removed_) raise(error::DocumentRemoved, source);
  return *note_;
}

const store::Note& DocumentImpl::note(const QString& source) const {
  if (removed_) raise(error::DocumentRemoved, source);
  readItems();
  followNote();
  return *note_;
}

store::Note& DocumentImpl::mutableNote(const QString& source) {
  if (removed_) raise(error::DocumentRemoved, source);
  readItems();
  followNote();
  return *note_;
}

void DocumentImpl::readItems() const {
  if (note_->hasItemsRead()) return;
  // A note deleted since it was opened, or one the user may no longer read, fails here as an error of
  // the document; one changed since it was opened gets what it holds now, and its save meets the
  // conflict check (store::Database::loadItems).
  storeCall(source::Document, [&] {
    if (auto batch = batch_.lock()) batch->readItems(*store_, *note_);
    if (!note_->hasItemsRead()) store_->loadItems(*note_);
  });
}

void DocumentImpl::followNote() const {
  // The note handle shares the note: a formula evaluated on it adds items at the end (FIELD) or takes
  // some away, so the serials follow the note's item count.
  const auto count = static_cast<std::size_t>(note_->itemCount());
  if (serials_.size() > count) serials_.resize(count);
  serials_.reserve(count);
  while (serials_.size() < count) serials_.push_back(nextSerial_++);
}

quint64 DocumentImpl::serialAt(qsizetype index) const {
  followNote();
  return serials_.at(static_cast<std::size_t>(index));
}

qsizetype DocumentImpl::indexOf(quint64 serial) const {
  followNote();
  auto it = std::find(serials_.begin(), serials_.end(), serial);
  return it == serials_.end() ? -1 : static_cast<qsizetype>(it - serials_.begin());
}

store::Item& DocumentImpl::itemOf(quint64 serial, const QString& source) {
  store::Note& n = mutableNote(source);
  const qsizetype index = indexOf(serial);
  if (index < 0) raise(error::ItemRemoved, source);
  return n.itemAt(index);
}

void DocumentImpl::removeItemAt(qsizetype index) {
  mutableNote(source::Document).removeItemAt(index);
  serials_.erase(serials_.begin() + index);
}

quint64 DocumentImpl::attachFile(const QString& fileName, QByteArray content, const TIMEDATE& created,
                                 const TIMEDATE& modified) {
  storeCall(source::Document, [&] { mutableNote(source::Document).attachFile(fileName, std::move(content), created, modified); });
  serials_.push_back(nextSerial_++);
  return serials_.back();
}

QString DocumentImpl::NoteID() {
  const NOTEID id = head(source::Document).id();
  return id == 0 ? QString() : QString::number(id, 16).toUpper();
}

QString DocumentImpl::UniversalID() {
  return head(source::Document).unid().toText();
}

quint32 DocumentImpl::Handle() {
  note(source::Document);
  if (handle_ == NULLHANDLE) {
    handle_ = nnotes::registerNote(store_, note_);
    if (handle_ == NULLHANDLE) raise(error::NotesError, source::Document, {QStringLiteral("Insufficient memory")});
  }
  return handle_;
}

std::shared_ptr<NotesDatabase> DocumentImpl::ParentDatabase() {
  return parent_;
}

std::shared_ptr<NotesItem> DocumentImpl::itemObject(qsizetype index) {
  const quint64 serial = serialAt(index);
  if (note_->itemAt(index).dataType() == TYPE_COMPOSITE)
    return std::make_shared<RichTextItemImpl>(shared_from_this(), serial);
  return std::make_shared<ItemImpl>(shared_from_this(), serial);
}

std::vector<std::shared_ptr<NotesItem>> DocumentImpl::Items() {
  const qsizetype count = note(source::Document).itemCount();
  std::vector<std::shared_ptr<NotesItem>> items;
  items.reserve(static_cast<std::size_t>(count));
  for (qsizetype i = 0; i < count; ++i) items.push_back(itemObject(i));
  return items;
}

std::optional<std::optional<store::Item>> DocumentImpl::walkItem(const QString& name) const {
  if (removed_) return std::nullopt;
  auto batch = batch_.lock();
  if (!batch) return std::nullopt;
  return storeCall(source::Document, [&] { return batch->walkItem(*store_, *note_, name); });
}

bool DocumentImpl::HasItem(const QString& name) {
  if (const auto walked = walkItem(name)) return walked->has_value();
  return note(source::Document).hasItem(name);
}

QVariantList DocumentImpl::GetItemValue(const QString& name) {
  const std::optional<std::optional<store::Item>> walked = walkItem(name);
  const store::Item* item = walked ? (*walked ? &**walked : nullptr) : note(source::Document).item(name);
  if (!item) return QVariantList{QString()};
  QVariantList values = itemValues(*item).toList();
  return values.isEmpty() ? QVariantList{QString()} : values;
}

std::shared_ptr<NotesItem> DocumentImpl::GetFirstItem(const QString& name) {
  const qsizetype index = note(source::Document).indexOf(name);
  return index < 0 ? nullptr : itemObject(index);
}

std::shared_ptr<NotesRichTextItem> DocumentImpl::CreateRichTextItem(const QString& name) {
  if (name.trimmed().isEmpty()) raise(error::InvalidArgument, source::Document, {QStringLiteral("an item needs a name")});
  mutableNote(source::Document).appendItem(store::Item{name, 0, RichText().encode()});
  serials_.push_back(nextSerial_++);
  return std::make_shared<RichTextItemImpl>(shared_from_this(), serials_.back());
}

std::shared_ptr<NotesItem> DocumentImpl::ReplaceItemValue(const QString& name, const QVariant& value) {
  if (name.trimmed().isEmpty()) raise(error::InvalidArgument, source::Document, {QStringLiteral("an item needs a name")});
  std::optional<QByteArray> encoded = storeCall(source::Document, [&] { return encodeItemValue(value); });
  if (!encoded)
    raise(error::UnsupportedValue, source::Document, {QString::fromLatin1(value.typeName() ? value.typeName() : "?")});
  store::Note& n = mutableNote(source::Document);
  const qsizetype first = n.indexOf(name);
  if (first < 0) {
    n.appendItem(store::Item{name, ITEM_SUMMARY, std::move(*encoded)});
    serials_.push_back(nextSerial_++);
    return itemObject(n.itemCount() - 1);
  }
  // The first item of the name takes the value and keeps its place; the others of the name go.
  for (qsizetype i = n.itemCount() - 1; i > first; --i)
    if (n.itemAt(i).isNamed(name)) removeItemAt(i);
  store::Item& item = n.itemAt(first);
  item.flags = store::replacementFlags(&item, *encoded);
  item.value = std::move(*encoded);
  return itemObject(first);
}

void DocumentImpl::RemoveItem(const QString& name) {
  store::Note& n = mutableNote(source::Document);
  for (qsizetype i = n.itemCount() - 1; i >= 0; --i)
    if (n.itemAt(i).isNamed(name)) removeItemAt(i);
}

bool DocumentImpl::remove(bool force, WORD updateFlags) {
  const store::Note& n = head(source::Document);
  if (n.isNew()) {
    removed_ = true;
    return true;
  }
  return storeCall(source::Document, [&] {
    if (!force) {
      // Someone else changed the document since it was read: it is not deleted.
      try {
        if (!store::sameTimeDate(store_->openNoteHead(n.id()).modified(), n.modified())) return false;
      } catch (const store::StoreError& e) {
        if (e.status() != ERR_INVALID_NOTE) throw;
      }
    }
    try {
      store_->deleteNote(n.id(), updateFlags);
    } catch (const store::StoreError& e) {
      if (e.status() != ERR_INVALID_NOTE) throw;  // deleted by someone else already
    }
    removed_ = true;
    return true;
  });
}

bool DocumentImpl::Remove(bool force) {
  return remove(force, 0);
}

bool DocumentImpl::RemovePermanently(bool force) {
  return remove(force, UPDATE_NOSTUB);
}

bool DocumentImpl::Save(bool force, bool /*createResponse*/, bool /*markRead*/) {
  store::Note& n = mutableNote(source::Document);
  try {
    store_->saveNote(n, force ? UPDATE_FORCE : 0);
  } catch (const store::StoreError& e) {
    if (e.status() == store::kErrNoteConflict && !force) return false;
    raiseStoreError(e, source::Document);
  }
  return true;
}

std::shared_ptr<NotesDocument> DocumentImpl::CopyToDatabase(const std::shared_ptr<NotesDatabase>& database) {
  auto target = std::dynamic_pointer_cast<DatabaseImpl>(database);
  if (!target) raise(error::InvalidArgument, source::Document, {QStringLiteral("no database to copy to")});
  const auto& targetStore = target->requireOpen(source::Document);
  store::Note copy = note(source::Document);
  return storeCall(source::Document, [&] {
    if (!copy.isNew()) store_->loadAttachments(copy);
    copy.clearIdentity();
    targetStore->saveNote(copy);
    return target->documentOf(std::move(copy));
  });
}

void DocumentImpl::CopyAllItems(const std::shared_ptr<NotesDocument>& target, bool replace) {
  auto to = std::dynamic_pointer_cast<DocumentImpl>(target);
  if (!to) raise(error::InvalidArgument, source::Document, {QStringLiteral("no document to copy to")});
  store::Note copy = note(source::Document);
  if (!copy.isNew()) storeCall(source::Document, [&] { store_->loadAttachments(copy); });
  to->takeItemsOf(std::move(copy), replace);
}

void DocumentImpl::takeItemsOf(store::Note copy, bool replace) {
  store::Note& n = mutableNote(source::Document);
  if (replace) {
    for (const store::Item& item : copy.items())
      for (qsizetype i = n.itemCount() - 1; i >= 0; --i)
        if (n.itemAt(i).isNamed(item.name)) removeItemAt(i);
  }
  storeCall(source::Document, [&] { n.appendItemsOf(std::move(copy)); });
  followNote();
}

std::shared_ptr<NotesEmbeddedObject> DocumentImpl::GetAttachment(const QString& fileName) {
  return EmbeddedObjectImpl::attachmentNamed(shared_from_this(), fileName);
}

bool DocumentImpl::HasEmbedded() {
  for (const store::Item& item : note(source::Document).items()) {
    if (item.dataType() == TYPE_OBJECT) return true;
    if (item.dataType() != TYPE_COMPOSITE) continue;
    if (std::optional<RichText> rich = RichText::decode(item.value)) {
      for (const Paragraph& paragraph : rich->paragraphs())
        for (const RichTextElement& element : paragraph)
          if (!std::holds_alternative<TextRun>(element)) return true;
    }
  }
  return false;
}

std::shared_ptr<NotesMIMEEntity> DocumentImpl::GetMIMEEntity(const QString& itemName) {
  auto tree = std::make_shared<MimeEntityImpl::Tree>();
  for (const store::Item& item : note(source::Document).items()) {
    if (!item.isNamed(itemName) || item.dataType() != TYPE_MIME_PART) continue;
    std::optional<MimePart> part = MimePart::decode(item.value);
    if (!part) raise(error::NotesError, source::Document, {QStringLiteral("Item value is damaged")});
    tree->parts.push_back(std::move(*part));
  }
  if (tree->parts.empty()) return nullptr;
  tree->links = linkMimeParts(tree->parts);
  return std::make_shared<MimeEntityImpl>(std::move(tree), 0);
}

}  // namespace notes::automation
