// The searches over the databases selected in lstDBNames: cmdSearch (full text, query in txtTemplale),
// cmdSearchAZ (a key in the first sorted column of the view chosen in lstViewNames), cmdSearchInViews
// (the document count of the view named in txtTemplale), and cmdClearMe, which empties txtTemplale.
// Results go to lstDBNamesDest, progress to txtProc and txtDocsSelected.
#include <QApplication>
#include <QComboBox>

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
#include "runtime/handler.h"
#include "runtime/list_line.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "runtime/screen.h"
#include "ui_frm_replic.h"

void frmReplic::connectSearchHandlers() {
  runtime::connectHandler(ui_->cmdSearch, &QPushButton::clicked, this, &frmReplic::cmdSearch_Click);
  runtime::connectHandler(ui_->cmdSearchAZ, &QPushButton::clicked, this, &frmReplic::cmdSearchAZ_Click);
  runtime::connectHandler(ui_->cmdSearchInViews, &QPushButton::clicked, this,
                          &frmReplic::cmdSearchInViews_Click);
  runtime::connectHandler(ui_->cmdClearMe, &QPushButton::clicked, this, &frmReplic::cmdClearMe_Click);
}

void frmReplic::cmdSearch_Click() {
  runSearch(Search::FullText);
}

void frmReplic::cmdSearchAZ_Click() {
  runSearch(Search::Key);
}

void frmReplic::cmdSearchInViews_Click() {
  runSearch(Search::Count);
}

void frmReplic::cmdClearMe_Click() {
  ui_->txtTemplale->clear();
  ui_->txtTemplale->repaint();
}

void frmReplic::runSearch(Search kind) {
  const db_operations::ReplicRun run;
  if (run.refused()) return;
  auto& s = Globals::state();
  s.gReplicStop = false;
  s.gSearching = true;
  if (!prepareSearch(kind)) {
    s.gSearching = false;
    return;
  }
  runtime::setMousePointer(runtime::vbHourglass);
  // However the search ends, the flag and the pointer go back.
  struct Restore {
    ~Restore() {
      Globals::state().gSearching = false;
      Globals::state().gDb.reset();
      runtime::setMousePointer(runtime::vbDefault);
    }
  } restore;

  const QString server = Globals::ServerArgument(ui_->lstServer->currentText());
  const QString query = ui_->txtTemplale->text();
  for (int i = 0; i < ui_->lstDBNames->count(); ++i) {
    if (s.gReplicStop) break;
    QListWidgetItem* entry = ui_->lstDBNames->item(i);
    if (!entry->isSelected()) continue;
    if (!openSearchedDatabase(server, entry->text())) return;
    switch (kind) {
      case Search::FullText:
        searchFullText(*s.gDb, *entry, query);
        break;
      case Search::Key:
        searchByKey(*s.gDb, *entry, query);
        break;
      case Search::Count:
        countViewEntries(*s.gDb, *entry, query);
        break;
    }
    s.gDb.reset();
    // Between two databases the window answers, so that Stop can end the search.
    QApplication::processEvents();
  }
  Globals::PlayDoneSound();
}

bool frmReplic::prepareSearch(Search kind) {
  if (kind == Search::Key) {
    ui_->txtDocsSelected->setText(QString::number(ui_->lstDBNames->count()));
    ui_->txtDocsSelected->repaint();
    ui_->txtProc->clear();
    return true;
  }
  ui_->lstViewNames->clear();
  if (kind == Search::Count) ui_->lstViewNames->repaint();
  ui_->lstAgentNames->clear();
  ui_->lstDBNamesDest->clear();
  ui_->txtProc->clear();
  ui_->txtDocsSelected->clear();
  if (kind == Search::FullText || !ui_->txtTemplale->text().isEmpty()) return true;
  runtime::MsgBox(QStringLiteral("Specify the view name in the field above!"), runtime::vbOKOnly,
                  QStringLiteral("Search for number of docs in the view."));
  return false;
}

bool frmReplic::openSearchedDatabase(const QString& server, const QString& path) {
  auto& s = Globals::state();
  s.gSrcDbPath = path;
  try {
    if (!s.gSession) runtime::raiseError(runtime::err::ObjectNotSet);
    s.gDb = s.gSession->GetDatabase(server, s.gSrcDbPath);
  } catch (...) {
    runtime::MsgBox(QStringLiteral("Can't open the Database!!"), runtime::vbOKOnly | runtime::vbCritical,
                    QStringLiteral("Open Notes DB"));
    return false;
  }
  return true;
}

void frmReplic::searchFullText(notes::automation::NotesDatabase& db, const QListWidgetItem& entry,
                               const QString& query) {
  bool indexed = true;
  runtime::skipErrors([&] { indexed = db.isIndexed(); });
  if (indexed) {
    runtime::skipErrors([&] {
      const auto found = db.FTSearch(query, 0);
      if (found && found->Count() > 0) {
        runtime::addListLine(ui_->lstDBNamesDest, entry.text());
        ui_->lstDBNamesDest->repaint();
      }
    });
  }
  countUp(ui_->txtProc);
  repaint();
}

void frmReplic::searchByKey(notes::automation::NotesDatabase& db, QListWidgetItem& entry,
                            const QString& key) {
  bool matched = false;
  runtime::skipErrors([&] {
    const auto view = db.GetView(db_operations::currentText(ui_->lstViewNames));
    matched = view && view->GetEntryByKey(key, true);
  });
  if (!matched) {
    entry.setSelected(false);
    ui_->lstDBNames->repaint();
  }
}

void frmReplic::countViewEntries(notes::automation::NotesDatabase& db, const QListWidgetItem& entry,
                                 const QString& viewName) {
  runtime::skipErrors([&] {
    const auto view = db.GetView(viewName);
    if (!view) return;
    const int count = view->EntryCount();
    if (count <= 0) return;
    runtime::addListLine(ui_->lstDBNamesDest, entry.text() + QLatin1Char(' ') + QString::number(count));
    ui_->lstDBNamesDest->repaint();
  });
  countUp(ui_->txtProc);
  repaint();
}
