#include "notes_platform/automation/document_collection_impl.h"

#include <algorithm>

#include "notes_platform/automation/database_impl.h"
#include "notes_platform/automation/document_impl.h"
#include "notes_platform/automation/store_failure.h"

namespace notes::automation {

NOTEID noteIdOf(const std::shared_ptr<NotesDocument>& document) {
  auto impl = std::dynamic_pointer_cast<DocumentImpl>(document);
  return impl ? impl->head(source::Document).id() : 0;
}

std::shared_ptr<NotesDocument> DocumentCollectionImpl::documentFrom(std::size_t position) {
  // A document deleted since the collection was made is passed over.
  for (; position < ids_.size(); ++position) {
    if (auto document = database_->openDocument(ids_[position])) {
      last_ = position;
      return document;
    }
  }
  return nullptr;
}

std::shared_ptr<NotesDocument> DocumentCollectionImpl::GetFirstDocument() {
  return documentFrom(0);
}

std::shared_ptr<NotesDocument> DocumentCollectionImpl::GetNextDocument(
    const std::shared_ptr<NotesDocument>& document) {
  const NOTEID id = noteIdOf(document);
  if (id == 0) return nullptr;
  if (last_ >= ids_.size() || ids_[last_] != id) {
    auto it = std::find(ids_.begin(), ids_.end(), id);
    if (it == ids_.end()) return nullptr;
    last_ = static_cast<std::size_t>(it - ids_.begin());
  }
  return documentFrom(last_ + 1);
}

std::shared_ptr<NotesDocument> DocumentCollectionImpl::GetNthDocument(int n) {
  if (n < 1 || static_cast<std::size_t>(n) > ids_.size()) return nullptr;
  auto document = database_->openDocument(ids_[static_cast<std::size_t>(n - 1)]);
  if (document) last_ = static_cast<std::size_t>(n - 1);
  return document;
}

void DocumentCollectionImpl::RemoveAll(bool force) {
  // Documents deleted meanwhile are gone already. Without force a document that someone else changed
  // stays, and stays in the collection; after a failure the collection names what is still there.
  std::vector<NOTEID> kept;
  std::size_t i = 0;
  try {
    for (; i < ids_.size(); ++i) {
      auto document = database_->openDocument(ids_[i]);
      if (document && !document->Remove(force)) kept.push_back(ids_[i]);
    }
  } catch (...) {
    kept.insert(kept.end(), ids_.begin() + static_cast<std::ptrdiff_t>(i), ids_.end());
    ids_ = std::move(kept);
    last_ = 0;
    throw;
  }
  ids_ = std::move(kept);
  last_ = 0;
}

}  // namespace notes::automation
