// The design-element browser of the main window.
// Controls served: lstDesigns, Command1 (Stop), lastModified (the database size label).
#include <QCoreApplication>
#include <QKeyEvent>

#include "main_window/clickable_label.h"
#include "main_window/form1.h"
#include "main_window/list_note_id.h"
#include "main_window/note_id_panel.h"
#include "notes_access/create_object.h"
#include "notes_access/db_flags_info.h"
#include "notes_access/required.h"
#include "notes_access/server_lists.h"
#include "notes_access/shared_state.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_note_collection.h"
#include "notes_platform/automation/notes_session.h"
#include "runtime/double_click.h"
#include "runtime/error_box.h"
#include "runtime/handler.h"
#include "runtime/key_filter.h"
#include "runtime/list_line.h"
#include "runtime/message_box.h"
#include "runtime/paced_list_lines.h"
#include "runtime/run_time_error.h"
#include "runtime/screen.h"
#include "runtime/vb_value.h"
#include "ui_form1.h"

namespace na = notes::automation;
using Globals::state;

namespace {

// The design list's entries, each the name of a note-collection selector, and the class word the
// caption shows. The selection formula's entry assigns True to the formula instead of a selector.
struct DesignSelector {
  const char* entry;
  na::NoteSelector selector;
  const char* word;
};
// Marks the entry that sets a selection formula instead of a selector; the walk tests for it by
// value.
constexpr na::NoteSelector kNoSelector = static_cast<na::NoteSelector>(-1);
// Matched by exact text against the selected design entry; SELECTVIEWS is also the entry
// cmdidList_Click tests before showing a view's selection formula.
constexpr DesignSelector kDesignSelectorList[] = {
    {"SELECTACL", na::NoteSelector::Acl, "ACL"},
    {"SELECTACTIONS", na::NoteSelector::Actions, "ACTIONS"},
    {"SELECTAGENTS", na::NoteSelector::Agents, "AGENTS"},
    {"SELECTDATABASESCRIPT", na::NoteSelector::DatabaseScript, "DATABASESCRIPT"},
    {"SELECTDATACONNECTIONS", na::NoteSelector::DataConnections, "DATACONNECTIONS"},
    {"SELECTDOCUMENTS", na::NoteSelector::Documents, "DOCUMENTS"},
    {"SELECTFOLDERS", na::NoteSelector::Folders, "FOLDERS"},
    {"SELECTFORMS", na::NoteSelector::Forms, "FORMS"},
    {"SELECTFRAMESETS", na::NoteSelector::Framesets, "FRAMESETS"},
    {"SELECTHELPABOUT", na::NoteSelector::HelpAbout, "HELPABOUT"},
    {"SELECTHELPINDEX", na::NoteSelector::HelpIndex, "HELPINDEX"},
    {"SELECTHELPUSING", na::NoteSelector::HelpUsing, "HELPUSING"},
    {"SELECTICON", na::NoteSelector::Icon, "ICON"},
    {"SELECTIMAGERESOURCES", na::NoteSelector::ImageResources, "IMAGERESOURCES"},
    {"SELECTIONFORMULA", kNoSelector, "SELECTIONFORMULA"},
    {"SELECTJAVARESOURCES", na::NoteSelector::JavaResources, "JAVARESOURCES"},
    {"SELECTMISCCODEELEMENTS", na::NoteSelector::MiscCodeElements, "MISCCODEELEMENTS"},
    {"SELECTMISCFORMATELEMENTS", na::NoteSelector::MiscFormatElements, "MISCFORMATELEMENTS"},
    {"SELECTMISCINDEXELEMENTS", na::NoteSelector::MiscIndexElements, "MISCINDEXELEMENTS"},
    {"SELECTNAVIGATORS", na::NoteSelector::Navigators, "NAVIGATORS"},
    {"SELECTOUTLINES", na::NoteSelector::Outlines, "OUTLINES"},
    {"SELECTPAGES", na::NoteSelector::Pages, "PAGES"},
    {"SELECTPROFILES", na::NoteSelector::Profiles, "PROFILES"},
    {"SELECTREPLICATIONFORMULAS", na::NoteSelector::ReplicationFormulas, "REPLICATIONFORMULAS"},
    {"SELECTSCRIPTLIBRARIES", na::NoteSelector::ScriptLibraries, "SCRIPTLIBRARIES"},
    {"SELECTSHAREDFIELDS", na::NoteSelector::SharedFields, "SHAREDFIELDS"},
    {"SELECTSTYLESHEETRESOURCES", na::NoteSelector::StylesheetResources, "STYLESHEETRESOURCES"},
    {"SELECTSUBFORMS", na::NoteSelector::Subforms, "SUBFORMS"},
    {"SELECTVIEWS", na::NoteSelector::Views, "VIEWS"},
};

QString firstItemText(na::NotesDocument& doc, const QString& item) {
  const QVariantList values = doc.GetItemValue(item);
  return values.isEmpty() ? QString() : runtime::generalText(values.first());
}

// A design note's list line: its name, else its title, before the note ID; the bare note ID without
// either.
QString designLine(na::NotesDocument& doc, const QString& noteId) {
  // $Name is tried before $Title: a note with $Title "Main View" and no $Name gives "Main View  #
  // " followed by its ID.
  const QString id = main_window::listNoteId(noteId);
  for (const QString& label : {QStringLiteral("$Name"), QStringLiteral("$Title")})
    if (doc.HasItem(label)) return firstItemText(doc, label) + QStringLiteral("  # ") + id;
  return id;
}

}  // namespace

