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
#include "ui_frm_replic.h"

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
  namespace na = notes::automation;
  db_operations::ReplicRun run;
  if (run.refused()) return;
  auto& s = Globals::state();
  const QString title = move ? QStringLiteral("Move Docs") : QStringLiteral("Copy Docs");
  // The step that was running when an error came; reported with it.
  int line = 10;
  try {
    s.gReplicStop = false;
    const QDateTime startedAt = QDateTime::currentDateTime();
    line = 20;
    if (ui_->lstViewNames->count() == 0) return;
    line = 30;
    const std::pair<const QListWidget*, const char*> checks[] = {
        {ui_->lstViewNames, "Choose source view!!"},
        {ui_->lstDBNames, "Choose Source database!!"},
        {ui_->lstDBNamesDest, "Choose Destination database!!"}};
    for (const auto& [list, message] : checks) {
      if (db_operations::currentIsSelected(list)) continue;
      runtime::MsgBox(QString::fromLatin1(message), runtime::vbOKOnly | runtime::vbInformation, title);
      return;
    }
    line = 40;
    runtime::setMousePointer(runtime::vbArrowHourglass);
    line = 50;
    if (!s.gSession) runtime::raiseError(runtime::err::ObjectNotSet);
    s.gSrcDbPath = ui_->lstDBNames->currentItem()->text();
    const auto source =
        s.gSession->GetDatabase(Globals::ServerArgument(ui_->lstServer->currentText()), s.gSrcDbPath);
    line = 60;
    s.gDestDbPath = ui_->lstDBNamesDest->currentItem()->text();
    const auto target =
        s.gSession->GetDatabase(Globals::ServerArgument(ui_->lstDesignServer->currentText()), s.gDestDbPath);
    line = 70;
    // A target that cannot be opened or read fails here, before anything is copied.
    const auto probe = target->CreateNoteCollection(false);
    probe->setSelectViews(true);
    probe->BuildCollection();
    target->GetDocumentByID(probe->GetFirstNoteID());
    line = 80;
    const auto view = source->GetView(ui_->lstViewNames->currentItem()->text());
    if (!view) runtime::raiseError(runtime::err::ObjectNotSet);
    const auto entries = view->AllEntries();
    auto entry = entries->GetFirstEntry();
    ui_->txtProc->clear();
    const QString stamp = db_operations::CopyStamp(source->Server(), source->FilePath(), startedAt);
    const QString stampItem = move ? db_operations::kMovedStampItem : db_operations::kCopiedStampItem;

    while (entry && !s.gReplicStop) {
      line = 90;
      std::shared_ptr<na::NotesDocument> original;
      bool saved = false;
      if (entry->IsDocument()) {
        // Nothing when another process deleted the document since the view was read: it is skipped.
        original = entry->Document();
        if (original && !run.firstVisit(original->NoteID())) original.reset();
        if (original) {
          // The copy is made in memory and saved once, with its replaced fields and its stamp, so that
          // a run that is killed leaves each copy whole or absent.
          line = 100;
          const auto copy = target->CreateDocument();
          original->CopyAllItems(copy, false);
          line = 110;
          if (ui_->chkFields->checkState() == Qt::Checked)
            db_operations::ApplyFieldReplacement(*copy, db_operations::fieldLines(ui_->fldList),
                                                 ui_->txtFind->text(), ui_->txtReplace->text());
          line = 120;
          copy->ReplaceItemValue(stampItem, stamp);
          line = 130;
          if (!copy->Save(true, false, true))
            throw runtime::RunTimeError(runtime::err::ApplicationDefined,
                                        QStringLiteral("The copy was not saved"));
          saved = true;
        }
        line = 140;
        QApplication::processEvents();
      }
      line = 150;
      entry = entries->GetNextEntry(entry);
      if (move && saved) {
        // Only now, with its copy saved and the next entry in hand, the source document goes.
        line = 160;
        if (!original->Remove(true))
          throw runtime::RunTimeError(runtime::err::ApplicationDefined,
                                      QStringLiteral("The source document was not deleted"));
      }
      line = 170;
      countUp(ui_->txtProc);
    }
    line = 180;
    ui_->txtDocsSelected->setText(QString::number(view->AllEntries()->Count()));
    line = 190;
    Globals::PlayDoneSound();
    s.gReplicStop = false;
    line = 200;
    runtime::setMousePointer(runtime::vbDefault);
  } catch (...) {
    runtime::MsgBox(
        runtime::currentError().description() + QStringLiteral(" in line: ") + QString::number(line),
        runtime::vbOKOnly | runtime::vbCritical,
        move ? QStringLiteral("in Move") : QStringLiteral("in Copy"));
    runtime::setMousePointer(runtime::vbDefault);
  }
}
