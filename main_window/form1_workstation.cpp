// The workstation tools and the file panel of the main window, and the buttons that open its dialogs.
// Controls served: Drive1, Dir1, File1 (double click, mouse buttons), cmdDataDir, cmdTempDir,
// cmdRemoveFile, cmdIni, cmdKillNotes, cmdDump, cmdDocCopy, cmdDbPicker.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>

#include "main_window/form1.h"
#include "main_window/form2.h"
#include "main_window/form3.h"
#include "main_window/frm_dump_to_file.h"
#include "notes_access/file_helpers.h"
#include "notes_access/session.h"
#include "notes_access/shared_state.h"
#include "notes_access/window_helpers.h"
#include "runtime/double_click.h"
#include "runtime/error_box.h"
#include "runtime/event_hook.h"
#include "runtime/file_errors.h"
#include "runtime/file_lookup.h"
#include "runtime/handler.h"
#include "runtime/processes.h"
#include "runtime/run_time_error.h"
#include "runtime/shell.h"
#include "ui_form1.h"

namespace {

const QString kForm = QStringLiteral("Form1");

// The Notes client's processes, in the order they are ended.
const QStringList kKillNotesProcessList = {QStringLiteral("nlnotes"), QStringLiteral("notes2"),
                                           QStringLiteral("nsd"), QStringLiteral("ntaskldr"),
                                           QStringLiteral("rcplauncher")};
// The program's own executable: ending it ends this program and any other copy running under that name.
const QString kProgramExecutable = QStringLiteral("Brimlode");

// Runs a handler body with the form's error trap: a run-time error shows the standard error box
// naming the handler, and the panel keeps what it shows at that moment.
template <class Body>
void trapped(const char* procedure, Body body) {
  try {
    body();
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QLatin1String(procedure), kForm);
  }
}

// The folder a path lies on, as the drive list names it: the file-system root that holds it.
QString driveOf(const QString& path) {
  for (const QFileInfo& root : QDir::drives())
    if (path.startsWith(root.absolutePath())) return root.absolutePath();
  return {};
}

void selectFirst(QListWidget* list) {
  if (list->count() > 0) list->setCurrentRow(0);
}

// The mouse-button handler of a list: any button but the left one is the list's own, so it neither
// selects nor starts a drag.
void hookMouseDown(QAbstractItemView* list, std::function<void(int, int, int, int)> handler) {
  runtime::hookEvents(list->viewport(), [handler](QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const int button = runtime::mouseButtonOf(*mouse);
    handler(button, runtime::shiftStateOf(*mouse), at.x() * 15, at.y() * 15);
    return button != 1;
  });
}

}  // namespace

void Form1::connectWorkstationHandlers() {
  runtime::connectHandler(ui_->cmdDataDir, &QPushButton::clicked, this, &Form1::cmdDataDir_Click);
  runtime::connectHandler(ui_->cmdTempDir, &QPushButton::clicked, this, &Form1::cmdTempDir_Click);
  runtime::connectHandler(ui_->Drive1, &QComboBox::currentIndexChanged, this, &Form1::Drive1_Change);
  runtime::connectHandler(ui_->Dir1, &main_window::DirListBox::pathChanged, this, &Form1::Dir1_Change);
  runtime::onDoubleClick(ui_->File1, [this] { File1_DblClick(); });
  hookMouseDown(ui_->Dir1, [this](int b, int s, int x, int y) { Dir1_MouseDown(b, s, x, y); });
  hookMouseDown(ui_->File1, [this](int b, int s, int x, int y) { File1_MouseDown(b, s, x, y); });
  runtime::connectHandler(ui_->cmdRemoveFile, &QPushButton::clicked, this, &Form1::cmdRemoveFile_Click);
  runtime::connectHandler(ui_->cmdIni, &QPushButton::clicked, this, &Form1::cmdIni_Click);
  runtime::connectHandler(ui_->cmdKillNotes, &QPushButton::clicked, this, &Form1::cmdKillNotes_Click);
  runtime::connectHandler(ui_->cmdDump, &QPushButton::clicked, this, &Form1::cmdDump_Click);
  runtime::connectHandler(ui_->cmdDocCopy, &QPushButton::clicked, this, &Form1::cmdDocCopy_Click);
  runtime::connectHandler(ui_->cmdDbPicker, &QPushButton::clicked, this, &Form1::cmdDbPicker_Click);
}

QString Form1::fileListPath(const QString& fileName) const {
  // A root folder already ends in the separator.
  const QString folder = ui_->File1->path();
  return folder.endsWith(QLatin1Char('/')) ? folder + fileName : folder + QLatin1Char('/') + fileName;
}

namespace {

// Shows a folder in the panel: the drive that holds it, the folder, its files.
void showFolder(Ui::Form1& ui, const QString& folder) {
  const QString drive = driveOf(QDir(folder).absolutePath());
  const int driveIndex = ui.Drive1->findText(drive);
  if (driveIndex < 0) runtime::raiseError(runtime::err::PathNotFound);
  ui.Drive1->setCurrentIndex(driveIndex);
  if (!ui.Dir1->setPath(folder)) runtime::raiseError(runtime::err::PathNotFound);
  ui.File1->refresh();
}

}  // namespace

