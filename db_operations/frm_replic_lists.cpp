// The lists the window chooses its work from: the source server box lstServer (an entry chosen from its
// list, Enter), cmdExpand ("?") and the source databases lstDBNames (double-click), the target server
// box lstDesignServer (Enter), cmdExpand2 ("?"), the agent list lstAgentNames (double-click runs an
// agent), and cmdPrint ("Dump list into:") with txtListToPrint and the option buttons Opt_0 to Opt_2.
#include <QComboBox>
#include <functional>

#include "db_operations/frm_replic.h"
#include "db_operations/list_choice.h"
#include "db_operations/replic_run.h"
#include "notes_access/database_lists.h"
#include "notes_access/file_helpers.h"
#include "notes_access/server_lists.h"
#include "notes_access/shared_state.h"
#include "notes_access/string_helpers.h"
#include "notes_platform/automation/notes_agent.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_objects.h"
#include "notes_platform/automation/notes_session.h"
#include "notes_platform/automation/notes_view.h"
#include "runtime/combo_box_events.h"
#include "runtime/double_click.h"
#include "runtime/handler.h"
#include "runtime/list_line.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "runtime/screen.h"
#include "runtime/step_line.h"
#include "runtime/whole_file.h"
#include "ui_frm_replic.h"

namespace {

// Prefix of the labels that name the server whose databases are listed.
const QString kDatabasesOn = QStringLiteral("Databases on: ");

}  // namespace

// lstServer answers both a chosen entry and a key; lstDesignServer answers only keys, its list
// being filled by Enter or cmdExpand2.
void frmReplic::connectListHandlers() {
  runtime::onEntryChosen(ui_->lstServer, [this] { lstServer_Click(); });
  runtime::onComboKeyPress(ui_->lstServer, [this](int keyAscii) { lstServer_KeyPress(keyAscii); });
  runtime::onComboKeyPress(ui_->lstDesignServer,
                           [this](int keyAscii) { lstDesignServer_KeyPress(keyAscii); });
  runtime::connectHandler(ui_->cmdExpand, &QPushButton::clicked, this, &frmReplic::cmdExpand_Click);
  runtime::connectHandler(ui_->cmdExpand2, &QPushButton::clicked, this, &frmReplic::cmdExpand2_Click);
  runtime::onDoubleClick(ui_->lstDBNames, [this] { lstDBNames_DblClick(); });
  runtime::onDoubleClick(ui_->lstAgentNames, [this] { lstAgentNames_DblClick(); });
  runtime::connectHandler(ui_->cmdPrint, &QPushButton::clicked, this, &frmReplic::cmdPrint_Click);
}

// Lists the database file paths of the chosen source server in lstDBNames and remembers the server
// in gServer. StepLine records the last step reached, and the error box reports it with the error.
void frmReplic::lstServer_Click() {
  auto& s = Globals::state();
  runtime::StepLine step(220);
  std::shared_ptr<notes::automation::NotesDbDirectory> directory;
  try {
    runtime::setMousePointer(runtime::vbHourglass);
    step.at(230);
    ui_->lstDBNames->clear();
    step.at(240);
    s.gServer = Globals::ServerArgument(ui_->lstServer->currentText());
    step.at(250);
    // Without a session the list stays cleared, the label keeps its old text and no message is
    // shown.
    if (s.gSession) {
      step.at(260);
      directory = s.gSession->GetDbDirectory(s.gServer);
      if (!directory) runtime::raiseError(runtime::err::ObjectNotSet);
      step.at(270);
      // The constant limits the directory walk to databases; each entry's file path becomes a
      // line.
      auto entry = directory->GetFirstDatabase(notes::automation::constants::DATABASE);
      step.at(280);
      while (entry) {
        step.at(290);
        runtime::addListLine(ui_->lstDBNames, entry->FilePath());
        step.at(300);
        entry = directory->GetNextDatabase();
        step.at(280);
      }
      step.at(310);
      ui_->lblDB->setText(kDatabasesOn + s.gServer);
      ui_->lblDB->repaint();
    }
  } catch (...) {
    runtime::MsgBox(step.describe(runtime::currentError().description(), QStringLiteral(" in line ")),
                    runtime::vbOKOnly | runtime::vbCritical,
                    QStringLiteral("Program Error in: lstServer_DblClick"));
  }
  // Reached on both paths, so the pointer is reset after an error too.
  runtime::setMousePointer(runtime::vbDefault);
}

