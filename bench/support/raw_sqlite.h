#pragma once

#include <sqlite3.h>

#include <QString>
#include <vector>

// Raw SQLite beside the store: the same file opened with the store's settings (WAL, synchronous
// NORMAL), statements prepared once, and any failure ends the benchmark with SQLite's message.
namespace bench {

class RawDb {
 public:
  RawDb(const QString& file, bool write);
  ~RawDb();
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  sqlite3* handle() const { return db_; }
  void exec(const char* sql);
  // Prepared once; finalised with the connection.
  sqlite3_stmt* prepare(const char* sql);
  // Aborts with SQLite's message for a result code that is no success.
  void check(int resultCode) const;
  // Steps a statement that gives no rows and resets it.
  void run(sqlite3_stmt* statement);

 private:
  sqlite3* db_ = nullptr;
  std::vector<sqlite3_stmt*> statements_;
};

}  // namespace bench
