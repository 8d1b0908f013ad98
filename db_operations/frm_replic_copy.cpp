// Bulk copy and move of a view's documents: cmdCopy ("&Copy (Copy documents into target DB)"),
// cmdMoveDocs ("&Move (Moves documents into target DB)") and the stop button cmdStop ("&Stop", by
// click, key or mouse press). The walk reads lstViewNames, lstDBNames, lstServer, lstDBNamesDest,
// lstDesignServer, chkFields, fldList, txtFind and txtReplace and counts in txtProc and
// txtDocsSelected.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>

#include "db_operations/copy_stamp.h"
#include "db_operations/field_replacement.h"
#include "db_operations/frm_replic.h"
#include "db_operations/list_choice.h"
#include "db_operations/replic_run.h"
#include "notes_access/file_helpers.h"
#include "notes_access/server_lists.h"
#include "notes_access/shared_state.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_note_collection.h"
#include "notes_platform/automation/notes_session.h"
#include "notes_platform/automation/notes_view.h"
#include "runtime/handler.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "runtime/screen.h"
#include "runtime/step_line.h"
#include "ui_frm_replic.h"

namespace {

namespace na = notes::automation;
using runtime::StepLine;

// Whether the source view and both databases are chosen; the first that is not is named in a box.
bool choicesMade(const Ui::frmReplic& ui, const QString& title) {
  const std::pair<const QListWidget*, const char*> checks[] = {
      {ui.lstViewNames, "Choose source view!!"},
      {ui.lstDBNames, "Choose Source database!!"},
      {ui.lstDBNamesDest, "Choose Destination database!!"}};
  for (const auto& [list, message] : checks) {
    if (db_operations::currentIsSelected(list)) continue;
    runtime::MsgBox(QString::fromLatin1(message), runtime::vbOKOnly | runtime::vbInformation, title);
    return false;
  }
  return true;
}

// The database chosen in the list on the server chosen in the box; its path is kept in path.
std::shared_ptr<na::NotesDatabase> openChosenDatabase(const QComboBox* server, const QListWidget* list,
                                                      QString& path) {
  auto& s = Globals::state();
  if (!s.gSession) runtime::raiseError(runtime::err::ObjectNotSet);
  path = list->currentItem()->text();
  return s.gSession->GetDatabase(Globals::ServerArgument(server->currentText()), path);
}

// A target that cannot be opened or read fails here, before anything is copied.
void probeTarget(na::NotesDatabase& target) {
  const auto probe = target.CreateNoteCollection(false);
  probe->setSelectViews(true);
  probe->BuildCollection();
  target.GetDocumentByID(probe->GetFirstNoteID());
}

// The entry's document when the run reaches it for the first time; nothing when another process
// deleted it since the view was read, or when the run copied it under another category already.
std::shared_ptr<na::NotesDocument> unvisitedDocument(na::NotesViewEntry& entry,
                                                     db_operations::ReplicRun& run) {
  auto original = entry.Document();
  if (original && !run.firstVisit(original->NoteID())) original.reset();
  return original;
}

// The copy is made in memory and saved once, with its replaced fields and its stamp, so that a run
// that is killed leaves each copy whole or absent.
void saveCopy(na::NotesDocument& original, na::NotesDatabase& target, const Ui::frmReplic& ui,
              const QString& stampItem, const QString& stamp, StepLine& step) {
  step.at(100);
  const auto copy = target.CreateDocument();
  original.CopyAllItems(copy, false);
  step.at(110);
  if (ui.chkFields->checkState() == Qt::Checked)
    db_operations::ApplyFieldReplacement(*copy, db_operations::fieldLines(ui.fldList), ui.txtFind->text(),
                                         ui.txtReplace->text());
  step.at(120);
  copy->ReplaceItemValue(stampItem, stamp);
  step.at(130);
  if (!copy->Save(true, false, true))
    throw runtime::RunTimeError(runtime::err::ApplicationDefined, QStringLiteral("The copy was not saved"));
}

// A source the server will not delete ends the move: its copy is saved, and it stays where it was.
void removeSource(na::NotesDocument& original) {
  if (!original.Remove(true))
    throw runtime::RunTimeError(runtime::err::ApplicationDefined,
                                QStringLiteral("The source document was not deleted"));
}

}  // namespace

