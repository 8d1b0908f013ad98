#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "notes_platform/automation/view_walk_items.h"
#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/store/database.h"
#include "notes_platform/store/note.h"

namespace notes::automation {

// Notes that a walk opens together: their headers are read in one query, and when the first of them
// is asked for an item, its items and those of the notes after it that are still unread are read in
// one query too. A walk thus pays one read of the database for a batch of documents rather than two
// for each; the notes are the documents' own, each handed out once. A few items asked for of each
// document may come from what the walk read ahead for them (ViewWalkItems).
class NoteBatch {
 public:
  // Opens the heads of the notes of the IDs (store::Database::openNoteHeads), the entries of a walk from
  // the position on, at the database's change stamp.
  NoteBatch(const store::Database& store, std::vector<NOTEID> ids, std::shared_ptr<ViewWalkItems> walk,
            std::size_t position, quint64 stamp);

  std::size_t size() const { return ids_.size(); }
  NOTEID idAt(std::size_t index) const { return ids_[index]; }
  // The note at the index for a new document; null when it could not be opened or was handed out
  // already (the caller then opens it on its own).
  std::shared_ptr<store::Note> take(std::size_t index);
  // Reads the items of the note, which must be one of the batch's, and of those after it whose items
  // are not read yet. A note that cannot be read stays without items.
  void readItems(const store::Database& store, const store::Note& note);
  // The first item of the name of the note, one of the batch's, when the walk read it ahead and the note's
  // items are not read (ViewWalkItems::item).
  std::optional<std::optional<store::Item>> walkItem(const store::Database& store, const store::Note& note,
                                                     QStringView name);

 private:
  std::vector<NOTEID> ids_;
  std::vector<std::shared_ptr<store::Note>> notes_;
  std::vector<bool> taken_;
  std::shared_ptr<ViewWalkItems> walk_;
  std::size_t position_;
  quint64 stamp_;
};

}  // namespace notes::automation
