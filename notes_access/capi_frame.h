#pragma once

#include <QString>
#include <functional>

#include "notes_platform/capi/notes_capi.h"

// The frame of a routine's C API work: the C API started at its beginning and ended at every way out,
// and between the two every handle the routine obtained, released only if it was obtained.
namespace Globals::capi {

class ApiFrame {
 public:
  ApiFrame() = default;
  // Releases what release() has not: only for a way out that skipped it, as release() should end
  // every way out.
  ~ApiFrame();
  ApiFrame(const ApiFrame&) = delete;
  ApiFrame& operator=(const ApiFrame&) = delete;

  // Starts the C API; its status is not tested, for the calls that follow fail with their own status
  // if the start failed. A library that cannot be had raises its run-time error, with nothing obtained.
  void start();

  // Opens a database by its server ("" for the local machine) and file path, through the network
  // path OSPathNetConstruct builds into a buffer of pathBufferSize bytes (read up to its NUL and
  // trimmed). Returns NSFDbOpen's status; the handle is db(), 0 when none came back.
  STATUS openDatabase(const QString& server, const QString& filePath, int pathBufferSize);
  // Opens a note of the open database with open flags 0; the handle is note(), 0 when none came back.
  STATUS openNote(NOTEID noteId);
  // Compiles a formula text, passed as it stands (its length in bytes must fit the C API's 16-bit
  // length, or the call is an overflow; callers set their own limits in characters); the handle is
  // formula(). The compile error, its offset and its length go where the
  // pointers given point.
  STATUS compileFormula(const QByteArray& text, STATUS* compileError = nullptr, WORD* errorOffset = nullptr,
                        WORD* errorLength = nullptr);
  // Locks the compiled formula and starts a computation of it; the handle is compute().
  STATUS startComputation();
  // Evaluates the computation against a note (0 for none); the result's handle is result(), its
  // length in bytes resultLength().
  STATUS evaluate(NOTEHANDLE note);

  // Locks an obtained memory handle and gives its address; the lock is undone by release().
  const BYTE* lockResult();
  const BYTE* lockPool(DHANDLE pool);

  DBHANDLE db() const { return db_; }
  NOTEHANDLE note() const { return note_; }
  FORMULAHANDLE formula() const { return formula_; }
  HCOMPUTE compute() const { return compute_; }
  DHANDLE result() const { return result_; }
  WORD resultLength() const { return resultLength_; }

  // Frees the compiled formula at once (a caller that only compiles).
  void freeFormula();
  // Undoes the pool lock at once.
  void unlockPool();

  // Gives back what was obtained, in this order: stop the computation, unlock and free the result,
  // unlock and free the compiled formula, unlock the item pool, close the note, close the database,
  // end the C API. Every step is tried; the first run-time error among them is raised after the last.
  // A second call does nothing.
  void release();

 private:
  bool started_ = false;
  DBHANDLE db_ = NULLHANDLE;
  NOTEHANDLE note_ = NULLHANDLE;
  FORMULAHANDLE formula_ = NULLHANDLE;
  bool formulaLocked_ = false;
  HCOMPUTE compute_ = NULLHANDLE;
  DHANDLE result_ = NULLHANDLE;
  WORD resultLength_ = 0;
  bool resultLocked_ = false;
  DHANDLE lockedPool_ = NULLHANDLE;
};

// A reading routine's work and its clean-up, both inside the routine's error trap: a run-time error in
// the work or in the release shows its description alone in a message box (OK, the program's title),
// and the routine goes on with what the work had produced so far.
void runAndRelease(ApiFrame& frame, const std::function<void()>& work);

// The network path of a database as OSPathNetConstruct builds it into a buffer of bufferSize bytes,
// read up to its NUL and trimmed.
QString netPath(const QString& server, const QString& filePath, int bufferSize);

// A note ID from its hexadecimal text: the hexadecimal digits at its start, read as a 32-bit number
// (0 when there are none; digits beyond 32 bits are an overflow).
NOTEID hexNoteId(const QString& text);

}  // namespace Globals::capi
