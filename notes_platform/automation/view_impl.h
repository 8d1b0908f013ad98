#pragma once

#include <memory>

#include "notes_platform/automation/entry_documents.h"
#include "notes_platform/automation/notes_view.h"
#include "notes_platform/automation/view_entries.h"
#include "notes_platform/automation/view_format.h"

namespace notes::automation {

class DatabaseImpl;

// A view's index: its design and what it shows, shared by every object of the view that one database
// object hands out, and computed again only after the database changed.
struct ViewIndex {
  explicit ViewIndex(ViewDesign design) : design(std::move(design)) {}
  const ViewDesign design;
  std::shared_ptr<const ViewContents> contents;
  quint64 stamp = 0;
};

class ViewImpl : public NotesView {
 public:
  ViewImpl(std::shared_ptr<DatabaseImpl> database, std::shared_ptr<ViewIndex> index)
      : database_(std::move(database)), index_(std::move(index)) {}

  QString Name() override;
  QString SelectionFormula() override { return index_->design.selectionFormula; }
  std::shared_ptr<NotesViewEntryCollection> AllEntries() override;
  int EntryCount() override;
  std::shared_ptr<NotesViewEntry> GetEntryByKey(const QVariant& key, bool exactMatch) override;
  std::shared_ptr<NotesDocument> GetFirstDocument() override;
  std::shared_ptr<NotesDocument> GetNextDocument(const std::shared_ptr<NotesDocument>& document) override;

 private:
  // What the view shows; computed again only after the database changed.
  std::shared_ptr<const ViewContents> contents();
  std::shared_ptr<NotesDocument> documentFrom(const std::shared_ptr<const ViewContents>& contents,
                                              std::size_t position);

  std::shared_ptr<DatabaseImpl> database_;
  std::shared_ptr<ViewIndex> index_;
  std::size_t last_ = 0;  // the entry of the last document handed out, so that a walk costs no search
  EntryDocuments documents_;
};

class ViewEntryCollectionImpl : public NotesViewEntryCollection,
                                public std::enable_shared_from_this<ViewEntryCollectionImpl> {
 public:
  ViewEntryCollectionImpl(std::shared_ptr<DatabaseImpl> database,
                          std::shared_ptr<const ViewContents> contents)
      : database_(std::move(database)), contents_(std::move(contents)) {}

  int Count() override { return static_cast<int>(contents_->entries.size()); }
  std::shared_ptr<NotesViewEntry> GetFirstEntry() override { return entryAt(0); }
  std::shared_ptr<NotesViewEntry> GetNextEntry(const std::shared_ptr<NotesViewEntry>& entry) override;
  void RemoveAll(bool force) override;

  std::shared_ptr<NotesViewEntry> entryAt(std::size_t position);
  const std::shared_ptr<DatabaseImpl>& database() const { return database_; }
  const ViewContents& contents() const { return *contents_; }
  // The document of the document entry at the position; Nothing when it was deleted.
  std::shared_ptr<NotesDocument> documentAt(std::size_t position);

 private:
  std::shared_ptr<DatabaseImpl> database_;
  std::shared_ptr<const ViewContents> contents_;
  EntryDocuments documents_;
};

class ViewEntryImpl : public NotesViewEntry {
 public:
  ViewEntryImpl(std::shared_ptr<ViewEntryCollectionImpl> collection, std::size_t position)
      : collection_(std::move(collection)), position_(position) {}

  bool IsDocument() override;
  std::shared_ptr<NotesDocument> Document() override;
  std::size_t position() const { return position_; }
  const ViewEntryCollectionImpl* collection() const { return collection_.get(); }

 private:
  std::shared_ptr<ViewEntryCollectionImpl> collection_;
  std::size_t position_;
};

}  // namespace notes::automation