void Form1::cmdDataDir_Click() {
  trapped("cmdDataDir_Click", [&] { showFolder(*ui_, Globals::GetNotesDataDir()); });
}

void Form1::cmdTempDir_Click() {
  trapped("cmdTempDir_Click", [&] {
    const QString temp = Globals::getTempDir();
    if (temp.isEmpty()) runtime::raiseError(runtime::err::PathNotFound);
    showFolder(*ui_, temp);
  });
}

void Form1::Drive1_Change() {
  trapped("Drive1_Change", [&] {
    // The folder list shows the drive's current folder: the process's own when it lies on that drive.
    const QString drive = ui_->Drive1->drive();
    const QString current = QDir::currentPath();
    if (!ui_->Dir1->setPath(driveOf(current) == drive ? current : drive))
      runtime::raiseError(runtime::err::PathNotFound);
    ui_->File1->refresh();
    selectFirst(ui_->File1);
  });
}

void Form1::Dir1_Change() {
  trapped("Dir1_Change", [&] {
    if (!ui_->File1->setPath(ui_->Dir1->path())) runtime::raiseError(runtime::err::PathNotFound);
    selectFirst(ui_->File1);
  });
}

void Form1::File1_DblClick() {
  trapped("File1_DblClick", [&] {
    QListWidgetItem* selected = ui_->File1->currentItem();
    Globals::ExecuteFile(fileListPath(selected ? selected->text() : QString()), 1);
  });
}

void Form1::Dir1_MouseDown(int button, int /*shift*/, int /*x*/, int /*y*/) {
  trapped("Dir1_MouseDown", [&] {
    if (button != 1) runtime::showFileProperties(ui_->Dir1->path());
  });
}

void Form1::File1_MouseDown(int button, int /*shift*/, int /*x*/, int /*y*/) {
  trapped("File1_MouseDown", [&] {
    if (button == 1) return;
    const QList<QListWidgetItem*> selected = ui_->File1->selectedItems();
    if (selected.isEmpty() || selected.first()->text().isEmpty()) return;
    runtime::showFileProperties(fileListPath(selected.first()->text()));
  });
}

void Form1::cmdRemoveFile_Click() {
  trapped("cmdRemoveFile_Click", [&] {
    int position = -1;
    for (int i = 0; i < ui_->File1->count() && position < 0; ++i)
      if (ui_->File1->item(i)->isSelected()) position = i;
    if (position < 0) return;
    const QString path = fileListPath(ui_->File1->item(position)->text());
    if (!QFile::remove(path)) runtime::raiseFileError(path, true);
    ui_->File1->refresh();
    if (position < ui_->File1->count()) ui_->File1->setCurrentRow(position);
  });
}

void Form1::cmdIni_Click() {
  trapped("cmdIni_Click", [&] {
    const QString programDir = Globals::GetNotesProgramDir();
    const QString found = runtime::findFileIgnoringCase(programDir, QStringLiteral("Notes.ini"));
    Globals::ExecuteFile(found.isEmpty() ? programDir + QStringLiteral("/Notes.ini") : found, 1);
  });
}

void Form1::cmdKillNotes_Click() {
  // Every step is tried whatever the one before it did.
  Globals::SharedState& s = Globals::state();
  runtime::skipErrors([&] {
    s.gSession.reset();
    s.gUIWorkspace.reset();
    s.gDb.reset();
  });
  const auto endProcessesNamed = [](const QString& name) {
    for (const runtime::ProcessInfo& process : runtime::userProcessesNamed(name))
      runtime::skipErrors([&] { runtime::terminateProcess(process.pid); });
  };
  runtime::skipErrors([&] {
    for (const QString& name : kKillNotesProcessList) endProcessesNamed(name);
  });
  runtime::skipErrors([&] {
    if (s.gDataDir.isEmpty()) return;  // no data directory recorded: no lock file to look for
    const QString lock = runtime::findFileIgnoringCase(s.gDataDir, QStringLiteral("~notes.lck"));
    if (!lock.isEmpty()) QFile::remove(lock);
  });
  runtime::skipErrors([&] { endProcessesNamed(kProgramExecutable); });
}

void Form1::cmdDump_Click() {
  if (ui_->fldList->count() == 0) return;
  if (!frmDumpToFile_) frmDumpToFile_ = new frmDumpToFile(this);
  frmDumpToFile_->show();
  Globals::StayNotOnTop(frmDumpToFile_);
}

void Form1::cmdDocCopy_Click() {
  if (!Form2_) Form2_ = new Form2(this);
  Form2_->exec();
}

void Form1::cmdDbPicker_Click() {
  if (!Form3_) Form3_ = new Form3(this);
  Form3_->exec();
  // The profiles of the database the client now shows, whether or not one was chosen.
  cmdGetProfiels_Click();
}
