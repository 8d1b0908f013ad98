// The design-document copy and move dialog. Controls served: cmdExpand2, lstDesignServer (Enter),
// cmdCopy, cmdMoveDocs; it reads txtSourceDB, txtDocID and lstDBNamesDest, and the main window's
// idList, txtSearch and txtReplace.
#include "main_window/form2.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>

#include "notes_access/create_object.h"
#include "notes_access/database_lists.h"
#include "notes_access/file_helpers.h"
#include "notes_access/item_values.h"
#include "notes_access/main_window_controls.h"
#include "notes_access/server_lists.h"
#include "notes_access/session.h"
#include "notes_access/shared_state.h"
#include "notes_access/string_helpers.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_item.h"
#include "notes_platform/automation/notes_session.h"
#include "notes_platform/automation/notes_ui.h"
#include "runtime/combo_box_events.h"
#include "runtime/error_box.h"
#include "runtime/escape_key.h"
#include "runtime/fixed_font.h"
#include "runtime/handler.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "ui_form2.h"

namespace na = notes::automation;

namespace {

// The main window's search and replace texts on the copy's items, value by value (case-sensitive),
// each value read back in its item's type and the item written back whole. Items that cannot be
// written back in their type (rich text, an attachment's "$FILE", a compiled formula, design data)
// keep what the copy was given: written back as text they would lose their content.
void replaceInCopy(na::NotesDocument& source, na::NotesDocument& copy, const QString& search,
                   const QString& replacement) {
  for (const auto& item : source.Items())
    if (const auto values = Globals::ReplacedItemValues(*item, search, replacement))
      copy.ReplaceItemValue(item->Name(), *values);
  copy.Save(true, false, true);
}

// The main window's search and replace texts; empty when the main window is not loaded.
struct SearchTexts {
  QString search, replacement;
};
SearchTexts mainWindowSearch() {
  Globals::MainWindowControls* main = Globals::MainWindow();
  if (!main) return {};
  return {main->txtSearch()->text(), main->txtReplace()->text()};
}

}  // namespace

Form2::Form2(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::Form2>()) {
  ui_->setupUi(this);
  runtime::applyFixedPitchFallback(this);
  runtime::connectHandler(ui_->cmdExpand2, &QPushButton::clicked, this, &Form2::cmdExpand2_Click);
  runtime::connectHandler(ui_->cmdCopy, &QPushButton::clicked, this, &Form2::cmdCopy_Click);
  runtime::connectHandler(ui_->cmdMoveDocs, &QPushButton::clicked, this, &Form2::cmdMoveDocs_Click);
  runtime::onComboKeyPress(ui_->lstDesignServer,
                           [this](int keyAscii) { lstDesignServer_KeyPress(keyAscii); });
  // Copy and move hide the dialog, its close box unloads it; Escape does neither.
  runtime::giveEscapeNoMeaning(this);
}

Form2::~Form2() {
  runtime::runHandler([this] { Form_Terminate(); });
  runtime::detachHandlers(this);
}

QListWidget* Form2::databaseList(Globals::DatabaseListRole role) const {
  return role == Globals::DatabaseListRole::Target ? ui_->lstDBNamesDest : nullptr;
}

std::vector<QComboBox*> Form2::serverBoxes() const {
  return {ui_->lstDesignServer};
}

void Form2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (loaded_) return;
  loaded_ = true;
  runtime::runHandler([this] { Form_Load(); });
}

void Form2::closeEvent(QCloseEvent* event) {
  runtime::runHandler([this] { Form_Unload(); });
  QDialog::closeEvent(event);
  // The close box unloads the dialog: the next opening loads it afresh.
  deleteLater();
}