// Only Enter (13) acts. This fills the list through GetDbs by the list's name, and the label shows
// the box text as typed rather than the ServerArgument form used by lstServer_Click.
void frmReplic::lstServer_KeyPress(int keyAscii) {
  if (keyAscii != 13) return;
  Globals::GetDbs(ui_->lstServer->currentText(), QStringLiteral("lstDBNames"), kWindow);
  ui_->lblDB->setText(kDatabasesOn + ui_->lstServer->currentText());
  ui_->lblDB->repaint();
}

// Same listing as Enter in lstServer, and it also empties txtFind and txtReplace, so a
// double-click on a database can refill txtFind from its title.
void frmReplic::cmdExpand_Click() {
  Globals::GetDbs(ui_->lstServer->currentText(), QStringLiteral("lstDBNames"), kWindow);
  ui_->lblDB->setText(kDatabasesOn + ui_->lstServer->currentText());
  ui_->txtFind->clear();
  ui_->txtReplace->clear();
  ui_->lblDB->repaint();
}

// Enter in the target box does exactly what the target "?" button does.
void frmReplic::lstDesignServer_KeyPress(int keyAscii) {
  if (keyAscii != 13) return;
  cmdExpand2_Click();
}

void frmReplic::cmdExpand2_Click() {
  Globals::GetDbs(ui_->lstDesignServer->currentText(), QStringLiteral("lstDBNamesDest"), kWindow);
  ui_->lblDB2->setText(kDatabasesOn + ui_->lstDesignServer->currentText());
  ui_->lblDB2->repaint();
}

// Opens gSrcDbPath into gDb. A local database's failure is raised to the handler; a server database
// that does not open is reported here, and false ends the handler.
bool frmReplic::openSourceDatabase() {
  auto& s = Globals::state();
  const QString server = ui_->lstServer->currentText();
  if (server == Globals::kLocalServer) {
    if (!s.gSession) runtime::raiseError(runtime::err::ObjectNotSet);
    s.gDb = s.gSession->GetDatabase(QString(), s.gSrcDbPath);
    return true;
  }
  try {
    if (!s.gSession) runtime::raiseError(runtime::err::ObjectNotSet);
    s.gDb = s.gSession->GetDatabase(server, s.gSrcDbPath);
    // A null database on a server is turned into an error so the catch below shows the box and
    // returns false.
    if (!s.gDb) runtime::raiseError(runtime::err::ObjectNotSet);
    return true;
  } catch (...) {
    runtime::MsgBox(QStringLiteral("Can't open the Database!!"), runtime::vbOKOnly | runtime::vbCritical,
                    QStringLiteral("Open Notes DB"));
    return false;
  }
}

namespace {

// The steps after the source database is open: a local database's failure ends the handler with its
// message; on a server each failed step is passed over.
void runStep(bool local, const std::function<void()>& step) {
  if (local)
    step();
  else
    runtime::skipErrors(step);
}

}  // namespace

