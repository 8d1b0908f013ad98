#include "notes_access/save_whole.h"

#include <QString>

#include "notes_platform/automation/notes_document.h"
#include "runtime/run_time_error.h"

namespace Globals {

void SaveWhole(notes::automation::NotesDocument& doc, bool markRead) {
  if (!doc.Save(true, false, markRead))
    throw runtime::RunTimeError(runtime::err::ApplicationDefined,
                                QStringLiteral("The document %1 was not saved").arg(doc.NoteID()));
}

}  // namespace Globals