void Form1::connectDesignListHandlers() {
  using runtime::connectHandler;
  runtime::onDoubleClick(ui_->lstDesigns, [this] { lstDesigns_DblClick(); });
  connectHandler(ui_->Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
  connectHandler(ui_->lastModified, &main_window::ClickableLabel::clicked, this, &Form1::lastModified_Click);
  runtime::onKeyPress(ui_->lstDesigns, [this](QKeyEvent* event) {
    // Escape is passed on as 27, the code lstDesigns_KeyDown acts on; other keys keep Qt's key
    // value and are ignored there.
    lstDesigns_KeyDown(event->key() == Qt::Key_Escape ? 27 : event->key());
    return false;
  });
}

void Form1::lstDesigns_DblClick() {
  // Reconnects to the client's current database, builds a note collection of the design class
  // selected in the list, and lists each of its notes in idList until the walk ends or Stop or
  // Escape is pressed.
  auto& st = state();
  runtime::setMousePointer(runtime::vbHourglass);
  try {
    st.gSession = Globals::CreateObject<na::NotesSession>(QStringLiteral("Notes.NotesSession"));
    st.gDb = st.gSession->CurrentDatabase();
    if (!st.gDb) {
      runtime::MsgBox(QStringLiteral("Cann't open DB try again"));
      runtime::setMousePointer(runtime::vbDefault);
      return;
    }
    // A Stop from before this walk would otherwise end it at its first note.
    st.gStopRequested = false;
    ui_->idList->clear();
    ui_->fldList->clear();
    const QString where =
        Globals::ServerCommonName(st.gDb->Server()) + QStringLiteral("!!") + st.gDb->FilePath();
    setWindowTitle(QStringLiteral("Documents in: ") + where);

    // This walk keeps its own collection: a walk started during it replaces the shared one.
    auto collection = Globals::Required(st.gDb->CreateNoteCollection(false));
    st.gNoteCollection = collection;
    // Everything is deselected first, so only the class chosen below is collected.
    collection->SelectAllNotes(false);
    const QListWidgetItem* chosen = ui_->lstDesigns->currentItem();
    // With no selected entry nothing matches: no selector is set and the caption starts with an
    // empty word.
    const QString entry = chosen && chosen->isSelected() ? chosen->text() : QString();
    QString word;
    for (const DesignSelector& selector : kDesignSelectorList) {
      if (entry != QLatin1String(selector.entry)) continue;
      if (selector.selector == kNoSelector)
        collection->setSelectionFormula(QVariant(true));
      else
        collection->setSelector(selector.selector, true);
      word = QLatin1String(selector.word);
    }
    setWindowTitle(word + QStringLiteral(" documents in: ") + where);

    // The notes are read by ID, from GetFirstNoteID and then GetNextNoteID on the previous ID,
    // count times.
    collection->BuildCollection();
    QString noteId = collection->GetFirstNoteID();
    const int count = collection->Count();
    // The lines and the counter follow the walk a few times a second rather than at every note.
    runtime::PacedListLines lines(ui_->idList, [this] { showCollectionCount(); });
    for (designWalkIndex_ = 1; designWalkIndex_ <= count; ++designWalkIndex_) {
      // Each note becomes gDoc in turn; after the walk gDoc is the last note read.
      st.gDoc = Globals::Required(st.gDb)->GetDocumentByID(noteId);
      const QString id = Globals::Required(st.gDoc)->NoteID();
      if (!id.isEmpty()) lines.add(designLine(*st.gDoc, id));
      noteId = collection->GetNextNoteID(noteId);
      // Stop and Escape are handled here, between two notes.
      QCoreApplication::processEvents();
      // A stop leaves the lines gathered so far in the list.
      if (st.gStopRequested) break;
    }
    // Shows any lines still held back by the pacing.
    lines.show();
    // Cleared again so the next walk starts unstopped.
    st.gStopRequested = false;
    ui_->idList->update();
    showCollectionCount();
    runtime::setMousePointer(runtime::vbDefault);
    // Records that idList now holds design notes.
    st.gDocSource = QStringLiteral("DESIGN");
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("lstDesigns_DblClick"), kForm);
    // The pointer is restored on the error path too.
    runtime::setMousePointer(runtime::vbDefault);
  }
}

