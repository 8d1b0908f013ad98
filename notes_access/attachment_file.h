#pragma once

#include <QString>

namespace notes::automation {
class NotesEmbeddedObject;
}

// Writing a document's file attachment into a folder of the user's, as both windows extract them.
namespace Globals {

// Writes the attachment as the file at path, whole or not at all (runtime::writeWholeFile): the
// platform extracts it into a private folder of the program first, its size is checked against the
// attachment's, and only then is it put in place. A file of that name is replaced; a symbolic link of
// that name is replaced itself, never followed, so nothing is written outside the folder. A failure
// raises its run-time error and leaves the old file as it was.
void WriteAttachmentFile(notes::automation::NotesEmbeddedObject& attachment, const QString& path);

}  // namespace Globals