void frmReplic::connectCopyHandlers() {
  runtime::connectHandler(ui_->cmdCopy, &QPushButton::clicked, this, &frmReplic::cmdCopy_Click);
  runtime::connectHandler(ui_->cmdMoveDocs, &QPushButton::clicked, this, &frmReplic::cmdMoveDocs_Click);
  runtime::connectHandler(ui_->cmdStop, &QPushButton::clicked, this, &frmReplic::cmdStop_Click);
}

void frmReplic::cmdCopy_Click() {
  copyOrMove(false);
}

void frmReplic::cmdMoveDocs_Click() {
  copyOrMove(true);
}

void frmReplic::cmdStop_Click() {
  Globals::state().gReplicStop = true;
}

void frmReplic::cmdStop_KeyPress(int) {
  Globals::state().gReplicStop = true;
}

void frmReplic::cmdStop_MouseDown(int) {
  Globals::state().gReplicStop = true;
}

void frmReplic::copyOrMove(bool move) {
  db_operations::ReplicRun run;
  if (run.refused()) return;
  auto& s = Globals::state();
  const QString title = move ? QStringLiteral("Move Docs") : QStringLiteral("Copy Docs");
  // The step that was running when an error came; reported with it.
  StepLine step(10);
  try {
    s.gReplicStop = false;
    const QDateTime startedAt = QDateTime::currentDateTime();
    step.at(20);
    if (ui_->lstViewNames->count() == 0) return;
    step.at(30);
    if (!choicesMade(*ui_, title)) return;
    step.at(40);
    runtime::setMousePointer(runtime::vbArrowHourglass);
    step.at(50);
    const auto source = openChosenDatabase(ui_->lstServer, ui_->lstDBNames, s.gSrcDbPath);
    step.at(60);
    const auto target = openChosenDatabase(ui_->lstDesignServer, ui_->lstDBNamesDest, s.gDestDbPath);
    step.at(70);
    probeTarget(*target);
    step.at(80);
    const auto view = source->GetView(ui_->lstViewNames->currentItem()->text());
    if (!view) runtime::raiseError(runtime::err::ObjectNotSet);
    const auto entries = view->AllEntries();
    auto entry = entries->GetFirstEntry();
    ui_->txtProc->clear();
    const QString stamp = db_operations::CopyStamp(source->Server(), source->FilePath(), startedAt);
    const QString stampItem = move ? db_operations::kMovedStampItem : db_operations::kCopiedStampItem;

    while (entry && !s.gReplicStop) {
      step.at(90);
      std::shared_ptr<na::NotesDocument> original;
      bool saved = false;
      if (entry->IsDocument()) {
        original = unvisitedDocument(*entry, run);
        if (original) {
          saveCopy(*original, *target, *ui_, stampItem, stamp, step);
          saved = true;
        }
        step.at(140);
        QApplication::processEvents();
      }
      step.at(150);
      entry = entries->GetNextEntry(entry);
      if (move && saved) {
        // Only now, with its copy saved and the next entry in hand, the source document goes.
        step.at(160);
        removeSource(*original);
      }
      step.at(170);
      countUp(ui_->txtProc);
    }
    step.at(180);
    ui_->txtDocsSelected->setText(QString::number(view->AllEntries()->Count()));
    step.at(190);
    Globals::PlayDoneSound();
    s.gReplicStop = false;
    step.at(200);
    runtime::setMousePointer(runtime::vbDefault);
  } catch (...) {
    runtime::MsgBox(step.describe(runtime::currentError().description(), QStringLiteral(" in line: ")),
                    runtime::vbOKOnly | runtime::vbCritical,
                    move ? QStringLiteral("in Move") : QStringLiteral("in Copy"));
    runtime::setMousePointer(runtime::vbDefault);
  }
}
