#pragma once

namespace notes::automation {
class NotesDocument;
}

namespace Globals {

// Saves the document with force (make-response False). A save that the platform declines is a failure
// like one that it refuses with an error: run-time error 1004 naming the document, so that no change is
// reported as stored without being stored.
void SaveWhole(notes::automation::NotesDocument& doc, bool markRead = false);

}  // namespace Globals
