// The database picker. Controls served: lstDesignServer (an entry chosen), cmdExpand2, lstDBNamesDest
// (double click).
#include "main_window/form3.h"

#include <QCloseEvent>
#include <QListWidget>

#include "notes_access/create_object.h"
#include "notes_access/database_lists.h"
#include "notes_access/server_lists.h"
#include "notes_access/session.h"
#include "notes_access/shared_state.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_session.h"
#include "notes_platform/automation/notes_ui.h"
#include "runtime/combo_box_events.h"
#include "runtime/double_click.h"
#include "runtime/escape_key.h"
#include "runtime/fixed_font.h"
#include "runtime/handler.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "ui_form3.h"

namespace na = notes::automation;

Form3::Form3(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::Form3>()) {
  ui_->setupUi(this);
  runtime::applyFixedPitchFallback(this);
  runtime::onEntryChosen(ui_->lstDesignServer, [this] { lstDesignServer_Click(); });
  runtime::connectHandler(ui_->cmdExpand2, &QPushButton::clicked, this, &Form3::cmdExpand2_Click);
  runtime::onDoubleClick(ui_->lstDBNamesDest, [this] { lstDBNamesDest_DblClick(); });
  // A choice hides the picker, its close box unloads it; Escape does neither.
  runtime::giveEscapeNoMeaning(this);
}

Form3::~Form3() {
  runtime::detachHandlers(this);
}

QListWidget* Form3::databaseList(Globals::DatabaseListRole role) const {
  return role == Globals::DatabaseListRole::Target ? ui_->lstDBNamesDest : nullptr;
}

std::vector<QComboBox*> Form3::serverBoxes() const {
  return {ui_->lstDesignServer};
}

// Form_Load runs only on the first showing. Later openings reuse the lists as they were left,
// until the close box deletes the picker and a new one is built.
void Form3::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (loaded_) return;
  loaded_ = true;
  runtime::runHandler([this] { Form_Load(); });
}

// No unload handler runs on close, so the shared session and database are left as they are.
void Form3::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  // The close box unloads the picker: nothing is opened, and the next opening loads it afresh.
  deleteLater();
}

// The server box is filled before the database list, so the list shows the databases of whichever
// server the box holds once it is filled.
void Form3::Form_Load() {
  Globals::InitNotesSession();
  Globals::GetServerList2(kForm);
  listDatabases();
}

void Form3::listDatabases() {
  Globals::GetDbs(ui_->lstDesignServer->currentText(), QStringLiteral("lstDBNamesDest"), kForm);
}

void Form3::lstDesignServer_Click() {
  listDatabases();
}

void Form3::cmdExpand2_Click() {
  listDatabases();
}

// Closes what the client shows, opens the double-clicked database there, and records its server
// and path in the shared state as well as in gDb.
void Form3::lstDBNamesDest_DblClick() {
  Globals::SharedState& s = Globals::state();
  try {
    // A fresh session replaces the shared one, so the current database is read from the client as
    // it is now.
    s.gSession = Globals::CreateObject<na::NotesSession>(QStringLiteral("Notes.NotesSession"));
    s.gDb = s.gSession->CurrentDatabase();
    if (s.gDb) s.gDb->Close();

    auto workspace = Globals::CreateObject<na::NotesUIWorkspace>(QStringLiteral("Notes.NotesUIWorkSpace"));
    // The database window open in the client closes before the chosen one opens.
    if (auto shown = workspace->CurrentDatabase()) shown->Close();
    s.gDb.reset();

    const QString server = ui_->lstDesignServer->currentText();
    // "Local" is stored as an empty server name. For example, "Local" with "names.nsf" gives
    // gPickServer "" and gPickPath "names.nsf".
    s.gPickServer = server == QLatin1String("Local") ? QString() : server;
    QListWidgetItem* entry = ui_->lstDBNamesDest->item(ui_->lstDBNamesDest->currentRow());
    // With no row selected, the path is empty and is still passed on.
    s.gPickPath = entry ? entry->text() : QString();

    s.gDb = s.gSession->GetDatabase(s.gPickServer, s.gPickPath);
    workspace->OpenDatabase(s.gPickServer, s.gPickPath);
  } catch (...) {
    runtime::MsgBox(runtime::currentError().description(), runtime::vbOKOnly | runtime::vbCritical,
                    QStringLiteral("Open DB Error!"));
  }
  // Hiding ends exec for the caller whether or not the open succeeded, and keeps the picker and
  // its lists for the next opening.
  hide();
}
