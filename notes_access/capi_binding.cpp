#include "notes_access/capi_binding.h"

#include <memory>
#include <mutex>
#include <utility>

#include "notes_access/test_seams.h"
#include "runtime/library_binding.h"
#include "runtime/run_time_error.h"

namespace Globals::capi {

namespace {

struct Binding {
  std::recursive_mutex mutex;  // a resolver may ask libraryExport while a function is being bound
  std::unique_ptr<runtime::SharedLibrary> library =
      std::make_unique<runtime::SharedLibrary>(QStringLiteral("libnnotes.so"));
  ExportResolver resolver;
  unsigned generation = 1;  // raised whenever the source of the addresses changes
};

Binding& binding() {
  static Binding b;
  return b;
}

[[noreturn]] void raiseNoEntryPoint(const char* exportName, const QString& fileName) {
  throw runtime::RunTimeError(runtime::err::NoEntryPoint,
                              runtime::errorText(runtime::err::NoEntryPoint) + QLatin1Char(' ') +
                                  QString::fromLatin1(exportName) + QStringLiteral(" in ") + fileName);
}

// One function of the C face: its export name and the address found at its first call. A failed
// lookup is not remembered, so the next call tries again.
template <class Fn>
class Bound {
 public:
  explicit Bound(const char* exportName) : exportName_(exportName) {}

  Fn* operator()() {
    Binding& b = binding();
    std::lock_guard lock(b.mutex);
    if (generation_ != b.generation) {
      void* address = b.resolver ? b.resolver(exportName_) : b.library->symbol(exportName_);
      if (!address) raiseNoEntryPoint(exportName_, b.library->fileName());
      function_ = reinterpret_cast<Fn*>(address);
      generation_ = b.generation;
    }
    return function_;
  }

