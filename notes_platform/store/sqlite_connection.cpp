#include "notes_platform/store/sqlite_connection.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <utility>

#include "notes_platform/store/store_error.h"

namespace notes::store {
namespace {

// How long a writer waits for another process's transaction before the database counts as busy.
constexpr int kBusyTimeoutMs = 5000;

// An empty blob or text must stay one, not become NULL.
const char* bytesOf(QByteArrayView value) {
  static const char empty = 0;
  return value.isEmpty() ? &empty : value.data();
}

QString lastError(sqlite3* db) {
  return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

}  // namespace

STATUS statusOfSqlite(int resultCode) {
  switch (resultCode & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return NOERROR;
    case SQLITE_FULL:
      return ERR_DISK_FULL;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return ERR_READONLY;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return ERR_DB_CORRUPT;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return ERR_DB_BUSY;
    case SQLITE_NOMEM:
      return ERR_MEMORY;
    case SQLITE_CANTOPEN:
      // A missing file is found before SQLite is asked; this is a file (or its log) that cannot be
      // opened, such as a read-only file in a folder where its log cannot be made.
      return ERR_DB_IO;
    case SQLITE_ERROR:  // a statement the database did not understand, such as a full-text query
    case SQLITE_TOOBIG:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
      return ERR_BAD_PARAM;
    default:
      return ERR_DB_IO;
  }
}

Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    db_ = std::exchange(other.db_, nullptr);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int index, qint64 value) {
  int rc = sqlite3_bind_int64(stmt_, index, value);
  if (rc != SQLITE_OK) fail(statusOfSqlite(rc), lastError(db_));
  return *this;
}

Statement& Statement::bind(int index, const QString& value) {
  QByteArray utf8 = value.toUtf8();
  int rc = sqlite3_bind_text(stmt_, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) fail(statusOfSqlite(rc), lastError(db_));
  return *this;
}

Statement& Statement::bindBlob(int index, QByteArrayView value) {
  int rc = sqlite3_bind_blob(stmt_, index, bytesOf(value), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) fail(statusOfSqlite(rc), lastError(db_));
  return *this;
}

Statement& Statement::bindBorrowedText(int index, QByteArrayView utf8) {
  int rc = sqlite3_bind_text(stmt_, index, bytesOf(utf8), static_cast<int>(utf8.size()), SQLITE_STATIC);
  if (rc != SQLITE_OK) fail(statusOfSqlite(rc), lastError(db_));
  return *this;
}

Statement& Statement::bindBorrowedBlob(int index, QByteArrayView value) {
  int rc = sqlite3_bind_blob(stmt_, index, bytesOf(value), static_cast<int>(value.size()), SQLITE_STATIC);
  if (rc != SQLITE_OK) fail(statusOfSqlite(rc), lastError(db_));
  return *this;
}

Statement& Statement::bindNull(int index) {
  int rc = sqlite3_bind_null(stmt_, index);
  if (rc != SQLITE_OK) fail(statusOfSqlite(rc), lastError(db_));
  return *this;
}

Statement& Statement::bindPointer(int index, void* pointer, const char* type, void (*destroy)(void*)) {
  // SQLite destroys the object even when binding fails.
  int rc = sqlite3_bind_pointer(stmt_, index, pointer, type, destroy);
  if (rc != SQLITE_OK) fail(statusOfSqlite(rc), lastError(db_));
  return *this;
}

bool Statement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  QString message = lastError(db_);
  sqlite3_reset(stmt_);
  fail(statusOfSqlite(rc), message);
}

void Statement::run() {
  while (step()) {
  }
}

void Statement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

