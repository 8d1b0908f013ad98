#include "notes_platform/automation/full_text_search.h"

#include "notes_platform/automation/design_kinds.h"
#include "notes_platform/automation/error_table.h"
#include "notes_platform/automation/full_text_query.h"
#include "notes_platform/automation/notes_error.h"
#include "notes_platform/automation/session_state.h"
#include "notes_platform/automation/store_failure.h"
#include "notes_platform/store/full_text.h"
#include "notes_platform/store/store_error.h"

namespace notes::automation {
namespace {


std::vector<NOTEID> scanSearch(const store::Database& database, const QueryNode& query) {
  std::vector<NOTEID> ids;
  database.scanNotes(NOTE_CLASS_DOCUMENT, {}, [&](const store::Note& note) {
    if (kindOf(note) != NoteKind::Document) return true;
    auto tokensOf = [&](const QString& field) {
      if (field.isEmpty()) return fullTextTokens(store::searchableText(note.items()));
      std::vector<store::Item> items;
      for (const store::Item& item : note.items())
        if (item.isNamed(field)) items.push_back(item);
      return fullTextTokens(store::searchableText(items));
    };
    if (matchesQuery(query, tokensOf)) ids.push_back(note.id());
    return true;
  });
  return ids;
}

}  // namespace

bool hasFullTextIndex(const store::Database& database) {
  return storeCall(source::Database, [&] { return database.isFullTextIndexed(); });
}

std::vector<NOTEID> fullTextSearch(const store::Database& database, const QString& query) {
  // A search of many databases asks each the same query: the form the index understands is kept for
  // the next.
  struct Translation {
    QString query;
    QString fts5;
  };
  thread_local Translation last;
  std::unique_ptr<QueryNode> parsed;
  std::optional<QString> fts5;
  if (!last.query.isNull() && last.query == query) {
    fts5 = last.fts5;
  } else {
    bool tooDeep = false, tooComplex = false;
    parsed = parseFullTextQuery(query, &tooDeep, &tooComplex);
    if (tooDeep) raise(error::QueryTooDeep, source::Database, {QString::number(kMaxFullTextQueryDepth)});
    if (tooComplex) raise(error::QueryTooComplex, source::Database);
    if (!parsed) raise(error::QueryNotUnderstood, source::Database);
    fts5 = toFts5Query(*parsed);
    last = fts5 ? Translation{query, *fts5} : Translation{};
  }
  try {
    if (!fts5) return scanSearch(database, *parsed);
    return database.fullTextSearch(
        *fts5, kProfileNameItem, [](const QByteArray& name) { return !profileNameOfValue(name).isEmpty(); });
  } catch (const store::StoreError& e) {
    if (e.status() == ERR_BAD_PARAM) raise(error::QueryNotUnderstood, source::Database);
    raiseStoreError(e, source::Database);
  }
}

}  // namespace notes::automation
