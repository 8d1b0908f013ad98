#include "notes_access/capi_frame.h"

#include <QByteArray>
#include <exception>
#include <utility>
#include <vector>

#include "notes_access/capi_binding.h"
#include "runtime/handler.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "runtime/vb_text.h"

namespace Globals::capi {

void ApiFrame::start() {
  NotesInitExtended(0, nullptr);
  started_ = true;
}

ApiFrame::~ApiFrame() {
  if (!started_ && db_ == NULLHANDLE && note_ == NULLHANDLE && formula_ == NULLHANDLE &&
      compute_ == NULLHANDLE && result_ == NULLHANDLE && lockedPool_ == NULLHANDLE)
    return;
  // Reached with something still held only when a way out missed release(); the handles are given
  // back all the same, and a failure doing so is shown rather than lost.
  runtime::runHandler([this] { release(); });
}

STATUS ApiFrame::openDatabase(const QString& server, const QString& filePath, int pathBufferSize) {
  const QByteArray path = netPath(server, filePath, pathBufferSize).toUtf8();
  return NSFDbOpen(path.constData(), &db_);
}

STATUS ApiFrame::openNote(NOTEID noteId) {
  return NSFNoteOpen(db_, noteId, 0, &note_);
}

STATUS ApiFrame::compileFormula(const QByteArray& text, STATUS* compileError, WORD* errorOffset,
                                WORD* errorLength) {
  if (text.size() > MAXWORD) runtime::raiseError(runtime::err::Overflow);
  WORD formulaLength = 0, errorLine = 0, errorColumn = 0;
  return NSFFormulaCompile(nullptr, 0, text.constData(), static_cast<WORD>(text.size()), &formula_,
                           &formulaLength, compileError, &errorLine, &errorColumn, errorOffset, errorLength);
}

STATUS ApiFrame::startComputation() {
  void* compiled = OSLockObject(formula_);
  formulaLocked_ = compiled != nullptr;
  return NSFComputeStart(0, compiled, &compute_);
}

STATUS ApiFrame::evaluate(NOTEHANDLE note) {
  BOOL matches = FALSE, shouldBeDeleted = FALSE, modified = FALSE;
  return NSFComputeEvaluate(compute_, note, &result_, &resultLength_, &matches, &shouldBeDeleted, &modified);
}

const BYTE* ApiFrame::lockResult() {
  void* address = OSLockObject(result_);
  resultLocked_ = address != nullptr;
  return static_cast<const BYTE*>(address);
}

const BYTE* ApiFrame::lockPool(DHANDLE pool) {
  void* address = OSLockObject(pool);
  if (address) lockedPool_ = pool;
  return static_cast<const BYTE*>(address);
}

void ApiFrame::freeFormula() {
  if (formulaLocked_) {
    formulaLocked_ = false;
    OSUnlockObject(formula_);
  }
  if (formula_ != NULLHANDLE) OSMemFree(std::exchange(formula_, NULLHANDLE));
}

void ApiFrame::unlockPool() {
  if (lockedPool_ != NULLHANDLE) OSUnlockObject(std::exchange(lockedPool_, NULLHANDLE));
}

void ApiFrame::release() {
  // Each handle is forgotten before its release is called, so a release that fails is not tried
  // again, and the steps after it still run.
  std::exception_ptr firstFailure;
  auto step = [&firstFailure](auto&& releaseStep) {
    try {
      releaseStep();
    } catch (...) {
      if (!firstFailure) firstFailure = std::current_exception();
    }
  };
  if (compute_ != NULLHANDLE) step([h = std::exchange(compute_, NULLHANDLE)] { NSFComputeStop(h); });
  if (std::exchange(resultLocked_, false)) step([this] { OSUnlockObject(result_); });
  if (result_ != NULLHANDLE) step([h = std::exchange(result_, NULLHANDLE)] { OSMemFree(h); });
  if (std::exchange(formulaLocked_, false)) step([this] { OSUnlockObject(formula_); });
  if (formula_ != NULLHANDLE) step([h = std::exchange(formula_, NULLHANDLE)] { OSMemFree(h); });
  step([this] { unlockPool(); });
  if (note_ != NULLHANDLE) step([h = std::exchange(note_, NULLHANDLE)] { NSFNoteClose(h); });
  if (db_ != NULLHANDLE) step([h = std::exchange(db_, NULLHANDLE)] { NSFDbClose(h); });
  if (std::exchange(started_, false)) step([] { NotesTerm(); });
  if (firstFailure) std::rethrow_exception(firstFailure);
}

void runAndRelease(ApiFrame& frame, const std::function<void()>& work) {
  try {
    work();
  } catch (...) {
    runtime::MsgBox(runtime::currentError().description());
  }
  try {
    frame.release();
  } catch (...) {
    runtime::MsgBox(runtime::currentError().description());
  }
}

QString netPath(const QString& server, const QString& filePath, int bufferSize) {
  std::vector<char> buffer(static_cast<std::size_t>(qMax(bufferSize, 1)), '\0');
  const QByteArray serverName = server.toUtf8();
  const QByteArray fileName = filePath.toUtf8();
  OSPathNetConstruct(nullptr, serverName.constData(), fileName.constData(), buffer.data());
  buffer.back() = '\0';
  return runtime::Trim(QString::fromUtf8(buffer.data()));
}

NOTEID hexNoteId(const QString& text) {
  quint64 value = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    int digit = 0;
    if (u >= u'0' && u <= u'9')
      digit = u - u'0';
    else if (u >= u'a' && u <= u'f')
      digit = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
      digit = u - u'A' + 10;
    else
      break;
    value = value * 16 + static_cast<quint64>(digit);
    if (value > 0xFFFFFFFFu) runtime::raiseError(runtime::err::Overflow);
  }
  return static_cast<NOTEID>(value);
}

}  // namespace Globals::capi
