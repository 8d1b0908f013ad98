#include "notes_platform/automation/note_collection_impl.h"

#include <algorithm>

#include "notes_platform/automation/database_impl.h"
#include "notes_platform/automation/design_kinds.h"
#include "notes_platform/automation/error_table.h"
#include "notes_platform/automation/notes_error.h"
#include "notes_platform/automation/store_failure.h"
#include "notes_platform/formula/compile_error.h"
#include "notes_platform/formula/formula.h"
#include "notes_platform/formula/store_note_context.h"

namespace notes::automation {
namespace {


QString idText(NOTEID id) {
  return QString::number(id, 16).toUpper();
}

}  // namespace

NoteCollectionImpl::NoteCollectionImpl(std::shared_ptr<DatabaseImpl> database, bool selectAll)
    : database_(std::move(database)) {
  selected_.fill(selectAll);
}

void NoteCollectionImpl::SelectAllNotes(bool on) {
  selected_.fill(on);
}

bool NoteCollectionImpl::selector(NoteSelector which) {
  return selected_[static_cast<std::size_t>(which)];
}

void NoteCollectionImpl::setSelector(NoteSelector which, bool on) {
  selected_[static_cast<std::size_t>(which)] = on;
}

void NoteCollectionImpl::setSelectionFormula(const QVariant& formula) {
  // A Boolean lets every chosen note through (True) or none (False).
  if (formula.typeId() == QMetaType::Bool) {
    formula_ = formula.toBool() ? QStringLiteral("@True") : QStringLiteral("@False");
    return;
  }
  formula_ = formula.toString();
}

void NoteCollectionImpl::BuildCollection() {
  const auto& db = database_->requireOpen(source::NoteCollection);
  std::vector<NoteKind> kinds;
  WORD classes = 0;
  for (std::size_t s = 0; s < kSelectorCount; ++s) {
    if (!selected_[s]) continue;
    kinds.push_back(selectedKind(static_cast<NoteSelector>(s)));
    classes |= kindMark(kinds.back()).noteClass;
  }
  std::optional<formula::Formula> filter;
  QStringList itemNames = kindItemNames();
  if (!formula_.trimmed().isEmpty()) {
    formula::CompileError failure{};
    filter = formula::Formula::compile(formula_, &failure);
    if (!filter)
      raise(error::FormulaError, source::NoteCollection, {formula::compileErrorMessage(static_cast<quint16>(failure.code))});
    if (filter->readsComputedFieldNames()) {
      itemNames.clear();
    } else {
      itemNames += filter->fieldNames();
    }
  }
  std::vector<NOTEID> ids;
  if (classes != 0) {
    storeCall(source::NoteCollection, [&] {
      db->scanNotes(classes, itemNames, [&](const store::Note& note) {
        if (std::find(kinds.begin(), kinds.end(), kindOf(note)) == kinds.end()) return true;
        if (filter) {
          formula::StoreNoteContext context(&note, db.get());
          if (!filter->evaluate(context).selected) return true;
        }
        ids.push_back(note.id());
        return true;
      });
    });
  }
  // The ACL is no stored note: it is reached under its special note ID, which sorts after every
  // stored note ID.
  if (std::find(kinds.begin(), kinds.end(), NoteKind::Acl) != kinds.end()) {
    storeCall(source::NoteCollection, [&] {
      const store::Note acl = db->openNote(store::Database::kAclNoteId);
      if (acl.id() != store::Database::kAclNoteId) return;
      if (filter) {
        formula::StoreNoteContext context(&acl, db.get());
        if (!filter->evaluate(context).selected) return;
      }
      ids.push_back(acl.id());
    });
  }
  ids_ = std::make_shared<const std::vector<NOTEID>>(std::move(ids));
}

QString NoteCollectionImpl::GetFirstNoteID() {
  if (ids_->empty()) return QString();
  database_->collectionWalk().walkedTo(ids_, 0);
  return idText(ids_->front());
}

QString NoteCollectionImpl::GetNextNoteID(const QString& noteId) {
  bool ok = false;
  const NOTEID id = noteId.trimmed().toUInt(&ok, 16);
  if (!ok) raise(error::InvalidNoteId, source::NoteCollection);
  const auto it = std::upper_bound(ids_->begin(), ids_->end(), id);
  if (it == ids_->end()) return QString();
  database_->collectionWalk().walkedTo(ids_, static_cast<std::size_t>(it - ids_->begin()));
  return idText(*it);
}

}  // namespace notes::automation