void Form1::lstDesigns_KeyDown(int keyCode) {
  try {
    // Only Escape sets the flag; the walk reads it after each note.
    if (keyCode == 27) state().gStopRequested = true;
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("lstDesigns_KeyDown"), kForm);
  }
}

void Form1::Command1_Click() {
  // Seen by the walk only when it calls processEvents, between two notes.
  state().gStopRequested = true;
}

// Shows one fixed note alone: loads it by the ID below, clears the field views, makes it the only
// collection line, shows its fields as a click on that line would, and passes its first $Flags
// value to loadDBInfo.
void Form1::lastModified_Click() {
  auto& st = state();
  if (!st.gDb) return;
  try {
    st.gDoc = st.gDb->GetDocumentByID(QStringLiteral("FFFF0010"));
    auto icon = Globals::Required(st.gDoc);
    setContentText(QString());
    ui_->txtFieldName->clear();
    ui_->lblSize->clear();
    for (QCheckBox* box : {ui_->chkSummary, ui_->chkEncrypted, ui_->chkSigned, ui_->chkProtected})
      box->setCheckState(Qt::Unchecked);
    if (ui_->cmbFieldType->isEditable())
      ui_->cmbFieldType->setEditText(QString());
    else
      ui_->cmbFieldType->setCurrentIndex(-1);
    ui_->idList->clear();
    ui_->fldList->clear();
    runtime::addListLine(ui_->idList, main_window::listNoteId(icon->NoteID()));
    // The counter is set directly, the list holding exactly this one line.
    ui_->lblCounter->setText(QStringLiteral("1"));
    ui_->fraNoteId->showUniversalId(icon->UniversalID());
    // cmdidList_Click reads the current line, so the row is made current first.
    ui_->idList->setCurrentRow(0);
    cmdidList_Click();
    Globals::loadDBInfo(firstItemText(*icon, QStringLiteral("$Flags")));
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("lastModified_Click"), kForm);
  }
}
