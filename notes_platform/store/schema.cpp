/*
 * Creates, checks and upgrades the SQLite tables that a database file is kept in. createSchema
 * writes the file's two marks first, then the tables, then the list indexes. checkFileFormat reads
 * those marks back when a file is opened and returns its version. upgradeSchema uses that version
 * to add what a newer version needs. prepareConnection and setDurability set up each connection
 * around those steps.
 */
#include "notes_platform/store/schema.h"

#include <QByteArray>
#include <QString>

#include "notes_platform/store/item_name_filter.h"
#include "notes_platform/store/sqlite_connection.h"
#include "notes_platform/store/store_error.h"

namespace notes::store {

void createSchema(Connection& connection) {
  // The application ID and the table version go in one text of two statements. These are the two
  // values checkFileFormat reads back to accept the file.
  const QByteArray marks = "PRAGMA application_id = " + QByteArray::number(kApplicationId) +
                           "; PRAGMA user_version = " + QByteArray::number(kSchemaVersion);
  connection.exec(marks.constData());
  // The CHECK (id = 1) lets the header table hold one row only. The items key (note_id, seq) keeps
  // each note's items in its order, and COLLATE NOCASE makes item and ACL names compare without
  // regard to case. AUTOINCREMENT stops SQLite from giving an object_id out again after its row is
  // deleted.
  connection.exec(
      "CREATE TABLE database ("
      "  id INTEGER PRIMARY KEY CHECK (id = 1),"
      "  db_class INTEGER NOT NULL,"
      "  title TEXT NOT NULL DEFAULT '',"
      "  template_name TEXT NOT NULL DEFAULT '',"
      "  design_template TEXT NOT NULL DEFAULT '',"
      "  replica_id INTEGER NOT NULL,"
      "  created INTEGER NOT NULL,"
      "  next_note_id INTEGER NOT NULL);"
      "CREATE TABLE notes ("
      "  note_id INTEGER PRIMARY KEY,"
      "  unid TEXT NOT NULL UNIQUE,"
      "  note_class INTEGER NOT NULL,"
      "  created INTEGER NOT NULL,"
      "  modified INTEGER NOT NULL,"
      "  sequence INTEGER NOT NULL,"
      "  deleted INTEGER NOT NULL DEFAULT 0,"
      "  has_readers INTEGER NOT NULL DEFAULT 0);"
      "CREATE TABLE items ("
      "  note_id INTEGER NOT NULL,"
      "  seq INTEGER NOT NULL,"
      "  name TEXT NOT NULL COLLATE NOCASE,"
      "  flags INTEGER NOT NULL,"
      "  value BLOB NOT NULL,"
      "  PRIMARY KEY (note_id, seq)) WITHOUT ROWID;"
      "CREATE TABLE objects ("
      "  object_id INTEGER PRIMARY KEY AUTOINCREMENT,"
      "  note_id INTEGER NOT NULL,"
      "  body BLOB NOT NULL);"
      "CREATE INDEX objects_by_note ON objects (note_id);"
      "CREATE TABLE acl ("
      "  name TEXT PRIMARY KEY COLLATE NOCASE,"
      "  level INTEGER NOT NULL,"
      "  can_create INTEGER NOT NULL,"
      "  can_delete INTEGER NOT NULL,"
      "  roles TEXT NOT NULL DEFAULT '');"
      "CREATE TABLE acl_roles (name TEXT PRIMARY KEY COLLATE NOCASE);");
  // This comes after the tables, since both indexes are built on the items and notes tables.
  createListIndexes(connection);
}

void createListIndexes(Connection& connection) {
  // Prepared, not executed as text: a file whose items or notes table is gone is a damaged database.
  connection
      .prepare("CREATE INDEX IF NOT EXISTS items_profile_names ON items (note_id, seq) WHERE name = '$Name'")
      .run();
  connection.prepare("CREATE INDEX IF NOT EXISTS notes_with_readers ON notes (note_id) WHERE has_readers = 1")
      .run();
}

void upgradeSchema(Connection& connection, int fromVersion) {
  // For example, version 1 gets the indexes and the mark 2, while a file already at 2 returns here
  // without opening a transaction.
  if (fromVersion >= kSchemaVersion) return;
  try {
    Transaction transaction(connection);
    createListIndexes(connection);
    // The new version is set in the same transaction as the indexes, so the mark changes only when
    // they are committed with it.
    connection.exec(QByteArray("PRAGMA user_version = " + QByteArray::number(kSchemaVersion)).constData());
    transaction.commit();
  } catch (const StoreError& e) {
    // Only these three statuses are let through, and the file then stays at its old version. Every
    // other error still reaches the caller.
    if (e.status() != ERR_DB_BUSY && e.status() != ERR_READONLY && e.status() != ERR_DISK_FULL) throw;
  }
}

void prepareConnection(Connection& connection) {
  registerItemNameFilter(connection);
}

void setDurability(Connection& connection) {
  // A crash loses no committed save; a power cut may lose the last ones but never leaves half of one.
  connection.exec("PRAGMA synchronous = NORMAL");
}

int checkFileFormat(Connection& connection) {
  Statement check = connection.prepare("PRAGMA application_id");
  qint64 id = check.step() ? check.integer(0) : 0;
  Statement version = connection.prepare("PRAGMA user_version");
  qint64 schema = version.step() ? version.integer(0) : 0;
  // A version of 1 or 2 is accepted and returned. A version of 0 or 3 fails, as does any other
  // application ID.
  if (id != kApplicationId || schema < 1 || schema > kSchemaVersion)
    fail(ERR_NOT_A_DATABASE, QStringLiteral("The file is not a database of this platform"));
  return static_cast<int>(schema);
}

}  // namespace notes::store
