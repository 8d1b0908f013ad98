#pragma once

#include <array>
#include <memory>
#include <vector>

#include "notes_platform/automation/notes_note_collection.h"
#include "notes_platform/capi/notes_capi.h"

namespace notes::automation {

class DatabaseImpl;

class NoteCollectionImpl : public NotesNoteCollection {
 public:
  NoteCollectionImpl(std::shared_ptr<DatabaseImpl> database, bool selectAll);

  void SelectAllNotes(bool on) override;
  bool selector(NoteSelector which) override;
  void setSelector(NoteSelector which, bool on) override;
  QString SelectionFormula() override { return formula_; }
  void setSelectionFormula(const QVariant& formula) override;
  void BuildCollection() override;
  int Count() override { return static_cast<int>(ids_->size()); }
  QString GetFirstNoteID() override;
  QString GetNextNoteID(const QString& noteId) override;

  static constexpr std::size_t kSelectorCount = static_cast<std::size_t>(NoteSelector::Views) + 1;

 private:
  std::shared_ptr<DatabaseImpl> database_;
  std::array<bool, kSelectorCount> selected_{};
  QString formula_;
  // Shared with the database's walk (WalkDocuments), which follows GetFirstNoteID and GetNextNoteID.
  std::shared_ptr<const std::vector<NOTEID>> ids_ = std::make_shared<const std::vector<NOTEID>>();
};

}  // namespace notes::automation
