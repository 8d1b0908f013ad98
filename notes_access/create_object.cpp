#include "notes_access/create_object.h"

#include <optional>

#include "notes_access/capi_binding.h"
#include "notes_platform/automation/automation_factory.h"
#include "notes_platform/automation/notes_error.h"
#include "runtime/run_time_error.h"

namespace Globals {
namespace {

// The automation classes fail with their own error type; the program handles it like any run-time
// error of that number.
std::optional<runtime::RunTimeError> translateNotesError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const notes::automation::NotesError& e) {
    return runtime::RunTimeError(e.number(), e.description(), e.source());
  } catch (...) {
  }
  return std::nullopt;
}

const bool notesErrorsRegistered = [] {
  runtime::registerErrorTranslator(translateNotesError);
  return true;
}();

// The standard text, as the program shows it; the ProgID goes into the error's source.
[[noreturn]] void cannotCreate(const QString& progId) {
  throw runtime::RunTimeError(runtime::err::CannotCreateObject, QString(), progId);
}

}  // namespace

std::shared_ptr<notes::automation::NotesObject> CreateObject(const QString& progId) {
  (void)notesErrorsRegistered;
  notes::automation::CreateObjectFunction* create = nullptr;
  try {
    // The factory comes from the same library, bound the same way, as the C API's functions.
    create = reinterpret_cast<notes::automation::CreateObjectFunction*>(
        capi::libraryExport(notes::automation::kCreateObjectExport));
  } catch (const runtime::RunTimeError&) {
    // A library that is missing, does not load or lacks the factory: the object cannot be created.
    cannotCreate(progId);
  }
  std::shared_ptr<notes::automation::NotesObject> object;
  const int status = create(progId.toUtf8().constData(), &object);
  if (status != 0 || !object) {
    if (status == 0 || status == runtime::err::CannotCreateObject) cannotCreate(progId);
    throw runtime::RunTimeError(status);
  }
  return object;
}

}  // namespace Globals
