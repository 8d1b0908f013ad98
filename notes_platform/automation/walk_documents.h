#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "notes_platform/automation/notes_document.h"
#include "notes_platform/capi/notes_capi.h"

namespace notes::automation {

class DatabaseImpl;
class NoteBatch;

// The documents that a walk through a note collection opens one after the other by their IDs
// (GetNextNoteID, then GetDocumentByID), opened several at a time (NoteBatch) as a walk through a view
// opens its documents: a batch is made of the note the walk stands at and the notes after it, and serves
// as the database was when it was opened while the walk goes through it. A walk of thousands of notes
// thus pays one read of the database for each batch rather than one for each note.
class WalkDocuments {
 public:
  // The walk through the collection's note IDs stands at the position.
  void walkedTo(const std::shared_ptr<const std::vector<NOTEID>>& ids, std::size_t position);
  // The document of the note ID when it is the one the walk stands at: the document, or Nothing (null)
  // for a note deleted since the walk's collection was built. No value when the ID is not where the walk
  // stands, or the batch handed its note out already: the caller then opens it alone.
  std::optional<std::shared_ptr<NotesDocument>> open(const std::shared_ptr<DatabaseImpl>& database,
                                                     NOTEID id);
  // Forgets the walk and its batch (the database was closed).
  void clear();

 private:
  std::weak_ptr<const std::vector<NOTEID>> ids_;
  std::size_t position_ = 0;
  std::shared_ptr<NoteBatch> batch_;
  std::weak_ptr<const std::vector<NOTEID>> batchIds_;  // the walk the batch was made for
  std::size_t first_ = 0;                              // the position of the batch's first note
};

}  // namespace notes::automation
