#include "bench/support/raw_inserts.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <cstdio>

namespace bench {

int insertDocumentsOneTransactionEach(RawDb& db,
                                      const std::vector<std::vector<notes::store::Item>>& documents) {
  // Item names in UTF-8, made before the first insert.
  std::vector<std::vector<QByteArray>> names(documents.size());
  for (std::size_t d = 0; d < documents.size(); ++d)
    for (const notes::store::Item& item : documents[d]) names[d].push_back(item.name.toUtf8());
  sqlite3_stmt* begin = db.prepare("BEGIN IMMEDIATE");
  sqlite3_stmt* commit = db.prepare("COMMIT");
  sqlite3_stmt* next = db.prepare(
      "UPDATE database SET next_note_id = next_note_id + 4 WHERE id = 1 RETURNING next_note_id - 4");
  sqlite3_stmt* note = db.prepare(
      "INSERT INTO notes (note_id, unid, note_class, created, modified, sequence, has_readers) "
      "VALUES (?, ?, 1, 0, 0, 1, 0)");
  sqlite3_stmt* item =
      db.prepare("INSERT INTO items (note_id, seq, name, flags, value) VALUES (?, ?, ?, ?, ?)");
  int inserted = 0;
  for (std::size_t d = 0; d < documents.size(); ++d) {
    db.run(begin);
    db.check(sqlite3_step(next));
    const sqlite3_int64 id = sqlite3_column_int64(next, 0);
    sqlite3_reset(next);
    char unid[33];
    std::snprintf(unid, sizeof unid, "%016llX%016llX",
                  static_cast<unsigned long long>(QRandomGenerator::global()->generate64()),
                  static_cast<unsigned long long>(QRandomGenerator::global()->generate64()));
    sqlite3_bind_int64(note, 1, id);
    sqlite3_bind_text(note, 2, unid, 32, SQLITE_STATIC);
    db.run(note);
    for (std::size_t i = 0; i < documents[d].size(); ++i) {
      const notes::store::Item& it = documents[d][i];
      sqlite3_bind_int64(item, 1, id);
      sqlite3_bind_int(item, 2, static_cast<int>(i));
      sqlite3_bind_text(item, 3, names[d][i].constData(), static_cast<int>(names[d][i].size()),
                        SQLITE_STATIC);
      sqlite3_bind_int(item, 4, it.flags);
      sqlite3_bind_blob(item, 5, it.value.constData(), static_cast<int>(it.value.size()), SQLITE_STATIC);
      db.run(item);
    }
    db.run(commit);
    ++inserted;
  }
  return inserted;
}

}  // namespace bench
