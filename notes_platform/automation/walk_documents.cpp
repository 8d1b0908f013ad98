#include "notes_platform/automation/walk_documents.h"

#include <algorithm>

#include "notes_platform/automation/database_impl.h"
#include "notes_platform/automation/document_impl.h"
#include "notes_platform/automation/note_batch.h"
#include "notes_platform/automation/session_state.h"
#include "notes_platform/automation/store_failure.h"

namespace notes::automation {

void WalkDocuments::walkedTo(const std::shared_ptr<const std::vector<NOTEID>>& ids, std::size_t position) {
  ids_ = ids;
  position_ = position;
}

std::optional<std::shared_ptr<NotesDocument>> WalkDocuments::open(
    const std::shared_ptr<DatabaseImpl>& database, NOTEID id) {
  const std::shared_ptr<const std::vector<NOTEID>> ids = ids_.lock();
  if (!ids || position_ >= ids->size() || (*ids)[position_] != id) return std::nullopt;
  const auto& db = database->requireOpen(source::Database);
  if (!batch_ || batchIds_.lock() != ids || position_ < first_ || position_ >= first_ + batch_->size()) {
    batch_.reset();
    const std::size_t end = std::min(ids->size(), position_ + store::Database::kHeadBatch);
    std::vector<NOTEID> batchIds(ids->begin() + static_cast<std::ptrdiff_t>(position_),
                                 ids->begin() + static_cast<std::ptrdiff_t>(end));
    batch_ =
        storeCall(source::Database, [&] { return std::make_shared<NoteBatch>(*db, std::move(batchIds), nullptr, 0, 0); });
    batchIds_ = ids;
    first_ = position_;
  }
  // A note the batch does not hold (deleted, no longer readable, the ACL note) or handed out already is
  // opened alone, which tells which it is.
  std::shared_ptr<store::Note> note = batch_->take(position_ - first_);
  if (!note) return std::nullopt;
  return std::make_shared<DocumentImpl>(database, db, std::move(note), batch_);
}

void WalkDocuments::clear() {
  ids_.reset();
  batch_.reset();
  batchIds_.reset();
}

}  // namespace notes::automation