void Form2::Form_Load() {
  Globals::InitNotesSession();
  Globals::SharedState& s = Globals::state();
  if (s.gDb) ui_->txtSourceDB->setText(Globals::DatabaseDesignation(s.gDb->Server(), s.gDb->FilePath()));

  QString id;
  if (Globals::MainWindowControls* main = Globals::MainWindow())
    if (QListWidgetItem* current = main->idList()->item(main->idList()->currentRow())) id = current->text();
  const qsizetype mark = id.indexOf(QStringLiteral("# "));
  if (mark >= 0) id = id.mid(mark + 2);
  ui_->txtDocID->setText(id);

  Globals::GetServerList2(kForm);
  Globals::GetDbs(ui_->lstDesignServer->currentText(), QStringLiteral("lstDBNamesDest"), kForm);
}

void Form2::Form_Unload() {
  Globals::state().gSession.reset();
}

void Form2::Form_Terminate() {
  Globals::state().gSession.reset();
}

void Form2::listTargetDatabases(const QString& caption) {
  Globals::GetDbs(ui_->lstDesignServer->currentText(), QStringLiteral("lstDBNamesDest"), kForm);
  ui_->lblDB2->setText(caption);
  ui_->lblDB2->repaint();
}

void Form2::cmdExpand2_Click() {
  listTargetDatabases(ui_->lstDesignServer->currentText());
}

void Form2::lstDesignServer_KeyPress(int keyAscii) {
  if (keyAscii == 13)
    listTargetDatabases(QStringLiteral("Databases on: ") + ui_->lstDesignServer->currentText());
}

void Form2::cmdCopy_Click() {
  try {
    copyDocument(false);
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("cmdCopy_Click"), kForm);
  }
}

void Form2::cmdMoveDocs_Click() {
  try {
    copyDocument(true);
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("cmdMoveDocs_Click"), kForm);
  }
}

void Form2::copyDocument(bool move) {
  Globals::SharedState& s = Globals::state();
  if (!s.gSession) return;

  s.gDb = s.gSession->CurrentDatabase();
  if (!s.gDb) {
    runtime::MsgBox(QStringLiteral("Cann't open DB try again"));
    return;
  }

  // The document open in the client is closed, so that it does not hold the note being copied.
  s.gUIWorkspace = Globals::CreateObject<na::NotesUIWorkspace>(QStringLiteral("Notes.NotesUIWorkSpace"));
  if (auto open = s.gUIWorkspace->CurrentDocument()) open->Close();
  s.gUIWorkspace.reset();

  QString targetPath;
  if (QListWidgetItem* entry = ui_->lstDBNamesDest->item(ui_->lstDBNamesDest->currentRow()))
    targetPath = entry->text();
  std::shared_ptr<na::NotesDatabase> target =
      s.gSession->GetDatabase(Globals::ServerArgument(ui_->lstDesignServer->currentText()), targetPath);

  QString id = ui_->txtDocID->text();
  const qsizetype mark = id.indexOf(QStringLiteral(" #"));
  if (mark >= 0) id = id.mid(mark + 3);

  const QString source = ui_->txtSourceDB->text();
  s.gDb = s.gSession->GetDatabase(Globals::LeftFrom(source, QStringLiteral("!!")),
                                  Globals::RightFrom(source, QStringLiteral("!!")));

  std::shared_ptr<na::NotesDocument> copy;
  bool sound = true;
  if (id.isEmpty()) {
    if (!move) runtime::MsgBox(QStringLiteral("not enough privilege to copy/Element is write protected!"));
  } else {
    s.gDoc = s.gDb->GetDocumentByID(id);
    if (!s.gDoc) {
      sound = false;
    } else {
      copy = s.gDoc->CopyToDatabase(target);
      const auto [search, replacement] = mainWindowSearch();
      if (!search.isEmpty()) replaceInCopy(*s.gDoc, *copy, search, replacement);
      // The source goes only once its copy is stored whole.
      if (move) {
        s.gDoc = s.gDb->GetDocumentByID(id);
        if (!s.gDoc) runtime::raiseError(runtime::err::ObjectNotSet);
        s.gDoc->RemovePermanently(true);
      }
    }
  }
  if (sound) Globals::PlayDoneSound();

  s.gUIWorkspace.reset();
  target.reset();
  copy.reset();
  s.gDoc.reset();
  hide();
}
