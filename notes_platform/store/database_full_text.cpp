// The full-text index of a database: one FTS5 row per document, its rowid the note ID, holding the
// document's searchable text; kept in the same transaction as the save or deletion that changes it.
#include <QString>
#include <set>

#include "notes_platform/store/database.h"
#include "notes_platform/store/full_text.h"
#include "notes_platform/store/schema.h"
#include "notes_platform/store/sqlite_connection.h"
#include "notes_platform/store/statement_slots.h"
#include "notes_platform/store/store_error.h"

namespace notes::store {
namespace {

// Case and accents do not count, as users expect of the platform's search.
#define NOTES_FULL_TEXT_COLUMNS "content, tokenize = 'unicode61 remove_diacritics 2'"

}  // namespace

bool Database::isFullTextIndexed() const {
  if (fullTextIndexSeen_) return true;
  CachedStatement s =
      connection_->cached(kHasFullText, "SELECT 1 FROM sqlite_schema WHERE name = 'fulltext'");
  fullTextIndexSeen_ = s.step();
  return fullTextIndexSeen_;
}

void Database::createFullTextIndex() {
  if (!access_.atLeast(AccessLevel::Designer))
    fail(ERR_NOACCESS, QStringLiteral("You are not authorized to index this database"));
  if (isReadOnly()) fail(ERR_READONLY, QStringLiteral("%1 is read-only").arg(filePath_));
  if (isFullTextIndexed()) return;
  Transaction transaction(*connection_);
  connection_->exec("CREATE VIRTUAL TABLE fulltext USING fts5(" NOTES_FULL_TEXT_COLUMNS ")");
  createListIndexes(*connection_);
  // Every document, those the indexing user may not read included: the index serves every user, and
  // each search filters by the reader.
  Statement notes = connection_->prepare(
      "SELECT n.note_id, i.name, i.flags, i.value FROM notes n LEFT JOIN items i ON i.note_id = n.note_id "
      "WHERE n.deleted = 0 AND (n.note_class & 32767) = 1 ORDER BY n.note_id, i.seq");
  NOTEID current = 0;
  std::vector<Item> items;
  auto flush = [&] {
    if (current != 0) indexFullText(current, &items);
    items.clear();
  };
  while (notes.step()) {
    auto id = static_cast<NOTEID>(notes.integer(0));
    if (id != current) {
      flush();
      current = id;
    }
    if (!notes.isNull(1))
      items.push_back(Item{notes.text(1), static_cast<WORD>(notes.integer(2)), notes.blob(3)});
  }
  flush();
  transaction.commit();
  fullTextIndexSeen_ = true;
  ++localChanges_;
}

void Database::indexFullText(NOTEID noteId, const std::vector<Item>* items) {
  // Called inside the transaction of a save or deletion, after its first statements: the schema the
  // connection holds is the file's, so no query is needed to know whether there is an index.
  if (!connection_->hasTable("fulltext")) return;
  const qint64 key = static_cast<qint64>(noteId);
  connection_->cached(kFullTextDelete, "DELETE FROM fulltext WHERE rowid = ?").bind(1, key).run();
  if (!items) return;
  const QString text = searchableText(*items);
  if (text.isEmpty()) return;
  connection_->cached(kFullTextInsert, "INSERT INTO fulltext (rowid, content) VALUES (?, ?)")
      .bind(1, key)
      .bind(2, text)
      .run();
}

std::vector<NOTEID> Database::fullTextSearch(const QString& query, const QString& itemName,
                                             const std::function<bool(const QByteArray&)>& leaveOut) const {
  if (!access_.atLeast(AccessLevel::Reader)) return {};
  // The index's presence, the profiles, the hits and their Readers all come from one snapshot.
  ReadTransaction read(*connection_);
  // From the schema the connection holds, without a query of the file: the index is never dropped,
  // and a schema older than the file at worst sends the search by a scan, which finds the same
  // documents.
  const bool indexed = connection_->hasTable("fulltext");
  const char* table = "fulltext";
  if (!indexed) {
    // A scan into a temporary index of this connection, so that both ways understand the same queries.
    connection_->exec(
        "CREATE VIRTUAL TABLE IF NOT EXISTS temp.fulltext_scan USING fts5(" NOTES_FULL_TEXT_COLUMNS
        ");"
        "DELETE FROM temp.fulltext_scan");
    Statement insert = connection_->prepare("INSERT INTO temp.fulltext_scan (rowid, content) VALUES (?, ?)");
    scanNotes(NOTE_CLASS_DOCUMENT, {}, [&](const Note& note) {
      if ((note.noteClass() & NOTE_CLASS_ALL) != NOTE_CLASS_DOCUMENT) return true;
      insert.reset();
      insert.bind(1, static_cast<qint64>(note.id())).bind(2, searchableText(note.items())).run();
      return true;
    });
    table = "fulltext_scan";
  }
  // Profile names come from their own index, which every database with a full-text index has unless it
  // was made before that index and cannot be written; other items are read per hit.
  const bool byProfileNames =
      leaveOut && itemName.compare(QStringView(kProfileNameItem), Qt::CaseInsensitive) == 0 && indexed;
  const bool perHit = leaveOut && !itemName.isEmpty() && !byProfileNames;
  // The rows of either index are documents that are there: a save or deletion changes the index in its
  // own transaction, and the scan's rows come from the documents themselves. So the hits are not looked
  // up among the notes, which would read a page of them for each hit.
  Statement s = connection_->prepare(
      QStringLiteral("SELECT f.rowid%2 FROM %1 f WHERE %1 MATCH ?1 ORDER BY f.rank")
          .arg(QLatin1String(table),
               perHit ? QStringLiteral(
                            ", (SELECT i.value FROM items i WHERE i.note_id = f.rowid AND i.name = ?2 "
                            "ORDER BY i.seq LIMIT 1)")
                      : QString()));
  s.bind(1, query);
  if (perHit) s.bind(2, itemName);
  std::vector<NOTEID> hits;
  while (s.step()) {
    if (perHit && !s.isNull(1) && leaveOut(s.blob(1))) continue;
    hits.push_back(static_cast<NOTEID>(s.integer(0)));
  }
  if (hits.empty()) return {};
  // After the query, which has checked the schema the connection holds against the file's, the short
  // lists are looked for in that schema.
  if (byProfileNames) {
    if (std::optional<Statement> names = connection_->prepareWithIndex(
            "SELECT note_id, value FROM items INDEXED BY items_profile_names WHERE name = '$Name' "
            "ORDER BY note_id, seq",
            "items_profile_names")) {
      const std::set<NOTEID> leftOut = firstValuesLeftOut(*names, leaveOut);
      std::erase_if(hits, [&](NOTEID hit) { return leftOut.count(hit) > 0; });
    } else {
      // Without the list each hit's own item is read, not every note's.
      Statement name = connection_->prepare(
          "SELECT value FROM items WHERE note_id = ?1 AND name = ?2 ORDER BY seq LIMIT 1");
      std::erase_if(hits, [&](NOTEID hit) {
        name.reset();
        name.bind(1, static_cast<qint64>(hit)).bind(2, itemName);
        return name.step() && leaveOut(name.blob(0));
      });
    }
  }
  return readable(withProtection(hits));
}

std::vector<std::pair<NOTEID, bool>> Database::withProtection(const std::vector<NOTEID>& ids) const {
  std::vector<std::pair<NOTEID, bool>> marked;
  marked.reserve(ids.size());
  if (std::optional<Statement> guarded = connection_->prepareWithIndex(
          "SELECT note_id FROM notes INDEXED BY notes_with_readers WHERE has_readers = 1",
          "notes_with_readers")) {
    std::set<NOTEID> protectedIds;
    while (guarded->step()) protectedIds.insert(static_cast<NOTEID>(guarded->integer(0)));
    for (NOTEID id : ids) marked.emplace_back(id, protectedIds.count(id) > 0);
    return marked;
  }
  // Without the list each note says it itself; one that is gone or deleted is left out.
  Statement note = connection_->prepare("SELECT has_readers FROM notes WHERE note_id = ?1 AND deleted = 0");
  for (NOTEID id : ids) {
    note.reset();
    note.bind(1, static_cast<qint64>(id));
    if (note.step()) marked.emplace_back(id, note.integer(0) != 0);
  }
  return marked;
}

}  // namespace notes::store