// Fills lstViewNames and lstAgentNames from the double-clicked database and, when txtFind is
// empty, sets it from the database title. Nothing happens while gSearching is set.
void frmReplic::lstDBNames_DblClick() {
  auto& s = Globals::state();
  if (s.gSearching) return;
  const bool local = ui_->lstServer->currentText() == Globals::kLocalServer;
  try {
    ui_->lstViewNames->clear();
    ui_->lstAgentNames->clear();
    s.gSrcDbPath = db_operations::currentText(ui_->lstDBNames);
    // False means the box was already shown; the lists stay cleared.
    if (!openSourceDatabase()) return;
    runtime::setMousePointer(runtime::vbHourglass);
    // On a server each of the three steps stands alone: a failure in the views leaves that list
    // partial but agents and title are still tried; a local database's failure ends the handler
    // with its message.
    runStep(local, [&] {
      for (const auto& view : s.gDb->Views()) runtime::addListLine(ui_->lstViewNames, view->Name());
    });
    runStep(local, [&] {
      const auto agents = s.gDb->Agents();
      for (const auto& agent : agents) runtime::addListLine(ui_->lstAgentNames, agent->Name());
    });
    runStep(local, [&] {
      // A search text already typed is kept.
      if (!ui_->txtFind->text().isEmpty()) return;
      const QString title = s.gDb->Title();
      ui_->txtFind->setText(title.contains(QLatin1Char('_')) ? Globals::RightFrom(title, QStringLiteral("_"))
                                                             : title);
    });
    runtime::setMousePointer(runtime::vbDefault);
    // gDb is released only on success; after an error it keeps the database.
    s.gDb.reset();
  } catch (...) {
    runtime::MsgBox(runtime::currentError().description());
    runtime::setMousePointer(runtime::vbDefault);
  }
}

// Runs the double-clicked agent after confirmation; a line holding '|' names the agent by its part
// given by LeftFrom.
void frmReplic::lstAgentNames_DblClick() {
  const db_operations::ReplicRun run;
  if (run.refused()) return;
  auto& s = Globals::state();
  const bool local = ui_->lstServer->currentText() == Globals::kLocalServer;
  try {
    ui_->lblRunAgent->show();
    QString name = db_operations::currentText(ui_->lstAgentNames);
    if (name.contains(QLatin1Char('|'))) name = Globals::LeftFrom(name, QStringLiteral("|"));
    s.gSrcDbPath = db_operations::currentText(ui_->lstDBNames);
    if (!openSourceDatabase()) return;
    std::shared_ptr<notes::automation::NotesAgent> agent;
    runStep(local, [&] { agent = s.gDb->GetAgent(name); });
    // On a server a failed lookup leaves agent empty and the handler ends without a message.
    if (!agent) return;
    const int answer =
        runtime::MsgBox(QStringLiteral("Are you sure to run the Agent: ") + name + QStringLiteral(" ?"),
                        runtime::vbOKCancel, QStringLiteral("Run agent"));
    ui_->lblRunAgent->hide();
    // Any answer but Cancel runs the agent; on a server a failing run is passed over silently.
    if (answer != runtime::vbCancel) runStep(local, [&] { agent->Run(); });
  } catch (...) {
    runtime::MsgBox(runtime::currentError().description());
    runtime::setMousePointer(runtime::vbDefault);
  }
}

// Writes the lines of one list to the file named in txtListToPrint, one line per entry ended by CR
// LF in local 8-bit encoding, then opens the file.
void frmReplic::cmdPrint_Click() {
  try {
    // A name without extension gets ".txt": "dump" becomes "dump.txt", and the field itself is
    // changed.
    if (Globals::GetFileExtension(ui_->txtListToPrint->text()).isEmpty())
      ui_->txtListToPrint->setText(ui_->txtListToPrint->text() + QStringLiteral(".txt"));
    // Opt_0 picks the databases, Opt_1 the views; any other state, Opt_2 or none ticked, picks the
    // agents.
    const QListWidget* list = ui_->Opt_0->isChecked()   ? ui_->lstDBNames
                              : ui_->Opt_1->isChecked() ? ui_->lstViewNames
                                                        : ui_->lstAgentNames;
    QByteArray bytes;
    for (int i = 0; i < list->count(); ++i) bytes += list->item(i)->text().toLocal8Bit() + "\r\n";
    // Whole or not at all: a dump that fails leaves the file as it was, and says why.
    runtime::writeWholeFile(ui_->txtListToPrint->text(), bytes);
  } catch (...) {
    runtime::MsgBox(runtime::currentError().description() + QStringLiteral(" in line: 0"),
                    runtime::vbOKOnly | runtime::vbCritical, QStringLiteral("cmdPrint"));
  }
  // Runs after a failed write too, on whatever file the name points to.
  Globals::ExecuteFile(ui_->txtListToPrint->text(), 1);
}
