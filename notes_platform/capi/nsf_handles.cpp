#include "notes_platform/capi/nsf_handles.h"

#include <exception>
#include <new>

#include "notes_platform/capi/memory.h"
#include "notes_platform/store/database.h"
#include "notes_platform/store/note.h"
#include "notes_platform/store/store_error.h"

namespace nnotes {

DHANDLE NoteObject::valuePool(qsizetype index) {
  std::lock_guard lock(mutex_);
  if (closed_) return NULLHANDLE;  // closed by another thread meanwhile: no block for a dead owner
  const QByteArray& value = note->itemAt(index).value;
  Pool& pool = pools_[index];
  if (pool.handle != NULLHANDLE && pool.value == value) return pool.handle;
  // A block handed out before stays as it is (the caller may still read it) and goes, with every other
  // block the handle owns, when the note is closed.
  pool = Pool{};
  DHANDLE handle = NULLHANDLE;
  if (memory::allocateCopy(value.constData(), static_cast<std::size_t>(value.size()), &handle, self) !=
      NOERROR)
    return NULLHANDLE;
  pool = Pool{handle, value};
  return handle;
}

DBHANDLE registerDatabase(std::shared_ptr<notes::store::Database> database) {
  auto object = std::make_shared<DatabaseObject>();
  object->database = std::move(database);
  return HandleTable::instance().add(HandleKind::Database, object);
}

std::shared_ptr<DatabaseObject> findDatabase(DBHANDLE handle) {
  return HandleTable::instance().get<DatabaseObject>(handle, HandleKind::Database);
}

bool releaseDatabase(DBHANDLE handle) {
  return HandleTable::instance().remove(handle, HandleKind::Database) != nullptr;
}

NOTEHANDLE registerNote(std::shared_ptr<notes::store::Database> database,
                        std::shared_ptr<notes::store::Note> note) {
  auto object = std::make_shared<NoteObject>();
  object->database = std::move(database);
  object->note = std::move(note);
  NOTEHANDLE handle = HandleTable::instance().add(HandleKind::Note, object);
  object->self = handle;
  return handle;
}

std::shared_ptr<NoteObject> findNote(NOTEHANDLE handle) {
  return HandleTable::instance().get<NoteObject>(handle, HandleKind::Note);
}

bool releaseNote(NOTEHANDLE handle) {
  auto object =
      std::dynamic_pointer_cast<NoteObject>(HandleTable::instance().remove(handle, HandleKind::Note));
  if (!object) return false;
  object->close();
  return true;
}

void NoteObject::close() {
  // Under the lock, so that a value being handed out in another thread is either freed here or never
  // made.
  std::lock_guard lock(mutex_);
  closed_ = true;
  memory::releaseOwnedBy(self);
}

STATUS statusOfCurrentException() {
  try {
    throw;
  } catch (const notes::store::StoreError& e) {
    return e.status();
  } catch (const std::bad_alloc&) {
    return ERR_MEMORY;
  } catch (...) {
    return ERR_DB_IO;
  }
}

}  // namespace nnotes
