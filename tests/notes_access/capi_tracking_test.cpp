/*
 * Implements CapiTracker, which routes chosen C API exports through counting wrappers so tests can
 * see what a routine leaves open and can make functions fail or vanish. The constructor makes the
 * tracker active and installs a resolver that maps export names to the wrappers in standIns().
 * Each wrapper counts its call, returns a planned failure if one applies, and otherwise calls the
 * real export and records in the tracker's sets and maps what was opened or given back.
 * unreleased() reports what is still held, releaseLeftovers() returns it through the real
 * functions, and the destructor clears the resolver. Wrappers reach the tracker through one global
 * pointer, so they update the most recently constructed tracker.
 */
#include "test_capi_tracking.h"

#include <QStringList>
#include <cstring>

#include "notes_access/capi_binding.h"
#include "notes_access/test_seams.h"

namespace {

// Set by the constructor and cleared by the destructor; current() dereferences it, so wrappers may
// only be called while a tracker exists.
CapiTracker* active = nullptr;

// Looks the name up in the library directly, not through the resolver, so a wrapper reaches the
// real function and never itself.
template <class Fn>
Fn* real(const char* exportName) {
  return reinterpret_cast<Fn*>(Globals::capi::libraryExport(exportName));
}

// A stand-in's first lines: count the call, and answer with the failure asked for.
#define TRACKED_CALL(name)                       \
  CapiTracker& tracker = CapiTracker::current(); \
  tracker.count(#name);                          \
  STATUS failure = NOERROR;                      \
  const bool failing = tracker.fails(#name, &failure)

// A start is counted only on success, so unreleased() can report starts that no NotesTerm matched.
STATUS NotesInitExtended(int argc, char** argv) {
  TRACKED_CALL(NotesInitExtended);
  if (failing) return failure;
  const STATUS status = real<decltype(::NotesInitExtended)>("NotesInitExtended")(argc, argv);
  if (status == NOERROR) ++tracker.starts;
  return status;
}

// Lowers the count only on success; a count below zero is later reported as surplus ends.
STATUS NotesTerm() {
  TRACKED_CALL(NotesTerm);
  if (failing) return failure;
  const STATUS status = real<decltype(::NotesTerm)>("NotesTerm")();
  if (status == NOERROR) --tracker.starts;
  return status;
}

// On a planned failure the out handle is zeroed, as a failed open yields no handle; only a
// successful, nonzero handle joins databases.
STATUS NSFDbOpen(const char* pathName, DBHANDLE* db) {
  TRACKED_CALL(NSFDbOpen);
  if (failing) {
    if (db) *db = NULLHANDLE;
    return failure;
  }
  const STATUS status = real<decltype(::NSFDbOpen)>("NSFDbOpen")(pathName, db);
  if (status == NOERROR && db && *db) tracker.databases.insert(*db);
  return status;
}

// The handle leaves the set before the real close is called, whatever status that close returns.
STATUS NSFDbClose(DBHANDLE db) {
  TRACKED_CALL(NSFDbClose);
  if (failing) return failure;
  tracker.databases.erase(db);
  return real<decltype(::NSFDbClose)>("NSFDbClose")(db);
}

STATUS NSFNoteOpen(DBHANDLE db, NOTEID noteId, WORD openFlags, NOTEHANDLE* note) {
  TRACKED_CALL(NSFNoteOpen);
  if (failing) {
    if (note) *note = NULLHANDLE;
    return failure;
  }
  const STATUS status = real<decltype(::NSFNoteOpen)>("NSFNoteOpen")(db, noteId, openFlags, note);
  if (status == NOERROR && note && *note) tracker.notes.insert(*note);
  return status;
}

STATUS NSFNoteClose(NOTEHANDLE note) {
  TRACKED_CALL(NSFNoteClose);
  if (failing) return failure;
  tracker.notes.erase(note);
  return real<decltype(::NSFNoteClose)>("NSFNoteClose")(note);
}

// Unlike the open wrappers, any nonzero formula handle is kept in memory whatever the status, to
// be matched by an OSMemFree.
STATUS NSFFormulaCompile(const char* formulaName, WORD formulaNameLength, const char* formulaText,
                         WORD formulaTextLength, FORMULAHANDLE* formula, WORD* formulaLength,
                         STATUS* compileError, WORD* compileErrorLine, WORD* compileErrorColumn,
                         WORD* compileErrorOffset, WORD* compileErrorLength) {
  TRACKED_CALL(NSFFormulaCompile);
  if (failing) {
    if (formula) *formula = NULLHANDLE;
    return failure;
  }
  const STATUS status = real<decltype(::NSFFormulaCompile)>("NSFFormulaCompile")(
      formulaName, formulaNameLength, formulaText, formulaTextLength, formula, formulaLength, compileError,
      compileErrorLine, compileErrorColumn, compileErrorOffset, compileErrorLength);
  if (formula && *formula) tracker.memory.insert(*formula);
  return status;
}

// Started computations are kept in computations until NSFComputeStop removes them.
STATUS NSFComputeStart(WORD flags, void* compiledFormula, HCOMPUTE* compute) {
  TRACKED_CALL(NSFComputeStart);
  if (failing) {
    if (compute) *compute = NULLHANDLE;
    return failure;
  }
  const STATUS status = real<decltype(::NSFComputeStart)>("NSFComputeStart")(flags, compiledFormula, compute);
  if (status == NOERROR && compute && *compute) tracker.computations.insert(*compute);
  return status;
}

// A result handle, like a compiled formula, counts as memory that OSMemFree must give back.
STATUS NSFComputeEvaluate(HCOMPUTE compute, NOTEHANDLE note, DHANDLE* result, WORD* resultLength,
                          BOOL* noteMatchesFormula, BOOL* noteShouldBeDeleted, BOOL* noteModified) {
  TRACKED_CALL(NSFComputeEvaluate);
  if (failing) {
    if (result) *result = NULLHANDLE;
    return failure;
  }
  const STATUS status = real<decltype(::NSFComputeEvaluate)>("NSFComputeEvaluate")(
      compute, note, result, resultLength, noteMatchesFormula, noteShouldBeDeleted, noteModified);
  if (result && *result) tracker.memory.insert(*result);
  return status;
}

STATUS NSFComputeStop(HCOMPUTE compute) {
  TRACKED_CALL(NSFComputeStop);
  if (failing) return failure;
  tracker.computations.erase(compute);
  return real<decltype(::NSFComputeStop)>("NSFComputeStop")(compute);
}

// Locks are counted per handle, since one handle can be locked several times; each successful
// unlock lowers its count and drops the handle at zero.
void* OSLockObject(DHANDLE handle) {
  TRACKED_CALL(OSLockObject);
  if (failing) return nullptr;
  void* address = real<decltype(::OSLockObject)>("OSLockObject")(handle);
  if (address) ++tracker.locks[handle];
  return address;
}

BOOL OSUnlockObject(DHANDLE handle) {
  TRACKED_CALL(OSUnlockObject);
  if (failing) return FALSE;
  const BOOL unlocked = real<decltype(::OSUnlockObject)>("OSUnlockObject")(handle);
  if (unlocked && --tracker.locks[handle] == 0) tracker.locks.erase(handle);
  return unlocked;
}

STATUS OSMemFree(DHANDLE handle) {
  TRACKED_CALL(OSMemFree);
  if (failing) return failure;
  const STATUS status = real<decltype(::OSMemFree)>("OSMemFree")(handle);
  // Only a successful free forgets the handle, both as memory and as a locked handle.
  if (status == NOERROR) {
    tracker.memory.erase(handle);
    tracker.locks.erase(handle);  // freed, locked or not
  }
  return status;
}

// On a planned failure every out value is cleared, so callers read neither a block nor a type or
// length; successful calls open nothing to track.
STATUS NSFItemInfo(NOTEHANDLE note, const char* itemName, WORD nameLength, BLOCKID* item, WORD* dataType,
                   BLOCKID* value, DWORD* valueLength) {
  TRACKED_CALL(NSFItemInfo);
  if (failing) {
    if (item) *item = BLOCKID{};
    if (value) *value = BLOCKID{};
    if (dataType) *dataType = 0;
    if (valueLength) *valueLength = 0;
    return failure;
  }
  return real<decltype(::NSFItemInfo)>("NSFItemInfo")(note, itemName, nameLength, item, dataType, value,
                                                      valueLength);
}

// Like NSFNoteDelete below, only counted and open to planned failures, since it opens nothing that
// must be given back.
STATUS NIFFindDesignNote(DBHANDLE db, const char* name, WORD noteClass, NOTEID* noteId) {
  TRACKED_CALL(NIFFindDesignNote);
  if (failing) {
    if (noteId) *noteId = 0;
    return failure;
  }
  return real<decltype(::NIFFindDesignNote)>("NIFFindDesignNote")(db, name, noteClass, noteId);
}

STATUS NSFNoteDelete(DBHANDLE db, NOTEID noteId, WORD updateFlags) {
  TRACKED_CALL(NSFNoteDelete);
  if (failing) return failure;
  return real<decltype(::NSFNoteDelete)>("NSFNoteDelete")(db, noteId, updateFlags);
}

#undef TRACKED_CALL

// Built once; names not listed here resolve to the library's own function.
const std::map<std::string, void*>& standIns() {
  static const std::map<std::string, void*> functions{
      {"NotesInitExtended", reinterpret_cast<void*>(&NotesInitExtended)},
      {"NotesTerm", reinterpret_cast<void*>(&NotesTerm)},
      {"NSFDbOpen", reinterpret_cast<void*>(&NSFDbOpen)},
      {"NSFDbClose", reinterpret_cast<void*>(&NSFDbClose)},
      {"NSFNoteOpen", reinterpret_cast<void*>(&NSFNoteOpen)},
      {"NSFNoteClose", reinterpret_cast<void*>(&NSFNoteClose)},
      {"NSFFormulaCompile", reinterpret_cast<void*>(&NSFFormulaCompile)},
      {"NSFComputeStart", reinterpret_cast<void*>(&NSFComputeStart)},
      {"NSFComputeEvaluate", reinterpret_cast<void*>(&NSFComputeEvaluate)},
      {"NSFComputeStop", reinterpret_cast<void*>(&NSFComputeStop)},
      {"OSLockObject", reinterpret_cast<void*>(&OSLockObject)},
      {"OSUnlockObject", reinterpret_cast<void*>(&OSUnlockObject)},
      {"OSMemFree", reinterpret_cast<void*>(&OSMemFree)},
      {"NSFItemInfo", reinterpret_cast<void*>(&NSFItemInfo)},
      {"NIFFindDesignNote", reinterpret_cast<void*>(&NIFFindDesignNote)},
      {"NSFNoteDelete", reinterpret_cast<void*>(&NSFNoteDelete)},
  };
  return functions;
}

}  // namespace

// Becoming active before install() means every wrapper bound from now on reports to this tracker.
CapiTracker::CapiTracker() {
  active = this;
  install();
}

// Later calls bind straight to the library again; open handles are not released here, which is
// what releaseLeftovers() is for.
CapiTracker::~CapiTracker() {
  Globals::capi::setExportResolver({});
  active = nullptr;
}

CapiTracker& CapiTracker::current() {
  return *active;
}

void CapiTracker::install() {
  // Removed names resolve to null, which the binding reports as a missing export; listed names go
  // to their wrapper, all others to the library.
  Globals::capi::setExportResolver([this](const char* exportName) -> void* {
    if (removed_.count(exportName)) return nullptr;
    const auto standIn = standIns().find(exportName);
    return standIn != standIns().end() ? standIn->second : Globals::capi::libraryExport(exportName);
  });
}

// A later call for the same name replaces the earlier plan.
void CapiTracker::failWith(const std::string& exportName, STATUS status, int fromCall) {
  failures_[exportName] = {status, fromCall};
}

void CapiTracker::remove(const std::string& exportName) {
  removed_.insert(exportName);
  install();  // forgets what was bound, so the next call looks again
}

// The call is counted before this check, so with fromCall 3 the first two calls succeed and the
// third and every later one fail; a name with no plan never fails.
bool CapiTracker::fails(const char* exportName, STATUS* status) const {
  const auto failure = failures_.find(exportName);
  if (failure == failures_.end() || calls(exportName) < failure->second.fromCall) return false;
  *status = failure->second.status;
  return true;
}

// Names never called count as 0.
int CapiTracker::calls(const std::string& exportName) const {
  const auto found = calls_.find(exportName);
  return found == calls_.end() ? 0 : found->second;
}

// Joins the nonzero counts in a fixed order, such as "1 start, 2 database"; an empty string means
// nothing is held. locks.size() counts handles, not how often each is locked.
QString CapiTracker::unreleased() const {
  QStringList held;
  const auto add = [&held](std::size_t n, const char* what) {
    if (n) held << QStringLiteral("%1 %2").arg(n).arg(QLatin1String(what));
  };
  // A negative start count is shown as 0 here and listed last as surplus ends instead.
  add(static_cast<std::size_t>(starts > 0 ? starts : 0), "start");
  add(databases.size(), "database");
  add(notes.size(), "note");
  add(computations.size(), "computation");
  add(memory.size(), "memory handle");
  add(locks.size(), "locked handle");
  if (starts < 0) held << QStringLiteral("%1 surplus end").arg(-starts);
  return held.join(QStringLiteral(", "));
}

// Works through the real functions, so these calls leave the tracker's counts alone; the
// containers are then cleared by hand and starts falls to zero in its loop, while a negative count
// stays.
void CapiTracker::releaseLeftovers() {
  for (const auto& [handle, count] : locks)
    for (int i = 0; i < count; ++i) real<decltype(::OSUnlockObject)>("OSUnlockObject")(handle);
  for (HCOMPUTE compute : computations) real<decltype(::NSFComputeStop)>("NSFComputeStop")(compute);
  for (DHANDLE handle : memory) real<decltype(::OSMemFree)>("OSMemFree")(handle);
  for (NOTEHANDLE note : notes) real<decltype(::NSFNoteClose)>("NSFNoteClose")(note);
  for (DBHANDLE db : databases) real<decltype(::NSFDbClose)>("NSFDbClose")(db);
  for (; starts > 0; --starts) real<decltype(::NotesTerm)>("NotesTerm")();
  locks.clear();
  computations.clear();
  memory.clear();
  notes.clear();
  databases.clear();
}

// Calls libraryExport directly, so neither a resolver nor a removed name affects this count.
DWORD liveMemoryHandles() {
  using Count = DWORD (*)();
  return reinterpret_cast<Count>(Globals::capi::libraryExport("NNotesLiveMemoryHandles"))();
}