qint64 Statement::integer(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

QString Statement::text(int column) const {
  auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return QString::fromUtf8(data, sqlite3_column_bytes(stmt_, column));
}

QByteArray Statement::blob(int column) const {
  auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
  return QByteArray(data, sqlite3_column_bytes(stmt_, column));
}

QByteArrayView Statement::bytes(int column) const {
  auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
  return QByteArrayView(data, sqlite3_column_bytes(stmt_, column));
}

bool Statement::isNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

Connection::Connection(const QString& path, bool create) : path_(path) {
  const int flags =
      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  // A file that cannot be written SQLite opens for reading: that open tells it, and every open comes
  // here, where each call to the system costs.
  open(QFile::encodeName(path), flags);
  readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
  if (!readOnly_) return;
  const QFileInfo info(path);
  if (!QFileInfo(info.absolutePath()).isWritable() && !(QFileInfo::exists(path + QStringLiteral("-wal")) &&
                                                        QFileInfo::exists(path + QStringLiteral("-shm")))) {
    // A read-only file in a folder where the log's side files cannot be made: read it as it stands,
    // without them.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    open(QUrl::fromLocalFile(info.absoluteFilePath()).toEncoded() + "?immutable=1",
         SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  }
}

void Connection::open(const QByteArray& file, int flags) {
  const int rc = sqlite3_open_v2(file.constData(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    QString message = lastError(db_);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    fail(statusOfSqlite(rc), path_ + QStringLiteral(": ") + message);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

Connection::~Connection() {
  for (auto& statement : cache_) statement.reset();
  sqlite3_finalize(begin_);
  sqlite3_finalize(commit_);
  sqlite3_finalize(beginRead_);
  sqlite3_finalize(rollback_);
  sqlite3_close_v2(db_);
}

void Connection::check(int resultCode, const QString& what) const {
  if (resultCode == SQLITE_OK || resultCode == SQLITE_DONE || resultCode == SQLITE_ROW) return;
  fail(statusOfSqlite(resultCode),
       path_ + QStringLiteral(": ") + what + QStringLiteral(": ") + lastError(db_));
}

void Connection::exec(const char* sql) {
  char* message = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  QString text = message ? QString::fromUtf8(message) : QString();
  sqlite3_free(message);
  if (rc != SQLITE_OK) fail(statusOfSqlite(rc), path_ + QStringLiteral(": ") + text);
}

Statement Connection::prepare(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  return prepared(rc, stmt);
}

std::optional<Statement> Connection::prepareWithIndex(const char* sql, const char* index) {
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  // Only a failure asks whether the index is there, so a file that has it pays nothing for the question.
  if ((rc & 0xFF) == SQLITE_ERROR) {
    const QString message = lastError(db_);
    if (!hasIndex(index)) return std::nullopt;
    damaged(message);
  }
  return prepared(rc, stmt);
}

Statement Connection::prepared(int resultCode, sqlite3_stmt* stmt) {
  // The statements are the store's own: one the file's tables cannot answer means a damaged schema.
  if ((resultCode & 0xFF) == SQLITE_ERROR) damaged(lastError(db_));
  check(resultCode, QStringLiteral("prepare"));
  return Statement(db_, stmt);
}

void Connection::damaged(const QString& message) const {
  fail(ERR_DB_CORRUPT, path_ + QStringLiteral(": the database's tables are damaged: ") + message);
}

Statement Connection::prepare(const QString& sql) {
  QByteArray utf8 = sql.toUtf8();
  return prepare(utf8.constData());
}

CachedStatement Connection::cached(int slot, const char* sql) {
  auto& entry = cache_.at(static_cast<std::size_t>(slot));
  if (!entry)
    entry = std::make_unique<Statement>(prepare(sql));
  else
    entry->reset();
  return CachedStatement(*entry);
}

void Connection::runOwn(sqlite3_stmt*& statement, const char* sql) {
  if (!statement)
    check(sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr),
          QString::fromLatin1(sql));
  const int rc = sqlite3_step(statement);
  const QString message = rc == SQLITE_DONE ? QString() : lastError(db_);
  sqlite3_reset(statement);
  if (rc != SQLITE_DONE) fail(statusOfSqlite(rc), path_ + QStringLiteral(": ") + message);
}

bool Connection::hasTable(const char* name) {
  const int rc =
      sqlite3_table_column_metadata(db_, "main", name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (rc == SQLITE_ERROR) return false;  // no such table
  check(rc, QStringLiteral("schema"));
  return true;
}

bool Connection::hasIndex(const char* name) {
  const QByteArray sql = QByteArray("PRAGMA main.index_info('") + name + "')";
  return prepare(sql.constData()).step();
}

void Connection::beginImmediate() {
  runOwn(begin_, "BEGIN IMMEDIATE");
}

void Connection::commit() {
  runOwn(commit_, "COMMIT");
}

void Connection::beginRead() {
  runOwn(beginRead_, "BEGIN");
}

void Connection::rollback() noexcept {
  // Ends the transaction whatever state it is in, and cannot fail in a way the caller could mend.
  if (!rollback_) sqlite3_prepare_v3(db_, "ROLLBACK", -1, SQLITE_PREPARE_PERSISTENT, &rollback_, nullptr);
  if (!rollback_) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return;
  }
  sqlite3_step(rollback_);
  sqlite3_reset(rollback_);
}

Transaction::Transaction(Connection& connection) : connection_(connection) {
  connection_.beginImmediate();
}

Transaction::~Transaction() {
  if (open_) connection_.rollback();
}

void Transaction::commit() {
  connection_.commit();
  open_ = false;
}

ReadTransaction::ReadTransaction(Connection& connection) : connection_(connection) {
  if (!sqlite3_get_autocommit(connection_.handle())) return;
  connection_.beginRead();
  began_ = true;
}

ReadTransaction::~ReadTransaction() {
  // Nothing was written, so the end cannot lose anything.
  if (began_) connection_.rollback();
}

}  // namespace notes::store
