#pragma once

#include <memory>
#include <vector>

#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/view_entries.h"

namespace notes::automation {

class DatabaseImpl;
class NoteBatch;
class ViewWalkItems;

// The documents of a view's entries, opened several at a time (NoteBatch): the batch of an entry is made
// of it and the document entries after it, and serves while the database has not changed since.
class EntryDocuments {
 public:
  // The document of the document entry at the position; Nothing when its note was deleted. stamp is the
  // database's change stamp now.
  std::shared_ptr<NotesDocument> open(const std::shared_ptr<DatabaseImpl>& database,
                                      const std::shared_ptr<const ViewContents>& contents,
                                      std::size_t position, quint64 stamp);
  // Whether the batch open now was made of these contents at this stamp and holds the document entry at
  // the position, so that open serves it without reading the database's heads again.
  bool holds(const std::shared_ptr<const ViewContents>& contents, std::size_t position, quint64 stamp) const;
  // The database's change stamp when the batch open now was made.
  quint64 stamp() const { return stamp_; }

 private:
  std::shared_ptr<NoteBatch> batch_;
  std::shared_ptr<ViewWalkItems> walk_;  // what the walk through these contents asks of its documents
  std::shared_ptr<const ViewContents> contents_;
  quint64 stamp_ = 0;
  std::vector<std::size_t> positions_;  // the positions of the batch's entries, ascending
};

}  // namespace notes::automation
