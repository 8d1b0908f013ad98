#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "notes_platform/capi/notes_capi.h"

struct sqlite3;
struct sqlite3_stmt;

// A thin layer over SQLite for the database files: a connection, its prepared statements and
// transactions. Every SQLite failure becomes a StoreError with the status that says what happened
// (disk full, read-only, damaged file, busy, ...). Values only ever reach SQL through bound parameters.
namespace notes::store {

// The status for an SQLite result code.
STATUS statusOfSqlite(int resultCode);

class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  ~Statement();

  // Parameters count from 1.
  Statement& bind(int index, qint64 value);
  Statement& bind(int index, const QString& value);
  Statement& bindBlob(int index, QByteArrayView value);
  // Binds without a copy: the bytes must stay as they are until the statement is reset.
  Statement& bindBorrowedText(int index, QByteArrayView utf8);
  Statement& bindBorrowedBlob(int index, QByteArrayView value);
  Statement& bindNull(int index);
  // An object of the program for an SQL function of its own, of a type it names; the statement owns it
  // and destroys it when the parameter is bound again or the statement is finalized.
  Statement& bindPointer(int index, void* pointer, const char* type, void (*destroy)(void*));

  // One step: true while it gives a row.
  bool step();
  // Steps to the end, for statements that give no rows.
  void run();
  // Makes the statement ready for new parameters and a new run.
  void reset();

  qint64 integer(int column) const;
  QString text(int column) const;
  QByteArray blob(int column) const;
  // The bytes of a column without a copy, valid until the next step or reset.
  QByteArrayView bytes(int column) const;
  bool isNull(int column) const;

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

// One use of a connection's cached statement: it forwards to the statement and resets it when the use
// ends, on every way out (a row left unread, an early return, an exception). A statement that is not
// reset keeps its read open, and the connection would then see an old snapshot: every later write on
// it would fail as busy and every read would be stale.
class CachedStatement {
 public:
  explicit CachedStatement(Statement& statement) : statement_(statement) {}
  ~CachedStatement() { statement_.reset(); }
  CachedStatement(const CachedStatement&) = delete;
  CachedStatement& operator=(const CachedStatement&) = delete;

  CachedStatement& bind(int index, qint64 value) {
    statement_.bind(index, value);
    return *this;
  }
  CachedStatement& bind(int index, const QString& value) {
    statement_.bind(index, value);
    return *this;
  }
  CachedStatement& bindBlob(int index, QByteArrayView value) {
    statement_.bindBlob(index, value);
    return *this;
  }
  CachedStatement& bindBorrowedText(int index, QByteArrayView utf8) {
    statement_.bindBorrowedText(index, utf8);
    return *this;
  }
  CachedStatement& bindBorrowedBlob(int index, QByteArrayView value) {
    statement_.bindBorrowedBlob(index, value);
    return *this;
  }
  CachedStatement& bindNull(int index) {
    statement_.bindNull(index);
    return *this;
  }
  bool step() { return statement_.step(); }
  void run() { statement_.run(); }
  void reset() { statement_.reset(); }
  qint64 integer(int column) const { return statement_.integer(column); }
  QString text(int column) const { return statement_.text(column); }
  QByteArray blob(int column) const { return statement_.blob(column); }
  QByteArrayView bytes(int column) const { return statement_.bytes(column); }
  bool isNull(int column) const { return statement_.isNull(column); }

 private:
  Statement& statement_;
};

class Connection {
 public:
  // Opens an existing file (or creates one when create is set). A file that cannot be written is
  // opened read-only. Fails with the file's status.
  Connection(const QString& path, bool create);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool isReadOnly() const { return readOnly_; }
  sqlite3* handle() const { return db_; }

  void exec(const char* sql);
  Statement prepare(const char* sql);
  Statement prepare(const QString& sql);
  // A statement that names one of the store's indexes (INDEXED BY); none when the file lacks that index,
  // as the schema the connection holds says.
  std::optional<Statement> prepareWithIndex(const char* sql, const char* index);
  // The connection's prepared statement number slot, prepared at its first use and reset when each
  // use ends. Slots are the callers' own numbers below kStatementSlots.
  static constexpr int kStatementSlots = 48;
  CachedStatement cached(int slot, const char* sql);

  // Fails with the connection's last error for a result code that is not success.
  void check(int resultCode, const QString& what) const;

  // Whether the database has a table (or virtual table) of this name, from the schema the connection
  // has read: the file's own inside a transaction once a statement has run in it, as every statement
  // checks the schema it was made for against the file's first.
  bool hasTable(const char* name);
  // The same for an index of the store's own (the name is written into the query as it is).
  bool hasIndex(const char* name);

  // Begins a write transaction at once, and commits it: statements prepared once, as every save runs
  // both.
  void beginImmediate();
  void commit();
  // Begins a read transaction (deferred), and rolls back the transaction the connection is in: statements
  // prepared once, as reads of several statements run in one.
  void beginRead();
  void rollback() noexcept;

 private:
  // Opens db_ on the file (a name or a URI) with the flags; fails with the file's status.
  void open(const QByteArray& file, int flags);
  // Runs one of the connection's own statements that give no rows, prepared at its first use.
  void runOwn(sqlite3_stmt*& statement, const char* sql);
  // The statement sqlite3_prepare_v3 made, or the failure its result code says.
  Statement prepared(int resultCode, sqlite3_stmt* stmt);
  [[noreturn]] void damaged(const QString& message) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* beginRead_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  bool readOnly_ = false;
  QString path_;
  std::array<std::unique_ptr<Statement>, kStatementSlots> cache_;
};

// A write transaction: begun immediately (so the write lock is taken at once and a busy database is
// met before anything changes), rolled back unless committed.
class Transaction {
 public:
  explicit Transaction(Connection& connection);
  ~Transaction();
  void commit();

 private:
  Connection& connection_;
  bool open_ = true;
};

// Several reads of one snapshot: a deferred transaction, begun unless the connection is in one already
// (the reads then belong to that), and ended when this object goes. Each statement outside one opens
// and ends a read of its own, which costs more than many a small statement's work.
class ReadTransaction {
 public:
  explicit ReadTransaction(Connection& connection);
  ~ReadTransaction();
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;

 private:
  Connection& connection_;
  bool began_ = false;
};

}  // namespace notes::store
