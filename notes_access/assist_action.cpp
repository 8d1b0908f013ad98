#include "notes_access/assist_action.h"

#include <QByteArray>

#include "notes_access/capi_binding.h"
#include "notes_access/capi_frame.h"
#include "notes_access/required.h"
#include "notes_access/shared_state.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "runtime/run_time_error.h"

namespace Globals {

namespace {

constexpr char kAssistActionItem[] = "$AssistAction";

QChar printable(BYTE byte) {
  if (byte > 125 || (byte < 32 && byte != 10 && byte != 13)) return QLatin1Char(' ');
  return QLatin1Char(static_cast<char>(byte));
}

// Reads the action into text, which keeps what was read should a run-time error end the reading.
void readAction(capi::ApiFrame& frame, notes::automation::NotesDocument& doc,
                const std::shared_ptr<notes::automation::NotesDatabase>& parent, QString& text) {
  frame.start();
  const auto db = Required(parent);
  frame.openDatabase(db->Server(), db->FilePath(), MAXPATH);
  if (frame.db() == NULLHANDLE) return;
  // The stored note only confirms that the document's note is in the database; the value is read from
  // the document's own note, which stays open.
  frame.openNote(capi::hexNoteId(doc.NoteID()));
  if (frame.note() == NULLHANDLE) return;

  WORD dataType = 0;
  BLOCKID value{};
  DWORD length = 0;
  if (capi::NSFItemInfo(doc.Handle(), kAssistActionItem, sizeof kAssistActionItem - 1, nullptr, &dataType,
                        &value, &length) != NOERROR)
    return;
  const BYTE* pool = frame.lockPool(value.pool);
  if (!pool) return;
  const BYTE* start = pool + value.block;

  // Four header words; the last one is where the text ends, counted from eight bytes behind the
  // position the reads leave.
  void* position = const_cast<BYTE*>(start);
  DWORD header[4] = {};
  for (DWORD& field : header) capi::ODSReadMemory(&position, ODS_WORD, &field, 1);
  const DWORD textEnd = header[3];
  const auto read = static_cast<DWORD>(static_cast<const BYTE*>(position) - start);

  // The walk stops at the value's end too, so that a damaged header cannot lead it out of the value.
  for (DWORD i = 8; i <= textEnd && read + i < length; ++i) {
    const BYTE byte = start[read + i];
    if (byte == 0) break;
    text += printable(byte);
  }
}

}  // namespace

QString GetAssistAction(const QString& /*itemName*/) {
  // Taken before the trap: without a current document the caller's own rule applies.
  const auto doc = Required(state().gDoc);
  const std::shared_ptr<notes::automation::NotesDatabase> db = doc->ParentDatabase();
  capi::ApiFrame frame;
  QString text;
  capi::runAndRelease(frame, [&] { readAction(frame, *doc, db, text); });
  return text;
}

}  // namespace Globals
