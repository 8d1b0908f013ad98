#include "notes_platform/automation/entry_documents.h"

#include <algorithm>

#include "notes_platform/automation/database_impl.h"
#include "notes_platform/automation/document_impl.h"
#include "notes_platform/automation/note_batch.h"
#include "notes_platform/automation/session_state.h"
#include "notes_platform/automation/store_failure.h"
#include "notes_platform/automation/view_walk_items.h"

namespace notes::automation {

std::shared_ptr<NotesDocument> EntryDocuments::open(const std::shared_ptr<DatabaseImpl>& database,
                                                    const std::shared_ptr<const ViewContents>& contents,
                                                    std::size_t position, quint64 stamp) {
  const auto& db = database->requireOpen(source::View);
  auto at = std::lower_bound(positions_.begin(), positions_.end(), position);
  if (contents_ != contents || stamp_ != stamp || at == positions_.end() || *at != position) {
    batch_.reset();
    positions_.clear();
    std::vector<NOTEID> ids;
    const auto& entries = contents->entries;
    for (std::size_t i = position; i < entries.size() && ids.size() < store::Database::kHeadBatch; ++i) {
      if (entries[i].isCategory) continue;
      positions_.push_back(i);
      ids.push_back(entries[i].noteId);
    }
    if (contents_ != contents || !walk_) walk_ = std::make_shared<ViewWalkItems>(contents);
    walk_->batchOpened();
    batch_ = storeCall(
        source::View, [&] { return std::make_shared<NoteBatch>(*db, std::move(ids), walk_, position, stamp); });
    contents_ = contents;
    stamp_ = stamp;
    at = positions_.begin();
  }
  const auto index = static_cast<std::size_t>(at - positions_.begin());
  if (std::shared_ptr<store::Note> note = batch_->take(index))
    return std::make_shared<DocumentImpl>(database, db, std::move(note), batch_);
  // Not in the batch: deleted since the view was computed (Nothing), no longer readable (an error), or
  // handed out already (a document of its own).
  return database->openDocument(batch_->idAt(index));
}

bool EntryDocuments::holds(const std::shared_ptr<const ViewContents>& contents, std::size_t position,
                           quint64 stamp) const {
  return batch_ && contents_ == contents && stamp_ == stamp &&
         std::binary_search(positions_.begin(), positions_.end(), position);
}

}  // namespace notes::automation
