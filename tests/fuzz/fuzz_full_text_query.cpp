// Any text as a full-text query: parsing never exhausts the stack, the scan's matcher gives an answer,
// and every query the translation hands to FTS5 is one that FTS5 understands.
#include <sqlite3.h>

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "notes_platform/automation/full_text_query.h"

using namespace notes::automation;

namespace {

sqlite3* index() {
  static sqlite3* db = [] {
    sqlite3* opened = nullptr;
    if (sqlite3_open(":memory:", &opened) != SQLITE_OK ||
        sqlite3_exec(opened,
                     "CREATE VIRTUAL TABLE f USING fts5(content, tokenize = 'unicode61 remove_diacritics 2');"
                     "INSERT INTO f VALUES ('the quarterly budget review was moved'), ('holiday plans café')",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
      std::abort();
    return opened;
  }();
  return db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString query = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  bool tooDeep = false;
  const auto parsed = parseFullTextQuery(query, &tooDeep);
  if (!parsed) return 0;
  if (tooDeep) std::abort();  // a query refused as too deep is never handed out
  const QStringList document =
      fullTextTokens(QStringLiteral("The quarterly budget review was moved, holiday plans"));
  matchesQuery(*parsed, [&](const QString&) { return document; });

  const auto fts5 = toFts5Query(*parsed);
  if (!fts5) return 0;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(index(), "SELECT rowid FROM f WHERE f MATCH ?", -1, &stmt, nullptr) != SQLITE_OK)
    std::abort();
  const QByteArray text = fts5->toUtf8();
  sqlite3_bind_text(stmt, 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) std::abort();  // FTS5 refused a query the translation made
  return 0;
}
