// The main window's file panel: the drive, folder and file lists and the workstation buttons beside
// them.
// Controls served: Drive1, Dir1, File1 (double click, mouse buttons), cmdDataDir, cmdTempDir,
// cmdRemoveFile, cmdIni, cmdKillNotes.
#include "main_window/file_panel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>

#include "main_window/form1_error_trap.h"
#include "notes_access/file_helpers.h"
#include "notes_access/session.h"
#include "notes_access/shared_state.h"
#include "runtime/double_click.h"
#include "runtime/event_hook.h"
#include "runtime/file_errors.h"
#include "runtime/file_lookup.h"
#include "runtime/handler.h"
#include "runtime/processes.h"
#include "runtime/run_time_error.h"
#include "runtime/shell.h"
#include "ui_file_panel.h"

namespace main_window {

namespace {

// The Notes client's processes, in the order they are ended.
const QStringList kKillNotesProcessList = {QStringLiteral("nlnotes"), QStringLiteral("notes2"),
                                           QStringLiteral("nsd"), QStringLiteral("ntaskldr"),
                                           QStringLiteral("rcplauncher")};
// The program's own executable: ending it ends this program and any other copy running under that name.
const QString kProgramExecutable = QStringLiteral("Brimlode");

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

FilePanel::FilePanel(QWidget* parent) : QGroupBox(parent), ui_(std::make_unique<Ui::FilePanel>()) {
  ui_->setupUi(this);
  connectHandlers();
}

FilePanel::~FilePanel() {
  runtime::detachHandlers(this);
}

void FilePanel::connectHandlers() {
  runtime::connectHandler(ui_->cmdDataDir, &QPushButton::clicked, this, &FilePanel::cmdDataDir_Click);
  runtime::connectHandler(ui_->cmdTempDir, &QPushButton::clicked, this, &FilePanel::cmdTempDir_Click);
  runtime::connectHandler(ui_->Drive1, &QComboBox::currentIndexChanged, this, &FilePanel::Drive1_Change);
  runtime::connectHandler(ui_->Dir1, &DirListBox::pathChanged, this, &FilePanel::Dir1_Change);
  runtime::onDoubleClick(ui_->File1, [this] { File1_DblClick(); });
  hookMouseDown(ui_->Dir1, [this](int b, int s, int x, int y) { Dir1_MouseDown(b, s, x, y); });
  hookMouseDown(ui_->File1, [this](int b, int s, int x, int y) { File1_MouseDown(b, s, x, y); });
  runtime::connectHandler(ui_->cmdRemoveFile, &QPushButton::clicked, this, &FilePanel::cmdRemoveFile_Click);
  runtime::connectHandler(ui_->cmdIni, &QPushButton::clicked, this, &FilePanel::cmdIni_Click);
  runtime::connectHandler(ui_->cmdKillNotes, &QPushButton::clicked, this, &FilePanel::cmdKillNotes_Click);
}

QString FilePanel::highlightedFolder() const {
  return ui_->Dir1->entryPath(ui_->Dir1->currentRow());
}

QStringList FilePanel::selectedFiles() const {
  QStringList names;
  for (const QListWidgetItem* item : ui_->File1->selectedItems()) names << item->text();
  return names;
}

QString FilePanel::fileListPath(const QString& fileName) const {
  // A root folder already ends in the separator.
  const QString folder = ui_->File1->path();
  return folder.endsWith(QLatin1Char('/')) ? folder + fileName : folder + QLatin1Char('/') + fileName;
}

void FilePanel::refreshFiles() {
  ui_->File1->refresh();
}

void FilePanel::showFolder(const QString& folder) {
  const QString drive = driveOf(QDir(folder).absolutePath());
  const int driveIndex = ui_->Drive1->findText(drive);
  if (driveIndex < 0) runtime::raiseError(runtime::err::PathNotFound);
  ui_->Drive1->setCurrentIndex(driveIndex);
  if (!ui_->Dir1->setPath(folder)) runtime::raiseError(runtime::err::PathNotFound);
  ui_->File1->refresh();
}

void FilePanel::cmdDataDir_Click() {
  trapForm1Errors(QStringLiteral("cmdDataDir_Click"), [&] { showFolder(Globals::GetNotesDataDir()); });
}

void FilePanel::cmdTempDir_Click() {
  trapForm1Errors(QStringLiteral("cmdTempDir_Click"), [&] {
    const QString temp = Globals::getTempDir();
    if (temp.isEmpty()) runtime::raiseError(runtime::err::PathNotFound);
    showFolder(temp);
  });
}

void FilePanel::Drive1_Change() {
  trapForm1Errors(QStringLiteral("Drive1_Change"), [&] {
    // The folder list shows the drive's current folder: the process's own when it lies on that drive.
    const QString drive = ui_->Drive1->drive();
    const QString current = QDir::currentPath();
    if (!ui_->Dir1->setPath(driveOf(current) == drive ? current : drive))
      runtime::raiseError(runtime::err::PathNotFound);
    ui_->File1->refresh();
    selectFirst(ui_->File1);
  });
}

void FilePanel::Dir1_Change() {
  trapForm1Errors(QStringLiteral("Dir1_Change"), [&] {
    if (!ui_->File1->setPath(ui_->Dir1->path())) runtime::raiseError(runtime::err::PathNotFound);
    selectFirst(ui_->File1);
  });
}

void FilePanel::File1_DblClick() {
  trapForm1Errors(QStringLiteral("File1_DblClick"), [&] {
    QListWidgetItem* selected = ui_->File1->currentItem();
    Globals::ExecuteFile(fileListPath(selected ? selected->text() : QString()), 1);
  });
}

void FilePanel::Dir1_MouseDown(int button, int /*shift*/, int /*x*/, int /*y*/) {
  trapForm1Errors(QStringLiteral("Dir1_MouseDown"), [&] {
    if (button != 1) runtime::showFileProperties(ui_->Dir1->path());
  });
}

void FilePanel::File1_MouseDown(int button, int /*shift*/, int /*x*/, int /*y*/) {
  trapForm1Errors(QStringLiteral("File1_MouseDown"), [&] {
    if (button == 1) return;
    const QStringList selected = selectedFiles();
    if (selected.isEmpty() || selected.first().isEmpty()) return;
    runtime::showFileProperties(fileListPath(selected.first()));
  });
}

void FilePanel::cmdRemoveFile_Click() {
  trapForm1Errors(QStringLiteral("cmdRemoveFile_Click"), [&] {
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

void FilePanel::cmdIni_Click() {
  trapForm1Errors(QStringLiteral("cmdIni_Click"), [&] {
    const QString programDir = Globals::GetNotesProgramDir();
    const QString found = runtime::findFileIgnoringCase(programDir, QStringLiteral("Notes.ini"));
    Globals::ExecuteFile(found.isEmpty() ? programDir + QStringLiteral("/Notes.ini") : found, 1);
  });
}

void FilePanel::cmdKillNotes_Click() {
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

}  // namespace main_window
