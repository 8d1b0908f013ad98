#include "notes_access/formula_routines.h"

#include <QByteArray>
#include <QVariantList>
#include <QtEndian>

#include "notes_access/capi_binding.h"
#include "notes_access/capi_frame.h"
#include "notes_access/required.h"
#include "notes_access/shared_state.h"
#include "notes_access/translate_string.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "runtime/run_time_error.h"

namespace Globals {

namespace {

WORD wordAt(const BYTE* bytes) {
  return qFromLittleEndian<WORD>(bytes);
}

// The entries of a text-list result, in native text. An entry that cannot be translated stays empty.
QVariantList textListEntries(const BYTE* value) {
  const WORD count = capi::ListGetNumEntries(value, TRUE);
  if (count == 0) return {QString()};
  QVariantList entries;
  entries.reserve(count);
  for (WORD i = 0; i < count; ++i) {
    char* text = nullptr;
    WORD length = 0;
    capi::ListGetText(value, TRUE, i, &text, &length);
    QString entry;
    if (length > 0 && text) {
      const QByteArray lmbcs(text, length);
      try {
        entry = QString::fromUtf8(TranslateString(kLmbcsToNative, lmbcs));
      } catch (const runtime::RunTimeError&) {
        entry.clear();
      }
    }
    entries.append(entry);
  }
  return entries;
}

// The numbers of a number-range result: the count of list entries at byte 2, the entries as doubles
// from byte 6; the range pairs behind them are not read. Never reads past the result's length.
QVariantList numberEntries(const BYTE* value, WORD valueLength) {
  const WORD count = valueLength >= 4 ? wordAt(value + 2) : 0;
  const int readable = valueLength >= 6 ? (valueLength - 6) / 8 : 0;
  const int n = qMin<int>(count, readable);
  if (n == 0) return {QString()};
  QVariantList entries;
  entries.reserve(n);
  for (int i = 0; i < n; ++i) {
    entries.append(qFromLittleEndian<double>(value + 6 + 8 * i));
  }
  return entries;
}

QVariant evaluate(capi::ApiFrame& frame, const QString& noteId, const QString& formula) {
  frame.start();
  const QByteArray lmbcs = TranslateString(kNativeToLmbcs, formula.toUtf8());
  if (frame.compileFormula(lmbcs) != NOERROR) return {};

  NOTEHANDLE note = NULLHANDLE;
  if (!noteId.isEmpty()) {
    // The stored note, as last saved, not what the client's window may show unsaved.
    const auto doc = Required(state().gDoc);
    const auto db = Required(doc->ParentDatabase());
    frame.openDatabase(db->Server(), db->FilePath(), MAXPATH);
    if (frame.db() == NULLHANDLE) return {};
    frame.openNote(capi::hexNoteId(doc->NoteID()));
    if (frame.note() == NULLHANDLE) return {};
    note = frame.note();
  }

  if (frame.startComputation() != NOERROR) return {};
  if (frame.evaluate(note) != NOERROR || frame.result() == NULLHANDLE) return {};
  const BYTE* value = frame.lockResult();
  if (!value || frame.resultLength() < 2) return {};
  switch (wordAt(value)) {
    case TYPE_TEXT_LIST:
      return textListEntries(value);
    case TYPE_NUMBER_RANGE:
      return numberEntries(value, frame.resultLength());
    default:
      return QVariantList{QString()};
  }
}

}  // namespace

CompileCheck CheckFormula(const QString& formula) {
  // The limit counts the formula's characters; its native text may take more bytes.
  if (formula.size() > kMaxCheckedCharacters) runtime::raiseError(runtime::err::Overflow);
  capi::ApiFrame frame;
  try {
    frame.start();
    const QByteArray native = formula.toUtf8();
    STATUS compileError = NOERROR;
    WORD errorOffset = 0, errorLength = 0;
    const STATUS status = frame.compileFormula(native, &compileError, &errorOffset, &errorLength);
    frame.freeFormula();
    frame.release();
    if (status != ERR_FORMULA_COMPILE) return {0, 0, 0};
    // The compiler counts bytes of the native text it was given; the window counts characters. The
    // span keeps every character that one of its bytes touches.
    qsizetype lead = qMin<qsizetype>(errorOffset, native.size());
    while (lead > 0 && lead < native.size() && (static_cast<unsigned char>(native[lead]) & 0xC0) == 0x80)
      --lead;
    const qsizetype start = NativeCharacters(native, lead);
    const qsizetype end = NativeCharacters(native, qsizetype(errorOffset) + errorLength);
    return {static_cast<std::int16_t>(compileError), static_cast<std::int16_t>(start),
            static_cast<std::int16_t>(qMax<qsizetype>(end - start, 0))};
  } catch (...) {
    frame.release();
    throw;
  }
}

QVariant EvaluateFormula(const QString& noteId, const QString& formula) {
  capi::ApiFrame frame;
  try {
    QVariant result = evaluate(frame, noteId, formula);
    frame.release();
    return result;
  } catch (...) {
    frame.release();
    throw;
  }
}

}  // namespace Globals
