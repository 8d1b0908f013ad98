#include "notes_platform/automation/view_impl.h"

#include <set>

#include "notes_platform/automation/database_impl.h"
#include "notes_platform/automation/document_collection_impl.h"
#include "notes_platform/automation/document_impl.h"
#include "notes_platform/automation/session_state.h"
#include "notes_platform/automation/store_failure.h"

namespace notes::automation {

QString ViewImpl::Name() {
  return index_->design.title.section(u'|', 0, 0).trimmed();
}

std::shared_ptr<const ViewContents> ViewImpl::contents() {
  const auto& db = database_->requireOpen(source::View);
  const quint64 stamp = storeCall(source::View, [&] { return db->changeStamp(); });
  if (!index_->contents || stamp != index_->stamp) {
    index_->contents = std::make_shared<const ViewContents>(
        storeCall(source::View, [&] { return computeViewContents(*db, index_->design); }));
    index_->stamp = stamp;
  }
  return index_->contents;
}

std::shared_ptr<NotesViewEntryCollection> ViewImpl::AllEntries() {
  return std::make_shared<ViewEntryCollectionImpl>(database_, contents());
}

int ViewImpl::EntryCount() {
  return contents()->documentCount;
}

std::shared_ptr<NotesViewEntry> ViewImpl::GetEntryByKey(const QVariant& key, bool exactMatch) {
  auto shown = contents();
  if (!shown->hasSortedColumn) return nullptr;
  const ViewKey wanted = viewKeyOf(key);
  for (std::size_t i = 0; i < shown->entries.size(); ++i) {
    const ViewEntryData& entry = shown->entries[i];
    if (entry.isCategory) continue;
    const ViewKey& have = entry.firstSortKey;
    bool match = compareViewKeys(have, wanted) == 0;
    if (!match && !exactMatch && have.kind == ViewKey::Kind::Text && wanted.kind == ViewKey::Kind::Text)
      match = have.text.startsWith(wanted.text, Qt::CaseInsensitive);
    if (match) return std::make_shared<ViewEntryCollectionImpl>(database_, shown)->entryAt(i);
  }
  return nullptr;
}

std::shared_ptr<NotesDocument> ViewImpl::documentFrom(const std::shared_ptr<const ViewContents>& shown,
                                                      std::size_t position) {
  // Documents deleted since the view was computed are passed over.
  for (; position < shown->entries.size(); ++position) {
    if (shown->entries[position].isCategory) continue;
    if (auto document = documents_.open(database_, shown, position, index_->stamp)) {
      last_ = position;
      return document;
    }
  }
  return nullptr;
}

std::shared_ptr<NotesDocument> ViewImpl::GetFirstDocument() {
  return documentFrom(contents(), 0);
}

std::shared_ptr<NotesDocument> ViewImpl::GetNextDocument(const std::shared_ptr<NotesDocument>& document) {
  const NOTEID id = noteIdOf(document);
  // A walk goes on through the documents opened together with the last one in the view as it was when
  // they were opened; whether the database changed since is asked when the next of them are opened.
  if (auto kept = index_->contents; kept && last_ < kept->entries.size() &&
                                    !kept->entries[last_].isCategory && kept->entries[last_].noteId == id) {
    for (std::size_t position = last_ + 1; position < kept->entries.size(); ++position) {
      if (kept->entries[position].isCategory) continue;
      if (!documents_.holds(kept, position, index_->stamp)) break;
      if (auto next = documents_.open(database_, kept, position, index_->stamp)) {
        last_ = position;
        return next;
      }
    }
  }
  auto shown = contents();
  const auto& entries = shown->entries;
  const auto isIt = [&](std::size_t i) { return !entries[i].isCategory && entries[i].noteId == id; };
  if (last_ < entries.size() && isIt(last_)) return documentFrom(shown, last_ + 1);
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (isIt(i)) return documentFrom(shown, i + 1);
  return nullptr;
}

std::shared_ptr<NotesViewEntry> ViewEntryCollectionImpl::entryAt(std::size_t position) {
  if (position >= contents_->entries.size()) return nullptr;
  return std::make_shared<ViewEntryImpl>(shared_from_this(), position);
}

std::shared_ptr<NotesViewEntry> ViewEntryCollectionImpl::GetNextEntry(
    const std::shared_ptr<NotesViewEntry>& entry) {
  auto impl = std::dynamic_pointer_cast<ViewEntryImpl>(entry);
  if (!impl || impl->collection()->contents_ != contents_) return nullptr;
  return entryAt(impl->position() + 1);
}

void ViewEntryCollectionImpl::RemoveAll(bool force) {
  // A document under several categories is deleted once.
  std::vector<NOTEID> ids;
  std::set<NOTEID> seen;
  for (const ViewEntryData& entry : contents_->entries)
    if (!entry.isCategory && seen.insert(entry.noteId).second) ids.push_back(entry.noteId);
  DocumentCollectionImpl(database_, std::move(ids)).RemoveAll(force);
}

bool ViewEntryImpl::IsDocument() {
  return !collection_->contents().entries[position_].isCategory;
}

std::shared_ptr<NotesDocument> ViewEntryCollectionImpl::documentAt(std::size_t position) {
  // The entries stay as they were made. The documents opened together serve as the database was when
  // they were opened, as a walk through the view goes on; whether it changed since is asked when the
  // next of them are opened.
  if (documents_.holds(contents_, position, documents_.stamp()))
    return documents_.open(database_, contents_, position, documents_.stamp());
  const auto& db = database_->requireOpen(source::View);
  const quint64 stamp = storeCall(source::View, [&] { return db->changeStamp(); });
  return documents_.open(database_, contents_, position, stamp);
}

std::shared_ptr<NotesDocument> ViewEntryImpl::Document() {
  const ViewEntryData& entry = collection_->contents().entries[position_];
  return entry.isCategory ? nullptr : collection_->documentAt(position_);
}

}  // namespace notes::automation
