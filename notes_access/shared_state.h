#pragma once

#include <QString>
#include <memory>

#include "notes_access/notify_icon_data.h"
#include "notes_platform/automation/notes_objects.h"
#include "runtime/collection.h"

// The program-wide state: the Notes objects the windows share, the keyed collections, the selection
// texts and the stop flags. Every window and shared routine reads and writes the entries directly.
namespace Globals {

namespace na = notes::automation;

// Every entry starts empty: references empty, texts empty, flags false, the record zeroed. Storing a
// reference drops the one held before; the last writer wins.
struct SharedState {
  // The one shared session, back-end or client-bound; its users do not tell the kinds apart.
  std::shared_ptr<na::NotesSession> gSession;
  std::shared_ptr<na::NotesUIWorkspace> gUIWorkspace;
  std::shared_ptr<na::NotesDatabase> gDb;
  std::shared_ptr<na::NotesDocument> gDoc;
  // The rich-text item just created by the main window's add-field button.
  std::shared_ptr<na::NotesRichTextItem> gRTItem;
  // The design-element listing's collection, replaced by each listing.
  std::shared_ptr<na::NotesNoteCollection> gNoteCollection;
  // The database chosen in the database picker ("" server for the local machine).
  QString gPickServer, gPickPath;
  // gDocTypes: item type descriptions keyed by the type code as decimal text.
  // gCommandHistory, gContentHistory: texts keyed by a running number.
  // gAttachSizes: attachment sizes (decimal text) of the current document by file name.
  runtime::Collection gDocTypes, gCommandHistory, gContentHistory, gAttachSizes;
  // Stop request of the design-element listing.
  bool gStopRequested = false;
  // Where the main window's document came from: "UIDOC", "PROFILE" or "DESIGN".
  QString gDocSource;
  NotifyIconData gTrayIcon;
  // gServer: the server whose database directory was last read ("" for the local machine).
  // gSrcDbPath, gDestDbPath: the database operations window's source and target databases.
  // gIniFile: full path of that window's settings file.
  QString gServer, gSrcDbPath, gDestDbPath, gIniFile;
  // gReplicStop: stop request of the database operations window; gSearching: a search over
  // databases is running.
  bool gReplicStop = false, gSearching = false;
  // The Notes client's data directory, read once when the main window loads.
  QString gDataDir;
};

// The one instance for the whole process.
SharedState& state();

}  // namespace Globals
