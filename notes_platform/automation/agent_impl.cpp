#include "notes_platform/automation/agent_impl.h"

#include "notes_platform/automation/database_impl.h"
#include "notes_platform/automation/error_table.h"
#include "notes_platform/automation/item_values.h"
#include "notes_platform/automation/notes_error.h"
#include "notes_platform/automation/session_state.h"
#include "notes_platform/automation/store_failure.h"
#include "notes_platform/formula/compile_error.h"
#include "notes_platform/formula/formula.h"
#include "notes_platform/formula/store_note_context.h"
#include "notes_platform/store/store_error.h"

namespace notes::automation {

QString AgentImpl::Name() {
  return design_.title.section(u'|', 0, 0).trimmed();
}

void AgentImpl::Run() {
  const auto& db = database_->requireOpen(source::Agent);
  formula::CompileError failure{};
  std::optional<formula::Formula> compiled = formula::Formula::compile(design_.formula, &failure);
  if (!compiled)
    raise(error::FormulaError, source::Agent, {formula::compileErrorMessage(static_cast<quint16>(failure.code))});
  if (design_.info.searchType == 0) {
    compiled->evaluate();
    return;
  }
  // A document someone else saved while the formula ran on it is left as they saved it: the agent's
  // copy is older. The run goes on and then says which ones it left.
  QStringList skipped;
  for (NOTEID id : database_->documentIds()) {
    storeCall(source::Agent, [&] {
      store::Note note;
      try {
        note = db->openNote(id);
      } catch (const store::StoreError& e) {
        if (e.status() == ERR_INVALID_NOTE) return;  // deleted while the agent ran
        throw;
      }
      formula::StoreNoteContext context(&note, db.get());
      context.allowChanges(&note);
      const formula::Outcome outcome = compiled->evaluate(context);
      const bool selected = !compiled->hasSelect() || outcome.selected;
      if (!selected || !outcome.modified) return;
      try {
        db->saveNote(note);
      } catch (const store::StoreError& e) {
        if (e.status() == ERR_INVALID_NOTE) return;  // deleted while the agent ran
        if (e.status() != store::kErrNoteConflict) throw;
        skipped << QString::number(id, 16).toUpper();
      }
    });
  }
  if (!skipped.isEmpty())
    raise(error::AgentSkippedDocuments, source::Agent,
          {QString::number(skipped.size()), skipped.join(QLatin1String(", "))});
}

}  // namespace notes::automation
