// The field dump dialog. Controls served: cmdOpenFile, cmdOK, cmdCancel; it reads txtDumpFile,
// txtWidth and chkContent, and the main window's field list fldList.
#include "main_window/frm_dump_to_file.h"

#include <QCloseEvent>
#include <QDir>
#include <QListWidget>

#include "notes_access/file_helpers.h"
#include "notes_access/main_window_controls.h"
#include "notes_access/string_helpers.h"
#include "notes_access/window_helpers.h"
#include "runtime/error_box.h"
#include "runtime/escape_key.h"
#include "runtime/fixed_font.h"
#include "runtime/handler.h"
#include "runtime/run_time_error.h"
#include "runtime/vb_number.h"
#include "runtime/vb_value.h"
#include "runtime/whole_file.h"
#include "ui_frm_dump_to_file.h"

namespace {
constexpr int kDefaultWidth = 80;
}  // namespace

frmDumpToFile::frmDumpToFile(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmDumpToFile>()) {
  ui_->setupUi(this);
  // The dump file's default sits on the system drive's root on Windows; here the user's home folder
  // takes that place.
  ui_->txtDumpFile->setText(QDir::home().filePath(QStringLiteral("Fields.txt")));
  cmdDialog1_.DialogTitle = QStringLiteral("Select Dump File");
  cmdDialog1_.FileName = QStringLiteral("Fields.txt");
  cmdDialog1_.InitDir = QDir::homePath();
  // One entry without a pattern: the dialog lists every file.
  cmdDialog1_.Filter = QStringLiteral("Text files (*.txt)");
  runtime::applyFixedPitchFallback(this);

  runtime::connectHandler(ui_->cmdOpenFile, &QPushButton::clicked, this, &frmDumpToFile::cmdOpenFile_Click);
  runtime::connectHandler(ui_->cmdOK, &QPushButton::clicked, this, &frmDumpToFile::cmdOK_Click);
  runtime::connectHandler(ui_->cmdCancel, &QPushButton::clicked, this, &frmDumpToFile::cmdCancel_Click);
  // OK, Cancel and the close box unload the dialog; Escape leaves it as it is.
  runtime::giveEscapeNoMeaning(this);
}

frmDumpToFile::~frmDumpToFile() {
  runtime::detachHandlers(this);
}

void frmDumpToFile::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (loaded_) return;
  loaded_ = true;
  runtime::runHandler([this] { Form_Load(); });
}

void frmDumpToFile::closeEvent(QCloseEvent* event) {
  // The close box unloads the dialog as Cancel does, so the next opening starts from the design-time
  // values.
  event->accept();
  unload();
}

void frmDumpToFile::Form_Load() {
  try {
    Globals::CenterForm(this);
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("Form_Load"), kForm);
  }
}

void frmDumpToFile::cmdOpenFile_Click() {
  try {
    cmdDialog1_.CancelError = false;
    cmdDialog1_.ShowSave();
    ui_->txtDumpFile->setText(cmdDialog1_.FileName);
  } catch (...) {
    // Choosing a file is a convenience; the file box keeps what it held.
  }
}

int frmDumpToFile::dumpWidth(const QString& widthText) {
  const int width = runtime::CInt(runtime::Val(widthText));
  return width < 1 ? kDefaultWidth : width;
}

QString frmDumpToFile::dumpLine(const QString& entry, bool withContent, int width) {
  if (!withContent) return Globals::LeftFrom(entry, QStringLiteral(":"));
  return Globals::ReplaceAll(entry.left(width), QStringLiteral("\r\n"), QStringLiteral(";"));
}

void frmDumpToFile::cmdOK_Click() {
  try {
    const int width = dumpWidth(ui_->txtWidth->text());
    const QString path = ui_->txtDumpFile->text();
    const bool withContent = ui_->chkContent->isChecked();

    // The list as it is now: it may have changed since the dialog opened.
    QByteArray dump;
    if (Globals::MainWindowControls* main = Globals::MainWindow()) {
      const QListWidget* fldList = main->fldList();
      for (int i = 0; i < fldList->count(); ++i)
        dump +=
            (dumpLine(fldList->item(i)->text(), withContent, width) + QStringLiteral("\r\n")).toLocal8Bit();
    }
    // Whole or not at all: a full disk leaves the old dump as it was, and nothing is opened.
    runtime::writeWholeFile(path, dump);

    Globals::ExecuteFile(path, 1);
    unload();
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("cmdOK_Click"), kForm);
  }
}

void frmDumpToFile::cmdCancel_Click() {
  try {
    unload();
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("cmdCancel_Click"), kForm);
  }
}

void frmDumpToFile::unload() {
  hide();
  deleteLater();
}
