#include "bench/support/raw_sqlite.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace bench {

RawDb::RawDb(const QString& file, bool write) {
  const QByteArray path = QFile::encodeName(file);
  check(
      sqlite3_open_v2(path.constData(), &db_, write ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr));
  sqlite3_busy_timeout(db_, 5000);
  exec("PRAGMA synchronous = NORMAL");
}

RawDb::~RawDb() {
  for (sqlite3_stmt* statement : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

void RawDb::check(int resultCode) const {
  if (resultCode == SQLITE_OK || resultCode == SQLITE_ROW || resultCode == SQLITE_DONE) return;
  std::fprintf(stderr, "raw SQLite: %s\n", db_ ? sqlite3_errmsg(db_) : "cannot open");
  std::abort();
}

void RawDb::exec(const char* sql) {
  check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
}

sqlite3_stmt* RawDb::prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  check(sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
  statements_.push_back(statement);
  return statement;
}

void RawDb::run(sqlite3_stmt* statement) {
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
  }
  check(rc);
  sqlite3_reset(statement);
}

}  // namespace bench
