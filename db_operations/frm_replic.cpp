// The window as a whole: load, resize, close and terminate, and the settings buttons cmdEnd ("&End and
// save settings") and cmdLoadLast ("&Load last settings"). Also routes the key and mouse events that
// cmdStop handles.
#include "db_operations/frm_replic.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>

#include "db_operations/replic_settings.h"
#include "notes_access/database_lists.h"
#include "notes_access/server_lists.h"
#include "notes_access/session.h"
#include "notes_access/shared_state.h"
#include "notes_access/window_helpers.h"
#include "runtime/escape_key.h"
#include "runtime/event_hook.h"
#include "runtime/fixed_font.h"
#include "runtime/handler.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "runtime/vb_number.h"
#include "ui_frm_replic.h"

namespace {

QStringList entriesOf(const QListWidget* list) {
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
  return entries;
}

}  // namespace

frmReplic::frmReplic(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmReplic>()) {
  ui_->setupUi(this);
  // The dump file's default sits on the system drive's root on Windows; here the user's home folder
  // takes that place.
  ui_->txtListToPrint->setText(QDir::home().filePath(QStringLiteral("Dumplist.txt")));
  // The counters are disabled so that nobody types into them, but their figures must stay as readable
  // as any other text.
  for (QLineEdit* display : {ui_->txtDocsSelected, ui_->txtProc}) {
    QPalette palette = display->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    display->setPalette(palette);
  }
  runtime::applyFixedPitchFallback(this);

  connectSettingsHandlers();
  connectListHandlers();
  connectFieldHandlers();
  connectCopyHandlers();
  connectReplaceHandlers();
  connectSearchHandlers();
  connectAttachmentHandlers();
}

frmReplic::~frmReplic() {
  runtime::runHandler([this] { Form_Terminate(); });
  runtime::detachHandlers(this);
}

void frmReplic::connectSettingsHandlers() {
  runtime::connectHandler(ui_->cmdEnd, &QPushButton::clicked, this, &frmReplic::cmdEnd_Click);
  runtime::connectHandler(ui_->cmdLoadLast, &QPushButton::clicked, this, &frmReplic::cmdLoadLast_Click);
  ui_->cmdStop->installEventFilter(this);
  // The window ends by its End button (saving) or its close box (not saving); Escape is neither.
  runtime::giveEscapeNoMeaning(this);
}

void frmReplic::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (loaded_) return;
  loaded_ = true;
  runtime::runHandler([this] { Form_Load(); });
}

void frmReplic::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  runtime::runHandler([this] { Form_Resize(); });
}

void frmReplic::closeEvent(QCloseEvent* event) {
  runtime::runHandler([this] { Form_Unload(); });
  QDialog::closeEvent(event);
}

bool frmReplic::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched == ui_->cmdStop) {
    const int keyAscii = runtime::keyAsciiOf(*static_cast<QKeyEvent*>(event));
    runtime::runHandler([&] { cmdStop_KeyPress(keyAscii); });
  } else if (event->type() == QEvent::MouseButtonPress && watched == ui_->cmdStop) {
    const int button = static_cast<int>(static_cast<QMouseEvent*>(event)->button());
    runtime::runHandler([&] { cmdStop_MouseDown(button); });
  }
  return QDialog::eventFilter(watched, event);
}

void frmReplic::Form_Load() {
  Globals::CenterForm(this);
  Globals::ReplicSettingsFile();
  Globals::InitNotesSession();
  Globals::GetServerList2(kWindow);
  Globals::GetDbs(ui_->lstServer->currentText(), QStringLiteral("lstDBNames"), kWindow);
  ui_->lblDB->setText(QStringLiteral("Databases on: ") + ui_->lstServer->currentText());
  ui_->txtFind->clear();
  ui_->txtReplace->clear();
  // The lists need no horizontal extent of their own: Qt's lists scroll sideways as far as their
  // longest line reaches.
  loadLastSettings();
  Globals::state().gReplicStop = false;
  layout_.record(this);
}

void frmReplic::Form_Resize() {
  ResizeForm();
}

void frmReplic::ResizeForm() {
  layout_.apply(this);
}

void frmReplic::Form_Unload() {
  hide();
}

void frmReplic::Form_Terminate() {
  Globals::state().gSession.reset();
}

void frmReplic::cmdLoadLast_Click() {
  loadLastSettings();
}

void frmReplic::loadLastSettings() {
  Globals::LoadLastSettings({ui_->lstServer, ui_->lstDesignServer, ui_->txtFind, ui_->txtReplace,
                             ui_->lstDBNames, ui_->lstDBNamesDest, ui_->fldList});
}

void frmReplic::cmdEnd_Click() {
  Globals::state().gSession.reset();
  const QString file = Globals::ReplicSettingsFile();
  try {
    Globals::WriteReplicSettings(
        file, {ui_->lstServer->currentText(), ui_->lstDesignServer->currentText(), ui_->txtFind->text(),
               ui_->txtReplace->text(), entriesOf(ui_->lstDBNames), entriesOf(ui_->lstDBNamesDest),
               entriesOf(ui_->fldList)});
  } catch (...) {
    runtime::MsgBox(runtime::currentError().description());
  }
  close();
}

void frmReplic::countUp(QLineEdit* box) {
  box->setText(QString::number(static_cast<qint64>(runtime::Val(box->text())) + 1));
  box->repaint();
}

QListWidget* frmReplic::databaseList(Globals::DatabaseListRole role) const {
  return role == Globals::DatabaseListRole::Source ? ui_->lstDBNames : ui_->lstDBNamesDest;
}

Globals::DatabaseListFilter frmReplic::databaseListFilter(Globals::DatabaseListRole role) const {
  if (role == Globals::DatabaseListRole::Source) return {ui_->txtMaskSorce->text(), ui_->txtTemplale->text()};
  return {ui_->txtMaskDest->text(), {}};
}

std::vector<QComboBox*> frmReplic::serverBoxes() const {
  return {ui_->lstServer, ui_->lstDesignServer};
}
