// The field frame's picker: a click on a view in lstViewNames shows its document count and, with
// chkFields ticked, scans its documents for items holding the search text of txtFind into fldList;
// txtNumDocs (the scan limit), cmdClearFldList ("clear list") and Command2 ("select all").
#include <QApplication>
#include <QCheckBox>
#include <algorithm>

#include "db_operations/frm_replic.h"
#include "db_operations/replic_run.h"
#include "notes_access/server_lists.h"
#include "notes_access/shared_state.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_item.h"
#include "notes_platform/automation/notes_session.h"
#include "notes_platform/automation/notes_view.h"
#include "runtime/handler.h"
#include "runtime/list_line.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "runtime/screen.h"
#include "runtime/vb_number.h"
#include "ui_frm_replic.h"

namespace {

// The scan counts in a 16-bit number.
constexpr double kMostCounted = 32767;

// A line matches when the pair "name: " appears anywhere in its text, not only at its start; so
// with a line "MySub: x" already listed, an item named "Sub" counts as listed too and is not
// added.
bool hasLineFor(const QListWidget* list, const QString& itemName) {
  const QString pair = itemName + QStringLiteral(": ");
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().contains(pair)) return true;
  return false;
}

}  // namespace

void frmReplic::connectFieldHandlers() {
  runtime::connectHandler(ui_->lstViewNames, &QListWidget::itemClicked, this, &frmReplic::lstViewNames_Click);
  runtime::connectHandler(ui_->txtNumDocs, &QLineEdit::textChanged, this, &frmReplic::txtNumDocs_Change);
  runtime::connectHandler(ui_->cmdClearFldList, &QPushButton::clicked, this,
                          &frmReplic::cmdClearFldList_Click);
  runtime::connectHandler(ui_->Command2, &QPushButton::clicked, this, &frmReplic::Command2_Click);
}

// Shows the chosen view's entry count and, with chkFields ticked, lists in fldList each item of
// the view's documents whose text holds the search text, one line per item name, until the limit,
// the end of the view or Stop.
void frmReplic::lstViewNames_Click() {
  const db_operations::ReplicRun run;
  if (run.refused()) return;
  auto& s = Globals::state();
  // The scan is a walk like any other of the window: it answers the window between two documents and
  // ends when Stop is pressed.
  s.gReplicStop = false;
  try {
    const QListWidgetItem* source = ui_->lstDBNames->currentItem();
    s.gSrcDbPath = source ? source->text() : QString();
    // The source database is opened again on each click and kept in gDb only until the scan ends.
    if (!s.gSession) runtime::raiseError(runtime::err::ObjectNotSet);
    s.gDb = s.gSession->GetDatabase(Globals::ServerArgument(ui_->lstServer->currentText()), s.gSrcDbPath);
    const QListWidgetItem* current = ui_->lstViewNames->currentItem();
    const auto view = s.gDb->GetView(current ? current->text() : QString());
    if (!view) runtime::raiseError(runtime::err::ObjectNotSet);
    runtime::setMousePointer(runtime::vbHourglass);
    QApplication::processEvents();
    // The count is shown and painted before the scan, so it is visible while a long scan runs.
    ui_->txtDocsSelected->setText(QString::number(view->EntryCount()));
    ui_->txtDocsSelected->repaint();
    if (ui_->chkFields->checkState() == Qt::Unchecked) {
      runtime::setMousePointer(runtime::vbDefault);
      return;
    }

    QApplication::processEvents();
    auto doc = view->GetFirstDocument();
    // Limit from txtNumDocs: its value rounded to even, at most 32767; "2.5" gives 2, "40000"
    // gives 32767. The check below runs after a document is scanned, so limit 2 scans three
    // documents (count 0, 1, then 2 stops) and limit 0 scans one.
    const double limit = std::min(runtime::roundToEven(runtime::Val(ui_->txtNumDocs->text())), kMostCounted);
    int count = 0;
    while (doc && !s.gReplicStop) {
      // Read for each document, so an edit to txtFind made while events are handled counts from
      // the next document on. An empty search text matches every item with non-empty text.
      const QString search = ui_->txtFind->text();
      for (const auto& item : doc->Items()) {
        const QString text = item->Text();
        if (text.isEmpty() || !text.contains(search)) continue;
        const QString name = item->Name();
        // Only the first item found under a name is listed; later values of that name are dropped.
        if (!hasLineFor(ui_->fldList, name))
          runtime::addListLine(ui_->fldList, name + QStringLiteral(": ") + text);
      }
      doc = view->GetNextDocument(doc);
      if (count >= limit) break;
      ++count;
      // The limit was read before the walk, so overwriting the field with progress does not change
      // it; each count here is at least 1, so the change handler shows no box.
      ui_->txtNumDocs->setText(QString::number(count));
      ui_->txtNumDocs->repaint();
      QApplication::processEvents();
    }
    s.gReplicStop = false;
    s.gDb.reset();
    runtime::setMousePointer(runtime::vbDefault);
  } catch (...) {
    // On this path gDb keeps the opened database.
    runtime::MsgBox(runtime::currentError().description());
    runtime::setMousePointer(runtime::vbDefault);
  }
}

// Any text whose value is 0, such as "0", also gets the box.
void frmReplic::txtNumDocs_Change() {
  if (runtime::Val(ui_->txtNumDocs->text()) == 0)
    runtime::MsgBox(QStringLiteral("Eingabe nicht numerisch!!"), runtime::vbOKOnly, QStringLiteral("INFO"));
}

void frmReplic::cmdClearFldList_Click() {
  ui_->fldList->clear();
}

// Ticks every line of fldList.
void frmReplic::Command2_Click() {
  for (int i = 0; i < ui_->fldList->count(); ++i) ui_->fldList->item(i)->setCheckState(Qt::Checked);
  ui_->fldList->repaint();
}
