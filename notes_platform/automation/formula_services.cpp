// Hands the formula engine what it needs of this layer: the rows of views for @DbLookup and
// @DbColumn, the names of profile documents, the texts of the store's statuses, and which design notes
// are agents (@IsAgentEnabled).
#include "notes_platform/automation/formula_services.h"

#include "notes_platform/automation/design_kinds.h"
#include "notes_platform/automation/view_entries.h"
#include "notes_platform/automation/view_format.h"
#include "notes_platform/capi/status_texts.h"
#include "notes_platform/formula/formula.h"
#include "notes_platform/formula/store_note_context.h"

namespace notes::automation {
namespace {

// A view by its name or one of its aliases ("Name|alias"), without regard to case.
std::optional<ViewDesign> findView(const store::Database& database, const QString& name) {
  std::optional<ViewDesign> found;
  database.scanNotes(NOTE_CLASS_VIEW, {}, [&](const store::Note& note) {
    std::optional<ViewDesign> design = ViewDesign::read(note);
    if (!design) return true;
    for (const QString& title : design->title.split(QLatin1Char('|'))) {
      if (title.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
        found = std::move(design);
        return false;
      }
    }
    return true;
  });
  return found;
}

std::optional<formula::ViewRows> viewRows(const store::Database& database, const QString& name) {
  const std::optional<ViewDesign> design = findView(database, name);
  if (!design) return std::nullopt;
  formula::ViewRows out;
  for (std::size_t c = 0; c < design->columns.size(); ++c) {
    if (design->columns[c].sorted) {
      out.sortedColumn = static_cast<int>(c);
      break;
    }
  }
  std::vector<std::optional<formula::Formula>> formulas;
  for (const ViewColumn& column : design->columns)
    formulas.push_back(column.formula.trimmed().isEmpty() ? std::nullopt
                                                          : formula::Formula::compile(column.formula));
  std::vector<NOTEID> seen;
  for (const ViewEntryData& entry : computeViewContents(database, *design).entries) {
    if (entry.isCategory || std::find(seen.begin(), seen.end(), entry.noteId) != seen.end()) continue;
    seen.push_back(entry.noteId);
    const store::Note note = database.openNote(entry.noteId);
    formula::StoreNoteContext context(&note, &database);
    formula::ViewRow row{entry.noteId, {}};
    for (std::size_t c = 0; c < design->columns.size(); ++c) {
      if (formulas[c]) {
        row.columns.push_back(formulas[c]->evaluate(context).value);
      } else {
        const store::Item* item = note.item(design->columns[c].itemName);
        row.columns.push_back(item ? formula::valueFromItem(item->value).value_or(formula::Value())
                                   : formula::Value());
      }
    }
    out.rows.push_back(std::move(row));
  }
  return out;
}

// An agent by its name or one of its aliases, without regard to case; the filter class holds other
// design elements too, which the "$Flags" letters tell apart.
bool hasAgent(const store::Database& database, const QString& name) {
  bool found = false;
  database.scanNotes(NOTE_CLASS_FILTER, kindItemNames() << QStringLiteral("$TITLE"),
                     [&](const store::Note& note) {
                       if (kindOf(note) != NoteKind::Agent) return true;
                       found = designTitles(note).contains(name.trimmed(), Qt::CaseInsensitive);
                       return !found;
                     });
  return found;
}

const bool kRegistered = (registerFormulaServices(), true);

}  // namespace

void registerFormulaServices() {
  (void)kRegistered;
  formula::setStoreServices(formula::StoreServices{
      viewRows, [](const QString& profile, const QString& user) { return profileNoteName(profile, user); },
      [](STATUS status) {
        const char* text = nnotes::statusText(status);
        return text ? QString::fromLatin1(text) : QString();
      },
      hasAgent});
}

}  // namespace notes::automation
