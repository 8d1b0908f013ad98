#pragma once

#include <QByteArray>
#include <map>
#include <memory>
#include <mutex>

#include "notes_platform/capi/handle_table.h"
#include "notes_platform/capi/notes_capi.h"

namespace notes::store {
class Database;
class Note;
}  // namespace notes::store

// Database and note handles of the C face, for the store-backed functions and for the other parts of
// the library that hand out or take note handles (the automation classes' document Handle, formula
// evaluation against a note).
namespace nnotes {

// What a database handle stands for.
struct DatabaseObject : HandleObject {
  std::shared_ptr<notes::store::Database> database;
};

// What a note handle stands for: a note in memory and the database it belongs to. The note is shared,
// so an automation document and its handle see the same note. Item values handed out by NSFItemInfo
// live in memory blocks that belong to the handle and go when it is closed.
struct NoteObject : HandleObject {
  std::shared_ptr<notes::store::Database> database;
  std::shared_ptr<notes::store::Note> note;
  DHANDLE self = NULLHANDLE;

  // The memory block that holds the value of the note's item at index, allocated at the first request
  // and again only when the item's value changed since; every block handed out lives until the note is
  // closed. NULLHANDLE when memory cannot be had.
  DHANDLE valuePool(qsizetype index);
  // Frees the values handed out; no value is handed out afterwards.
  void close();
  bool isClosed() {
    std::lock_guard lock(mutex_);
    return closed_;
  }

 private:
  struct Pool {
    DHANDLE handle = NULLHANDLE;
    QByteArray value;  // what the block holds
  };
  std::mutex mutex_;
  std::map<qsizetype, Pool> pools_;
  bool closed_ = false;
};

DBHANDLE registerDatabase(std::shared_ptr<notes::store::Database> database);
std::shared_ptr<DatabaseObject> findDatabase(DBHANDLE handle);
// Removes a database handle; false for a handle that is not one.
bool releaseDatabase(DBHANDLE handle);

// A note handle for a note of a database; NULLHANDLE when the table is full.
NOTEHANDLE registerNote(std::shared_ptr<notes::store::Database> database,
                        std::shared_ptr<notes::store::Note> note);
std::shared_ptr<NoteObject> findNote(NOTEHANDLE handle);
// Removes a note handle and frees the memory of its item values; false for a handle that is not one.
bool releaseNote(NOTEHANDLE handle);

// The status of the exception being handled: a store error's own status, ERR_MEMORY when memory ran
// out, ERR_DB_IO for anything else. For catch blocks of the C functions, which never let one escape.
STATUS statusOfCurrentException();

}  // namespace nnotes