 private:
  const char* exportName_;
  Fn* function_ = nullptr;
  unsigned generation_ = 0;
};

}  // namespace

// Test seams (test_seams.h).

void setLibraryFileName(const QString& fileName) {
  Binding& b = binding();
  std::lock_guard lock(b.mutex);
  // The old library object is dropped, not the library: a loaded library stays loaded, so addresses
  // handed out before stay valid.
  b.library = std::make_unique<runtime::SharedLibrary>(fileName);
  ++b.generation;
}

QString libraryFileName() {
  Binding& b = binding();
  std::lock_guard lock(b.mutex);
  return b.library->fileName();
}

void setExportResolver(ExportResolver resolver) {
  Binding& b = binding();
  std::lock_guard lock(b.mutex);
  b.resolver = std::move(resolver);
  ++b.generation;
}

void* libraryExport(const char* exportName) {
  Binding& b = binding();
  std::lock_guard lock(b.mutex);
  return b.library->symbol(exportName);
}

STATUS NotesInitExtended(int argc, char** argv) {
  static Bound<decltype(::NotesInitExtended)> fn("NotesInitExtended");
  return fn()(argc, argv);
}

STATUS NotesTerm() {
  static Bound<decltype(::NotesTerm)> fn("NotesTerm");
  return fn()();
}

void* OSLockObject(DHANDLE handle) {
  static Bound<decltype(::OSLockObject)> fn("OSLockObject");
  return fn()(handle);
}

BOOL OSUnlockObject(DHANDLE handle) {
  static Bound<decltype(::OSUnlockObject)> fn("OSUnlockObject");
  return fn()(handle);
}

STATUS OSMemFree(DHANDLE handle) {
  static Bound<decltype(::OSMemFree)> fn("OSMemFree");
  return fn()(handle);
}

WORD OSTranslate(WORD mode, const char* in, WORD inLength, char* out, WORD outLength) {
  static Bound<decltype(::OSTranslate)> fn("OSTranslate");
  return fn()(mode, in, inLength, out, outLength);
}

WORD OSLoadString(HMODULE module, STATUS code, char* buffer, WORD bufferLength) {
  static Bound<decltype(::OSLoadString)> fn("OSLoadString");
  return fn()(module, code, buffer, bufferLength);
}

STATUS ODSReadMemory(void** source, WORD type, void* dest, WORD iterations) {
  static Bound<decltype(::ODSReadMemory)> fn("ODSReadMemory");
  return fn()(source, type, dest, iterations);
}

STATUS ConvertTIMEDATEToText(const INTLFORMAT* intlFormat, const TFMT* textFormat, const TIMEDATE* time,
                             char* buffer, WORD bufferLength, WORD* textLength) {
  static Bound<decltype(::ConvertTIMEDATEToText)> fn("ConvertTIMEDATEToText");
  return fn()(intlFormat, textFormat, time, buffer, bufferLength, textLength);
}

WORD ListGetNumEntries(const void* list, BOOL prefixDataType) {
  static Bound<decltype(::ListGetNumEntries)> fn("ListGetNumEntries");
  return fn()(list, prefixDataType);
}

STATUS ListGetText(const void* list, BOOL prefixDataType, WORD entry, char** text, WORD* textLength) {
  static Bound<decltype(::ListGetText)> fn("ListGetText");
  return fn()(list, prefixDataType, entry, text, textLength);
}

STATUS OSPathNetConstruct(const char* portName, const char* serverName, const char* fileName,
                          char* pathName) {
  static Bound<decltype(::OSPathNetConstruct)> fn("OSPathNetConstruct");
  return fn()(portName, serverName, fileName, pathName);
}

STATUS NSFDbOpen(const char* pathName, DBHANDLE* db) {
  static Bound<decltype(::NSFDbOpen)> fn("NSFDbOpen");
  return fn()(pathName, db);
}

STATUS NSFDbClose(DBHANDLE db) {
  static Bound<decltype(::NSFDbClose)> fn("NSFDbClose");
  return fn()(db);
}

STATUS NSFDbCreate(const char* pathName, USHORT dbClass, BOOL force) {
  static Bound<decltype(::NSFDbCreate)> fn("NSFDbCreate");
  return fn()(pathName, dbClass, force);
}

STATUS NSFNoteOpen(DBHANDLE db, NOTEID noteId, WORD openFlags, NOTEHANDLE* note) {
  static Bound<decltype(::NSFNoteOpen)> fn("NSFNoteOpen");
  return fn()(db, noteId, openFlags, note);
}

STATUS NSFNoteClose(NOTEHANDLE note) {
  static Bound<decltype(::NSFNoteClose)> fn("NSFNoteClose");
  return fn()(note);
}

STATUS NSFNoteDelete(DBHANDLE db, NOTEID noteId, WORD updateFlags) {
  static Bound<decltype(::NSFNoteDelete)> fn("NSFNoteDelete");
  return fn()(db, noteId, updateFlags);
}

STATUS NSFItemInfo(NOTEHANDLE note, const char* itemName, WORD nameLength, BLOCKID* item, WORD* dataType,
                   BLOCKID* value, DWORD* valueLength) {
  static Bound<decltype(::NSFItemInfo)> fn("NSFItemInfo");
  return fn()(note, itemName, nameLength, item, dataType, value, valueLength);
}

STATUS NIFFindDesignNote(DBHANDLE db, const char* name, WORD noteClass, NOTEID* noteId) {
  static Bound<decltype(::NIFFindDesignNote)> fn("NIFFindDesignNote");
  return fn()(db, name, noteClass, noteId);
}

STATUS NSFFormulaCompile(const char* formulaName, WORD formulaNameLength, const char* formulaText,
                         WORD formulaTextLength, FORMULAHANDLE* formula, WORD* formulaLength,
                         STATUS* compileError, WORD* compileErrorLine, WORD* compileErrorColumn,
                         WORD* compileErrorOffset, WORD* compileErrorLength) {
  static Bound<decltype(::NSFFormulaCompile)> fn("NSFFormulaCompile");
  return fn()(formulaName, formulaNameLength, formulaText, formulaTextLength, formula, formulaLength,
              compileError, compileErrorLine, compileErrorColumn, compileErrorOffset, compileErrorLength);
}

STATUS NSFComputeStart(WORD flags, void* compiledFormula, HCOMPUTE* compute) {
  static Bound<decltype(::NSFComputeStart)> fn("NSFComputeStart");
  return fn()(flags, compiledFormula, compute);
}

STATUS NSFComputeEvaluate(HCOMPUTE compute, NOTEHANDLE note, DHANDLE* result, WORD* resultLength,
                          BOOL* noteMatchesFormula, BOOL* noteShouldBeDeleted, BOOL* noteModified) {
  static Bound<decltype(::NSFComputeEvaluate)> fn("NSFComputeEvaluate");
  return fn()(compute, note, result, resultLength, noteMatchesFormula, noteShouldBeDeleted, noteModified);
}

STATUS NSFComputeStop(HCOMPUTE compute) {
  static Bound<decltype(::NSFComputeStop)> fn("NSFComputeStop");
  return fn()(compute);
}

STATUS NSGetServerList(const char* portName, DHANDLE* serverList) {
  static Bound<decltype(::NSGetServerList)> fn("NSGetServerList");
  return fn()(portName, serverList);
}

STATUS DNCanonicalize(DWORD flags, const char* templateName, const char* inName, char* outName, WORD outSize,
                      WORD* outLength) {
  static Bound<decltype(::DNCanonicalize)> fn("DNCanonicalize");
  return fn()(flags, templateName, inName, outName, outSize, outLength);
}

STATUS NSFRemoteConsole(const char* serverName, const char* command, DHANDLE* response) {
  static Bound<decltype(::NSFRemoteConsole)> fn("NSFRemoteConsole");
  return fn()(serverName, command, response);
}

}  // namespace Globals::capi
