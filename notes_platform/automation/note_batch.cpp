#include "notes_platform/automation/note_batch.h"

namespace notes::automation {

NoteBatch::NoteBatch(const store::Database& store, std::vector<NOTEID> ids,
                     std::shared_ptr<ViewWalkItems> walk, std::size_t position, quint64 stamp)
    : ids_(std::move(ids)),
      notes_(ids_.size()),
      taken_(ids_.size(), false),
      walk_(std::move(walk)),
      position_(position),
      stamp_(stamp) {
  std::vector<std::optional<store::Note>> heads = store.openNoteHeads(ids_);
  for (std::size_t i = 0; i < heads.size(); ++i)
    if (heads[i]) notes_[i] = std::make_shared<store::Note>(std::move(*heads[i]));
}

std::shared_ptr<store::Note> NoteBatch::take(std::size_t index) {
  if (index >= notes_.size() || taken_[index]) return nullptr;
  taken_[index] = true;
  return notes_[index];
}

void NoteBatch::readItems(const store::Database& store, const store::Note& note) {
  std::vector<store::Note*> unread;
  bool found = false;
  for (const auto& each : notes_) {
    found = found || each.get() == &note;
    if (found && each && !each->hasItemsRead()) unread.push_back(each.get());
  }
  store.loadItems(unread);
}

std::optional<std::optional<store::Item>> NoteBatch::walkItem(const store::Database& store,
                                                              const store::Note& note, QStringView name) {
  if (!walk_) return std::nullopt;
  return walk_->item(store, note.id(), position_, stamp_, name, note.hasItemsRead());
}

}  // namespace notes::automation
