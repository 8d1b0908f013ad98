#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include "notes_platform/automation/notes_note_collection.h"
#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/store/note.h"

// What kind of note a note is: a document, a profile document, or which design element. Design
// elements are told apart by their note class and the letters of their "$Flags" item, as the platform
// does; the same table serves the note collection's selectors and the builders that write design notes.
namespace notes::automation {

enum class NoteKind {
  Document,
  Profile,
  Acl,
  HelpAbout,
  HelpIndex,
  HelpUsing,
  Icon,
  ReplicationFormula,
  SharedField,
  // form class
  Form,
  Subform,
  Page,
  Frameset,
  ImageResource,
  JavaResource,
  StylesheetResource,
  SharedActions,
  DataConnection,
  MiscFormat,
  // view class
  View,
  Folder,
  Navigator,
  MiscIndex,
  // filter class
  Agent,
  ScriptLibrary,
  DatabaseScript,
  Outline,
  MiscCode,
  Other,
};

// The note class and the "$Flags" letters that make a note of this kind.
struct KindMark {
  WORD noteClass;
  QString flag;  // one letter, or empty for the kind without a letter of its class
};
KindMark kindMark(NoteKind kind);

// The items that tell a note's kind; a scan that only classifies notes reads these.
QStringList kindItemNames();

NoteKind kindOf(const store::Note& note);

// The kind a note collection's selector chooses.
NoteKind selectedKind(NoteSelector selector);

// The "$Name" of a profile document: "$profile_", the profile name's length in three digits, the
// profile name in lower case, "_" and the user's name (empty for a profile of the whole database).
QString profileNoteName(const QString& profileName, const QString& userName = QString());
// The profile name inside such a "$Name"; empty for a document that is no profile.
QString profileNameOf(const store::Note& note);
// The same, of the value of a "$Name" item.
QString profileNameOfValue(QByteArrayView value);
// The item that names a profile document.
inline const QString kProfileNameItem = QStringLiteral("$Name");

// The names in "$TITLE" ("Name|alias|..."), trimmed; the first is the element's name.
QStringList designTitles(const store::Note& note);

}  // namespace notes::automation
