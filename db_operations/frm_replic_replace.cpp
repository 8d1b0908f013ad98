// Work on the source view's own documents: cmdReplace ("&Replace in Source ...") rewrites the marked
// fields of fldList in place, cmdDelDocs ("Delete documents from selected view") deletes every
// document of the view after a confirmation.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>

#include "db_operations/field_replacement.h"
#include "db_operations/frm_replic.h"
#include "db_operations/list_choice.h"
#include "db_operations/replic_run.h"
#include "notes_access/file_helpers.h"
#include "notes_access/server_lists.h"
#include "notes_access/shared_state.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_session.h"
#include "notes_platform/automation/notes_view.h"
#include "runtime/error_box.h"
#include "runtime/handler.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "runtime/screen.h"
#include "ui_frm_replic.h"

void frmReplic::connectReplaceHandlers() {
  runtime::connectHandler(ui_->cmdReplace, &QPushButton::clicked, this, &frmReplic::cmdReplace_Click);
  runtime::connectHandler(ui_->cmdDelDocs, &QPushButton::clicked, this, &frmReplic::cmdDelDocs_Click);
}

// Rewrites the marked fields of each document of the source view in place, saving a document only
// when the replacement reports a change, until the view ends or Stop is pressed.
void frmReplic::cmdReplace_Click() {
  db_operations::ReplicRun run;
  if (run.refused()) return;
  auto& s = Globals::state();
  try {
    s.gReplicStop = false;
    // An empty view list ends the handler silently, before any check or message.
    if (ui_->lstViewNames->count() == 0) return;
    // Only view and source database are needed here; the target database is not used.
    const std::pair<const QListWidget*, const char*> checks[] = {
        {ui_->lstViewNames, "Choose source view!!"}, {ui_->lstDBNames, "Choose Source database!!"}};
    for (const auto& [list, message] : checks) {
      if (db_operations::currentIsSelected(list)) continue;
      runtime::MsgBox(QString::fromLatin1(message), runtime::vbOKOnly | runtime::vbInformation,
                      QStringLiteral("Move Docs"));
      return;
    }
    s.gSrcDbPath = db_operations::currentText(ui_->lstDBNames);
    runtime::setMousePointer(runtime::vbArrowHourglass);
    if (!s.gSession) runtime::raiseError(runtime::err::ObjectNotSet);
    const auto db =
        s.gSession->GetDatabase(Globals::ServerArgument(ui_->lstServer->currentText()), s.gSrcDbPath);
    const auto view = db->GetView(db_operations::currentText(ui_->lstViewNames));
    if (!view) runtime::raiseError(runtime::err::ObjectNotSet);
    const auto entries = view->AllEntries();
    auto entry = entries->GetFirstEntry();
    ui_->txtProc->clear();
    while (entry && !s.gReplicStop) {
      if (entry->IsDocument()) {
        // Nothing when another process deleted the document since the view was read: it is skipped.
        const auto doc = entry->Document();
        // The order of the conditions matters: a visit is recorded before chkFields is tested, so
        // each document is handled once even when it sits under several categories; with chkFields
        // unticked the walk still runs and counts but writes nothing; Save is tried only when the
        // replacement returned true, and a failed save ends the walk with earlier documents
        // already saved.
        if (doc && run.firstVisit(doc->NoteID()) && ui_->chkFields->checkState() == Qt::Checked &&
            db_operations::ApplyFieldReplacement(*doc, db_operations::fieldLines(ui_->fldList),
                                                 ui_->txtFind->text(), ui_->txtReplace->text()) &&
            !doc->Save(true, false, true))
          throw runtime::RunTimeError(runtime::err::ApplicationDefined,
                                      QStringLiteral("The document was not saved"));
        QApplication::processEvents();
      }
      // The next entry is taken only after the current document is saved.
      entry = entries->GetNextEntry(entry);
      // Counts every entry reached, category rows included, not only documents changed.
      countUp(ui_->txtProc);
    }
    // The view's entry count after the walk.
    ui_->txtDocsSelected->setText(QString::number(view->AllEntries()->Count()));
    Globals::PlayDoneSound();
    s.gReplicStop = false;
    runtime::setMousePointer(runtime::vbDefault);
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("cmdReplace_Click"), kWindow);
    runtime::setMousePointer(runtime::vbDefault);
  }
}

// Deletes every document of the chosen view after an OK; one call removes all entries, so Stop has
// no effect and txtProc is not counted up.
void frmReplic::cmdDelDocs_Click() {
  const db_operations::ReplicRun run;
  if (run.refused()) return;
  auto& s = Globals::state();
  try {
    s.gSrcDbPath = db_operations::currentText(ui_->lstDBNames);
    ui_->txtProc->clear();
    auto chooseView = [] {
      runtime::MsgBox(QStringLiteral("Choose View !!"), runtime::vbOKOnly | runtime::vbInformation,
                      QStringLiteral("Delete documents from view"));
    };
    // A missing database gives the same "Choose View" box as a missing view.
    if (s.gSrcDbPath.isEmpty()) return chooseView();
    if (!s.gSession) runtime::raiseError(runtime::err::ObjectNotSet);
    s.gDb = s.gSession->GetDatabase(Globals::ServerArgument(ui_->lstServer->currentText()), s.gSrcDbPath);
    // The database is opened before the view choice is checked.
    if (!ui_->lstViewNames->currentItem()) return chooseView();
    const auto view = s.gDb->GetView(db_operations::currentText(ui_->lstViewNames));
    if (!view) runtime::raiseError(runtime::err::ObjectNotSet);
    const auto entries = view->AllEntries();
    const int answer = runtime::MsgBox(QStringLiteral("Are you sure to delete the documents from: ") +
                                           s.gDb->FilePath() + QStringLiteral(" ?"),
                                       runtime::vbOKCancel, QStringLiteral("Remove documents"));
    // Only OK goes on; Cancel or closing the box deletes nothing.
    if (answer != runtime::vbOK) return;
    runtime::setMousePointer(runtime::vbHourglass);
    entries->RemoveAll(true);
    // Shows the count left in the view after the removal.
    ui_->txtDocsSelected->setText(QString::number(view->AllEntries()->Count()));
    Globals::PlayDoneSound();
    runtime::setMousePointer(runtime::vbDefault);
    // gDb is released only on success; after an error it keeps the database.
    s.gDb.reset();
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("cmdDelDocs_Click"), kWindow);
    runtime::setMousePointer(runtime::vbDefault);
  }
}
