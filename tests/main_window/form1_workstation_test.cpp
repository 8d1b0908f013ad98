// The file panel and the workstation tools: folders and files shown, opened, deleted and their
// properties; Data Dir, Temp Dir, Notes.ini; Kill Notes on a recorded process table.
#include <QDir>
#include <QFile>
#include <QTest>

#include "form1_fixture.h"
#include "main_window/dir_list_box.h"
#include "main_window/file_list_box.h"
#include "main_window/file_panel.h"
#include "notes_access/create_object.h"
#include "notes_access/shared_state.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_session.h"
#include "qt_printers.h"
#include "runtime/profile_file.h"
#include "tests/common/real_input.h"

namespace {

// SetUp makes a "panel" folder under home with three empty files. It then keeps the folder's
// canonical path, so comparisons with the paths the panel reports do not trip over symlinks or
// relative parts.
class Form1Workstation : public Form1Test {
 protected:
  void SetUp() override {
    Form1Test::SetUp();
    folder_ = QDir(home()).filePath(QStringLiteral("panel"));
    ASSERT_TRUE(QDir().mkpath(folder_));
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) touch(QDir(folder_).filePath(QLatin1String(name)));
    folder_ = QDir(folder_).canonicalPath();
  }
  // Opening a file for writing creates it empty.
  static void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  }
  main_window::FilePanel* panel() { return control<main_window::FilePanel>("fraFiles"); }
  main_window::DirListBox* dirs() { return control<main_window::DirListBox>("Dir1"); }
  main_window::FileListBox* files() { return control<main_window::FileListBox>("File1"); }
  QStringList fileNames() {
    QStringList names;
    for (int i = 0; i < files()->count(); ++i) names << files()->item(i)->text();
    return names;
  }
  QString selectedFile() {
    const auto selected = files()->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
  }
  // The click goes to the viewport at the centre of the row's rectangle, since the viewport is the
  // widget that receives a list's mouse events.
  void clickRow(QListWidget* list, int row, Qt::MouseButton button) {
    QTest::mouseClick(list->viewport(), button, {}, list->visualItemRect(list->item(row)).center());
  }
  // Keeps only the shell calls with the given action, in the order they were made.
  std::vector<QString> shellCalls(const char* action) {
    std::vector<QString> paths;
    for (const auto& call : shell_.calls())
      if (call.action == QLatin1String(action)) paths.push_back(call.path);
    return paths;
  }

  QString folder_;
};

// Opening the folder lists its three files and selects a.txt. A right-button double click opens
// nothing, while a left double click on row 1 opens b.txt with show command 1.
TEST_F(Form1Workstation, OpeningAFolderListsItsFilesAndSelectsTheFirst) {
  ASSERT_TRUE(dirs()->setPath(folder_));
  EXPECT_EQ(files()->path(), folder_);
  EXPECT_EQ(fileNames(),
            (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")}));
  EXPECT_EQ(selectedFile(), QStringLiteral("a.txt"));

  real_input::doubleClickRow(files(), 2, Qt::RightButton);  // only the left button's double click opens
  EXPECT_TRUE(shellCalls("open").empty());
  real_input::doubleClickRow(files(), 1);
  ASSERT_EQ(shellCalls("open"), std::vector<QString>{folder_ + QStringLiteral("/b.txt")});
  EXPECT_EQ(shell_.calls().back().showCmd, 1);
}

// Deleting row 1 of a, b, c leaves a and c, and c, which moved up into row 1, becomes selected.
// Deleting row 1 again removes c, the last entry, so nothing is selected. The folder on disk
// matches the list after each step.
TEST_F(Form1Workstation, DelFileDeletesTheSelectedFileAndSelectsTheOneThatFollowed) {
  const struct {
    int row;
    QStringList left;
    QString selectedAfter;
  } cases[] = {
      {1, {QStringLiteral("a.txt"), QStringLiteral("c.txt")}, QStringLiteral("c.txt")},
      {1, {QStringLiteral("a.txt")}, QString()},  // the last entry: nothing selected
  };
  dirs()->setPath(folder_);
  for (const auto& c : cases) {
    files()->setCurrentRow(c.row);
    // The real button is clicked, so its connection to the handler is exercised as well.
    QTest::mouseClick(control<QPushButton>("cmdRemoveFile"), Qt::LeftButton);
    EXPECT_EQ(fileNames(), c.left);
    EXPECT_EQ(selectedFile(), c.selectedAfter);
    EXPECT_EQ(QDir(folder_).entryList(QDir::Files), c.left);
  }
  files()->clearSelection();
  panel()->cmdRemoveFile_Click();  // nothing selected: nothing happens
  EXPECT_EQ(QDir(folder_).entryList(QDir::Files), QStringList{QStringLiteral("a.txt")});
  EXPECT_TRUE(boxes_.shown().empty());
}

// A right click on row 2 keeps a.txt selected and shows a.txt's properties. A middle click with
// nothing selected shows nothing. A right click in the folder list shows the current folder, so
// exactly two properties calls are expected.
TEST_F(Form1Workstation, AnyButtonButTheLeftShowsThePropertiesOfTheSelectionNotOfThePointedEntry) {
  dirs()->setPath(folder_);
  files()->setCurrentRow(0);
  clickRow(files(), 2, Qt::RightButton);
  EXPECT_EQ(selectedFile(), QStringLiteral("a.txt"));
  clickRow(files(), 2, Qt::LeftButton);  // selects, shows nothing
  EXPECT_EQ(selectedFile(), QStringLiteral("c.txt"));
  files()->clearSelection();
  clickRow(files(), 1, Qt::MiddleButton);  // nothing selected: nothing shown
  clickRow(dirs(), 0, Qt::RightButton);    // the folder list: its current folder
  EXPECT_EQ(shellCalls("properties"), (std::vector<QString>{folder_ + QStringLiteral("/a.txt"), folder_}));
}

TEST_F(Form1Workstation, DataDirTempDirAndNotesIniOpenTheClientsFolders) {
  builder().setClientState(true);
  const QString data = QDir(home() + QStringLiteral("/data")).canonicalPath();
  // notes.ini's Notes section names the data folder that Data Dir navigates to.
  runtime::WritePrivateProfileString(QStringLiteral("Notes"), QStringLiteral("Directory"), data,
                                     home() + QStringLiteral("/notes.ini"));
  panel()->cmdDataDir_Click();
  EXPECT_EQ(dirs()->path(), data);
  EXPECT_EQ(files()->path(), data);

  const QByteArray oldTemp = qgetenv("TEMP");
  qputenv("TEMP", folder_.toLocal8Bit());
  panel()->cmdTempDir_Click();
  EXPECT_EQ(files()->path(), folder_);
  qputenv("TEMP", "");
  panel()->cmdTempDir_Click();  // no TEMP: the error box, the panel as it was
  // TEMP is restored before any ASSERT, so an early return cannot leave it changed for later
  // tests.
  qputenv("TEMP", oldTemp);
  EXPECT_EQ(files()->path(), folder_);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_TRUE(
      boxes_.shown()[0].prompt.endsWith(QStringLiteral("in procedure cmdTempDir_Click of Formular Form1")));

  // notes.ini is found whatever the case of its name.
  panel()->cmdIni_Click();
  // The open call carries home plus "/notes.ini".
  EXPECT_EQ(shellCalls("open"), std::vector<QString>{home() + QStringLiteral("/notes.ini")});
}

// Both rounds must remove the lock file, clear gDb and gSession and keep gDoc. When the process
// table is readable, 11, 12 and 15 are ended in rising order and 14 last, while 13 is left
// running. When the table cannot be read, nothing is ended.
TEST_F(Form1Workstation, KillNotesEndsTheClientsProcessesThenRemovesTheLockFileThenEndsTheProgram) {
  for (const bool tableReadable : {true, false}) {
    runtime::RecordingProcesses processes;
    const struct {
      qint64 pid;
      const char* name;
    } running[] = {{14, "Brimlode"}, {11, "nlnotes"}, {13, "bash"}, {15, "rcplauncher"}, {12, "NSD"}};
    for (const auto& p : running) processes.addProcess(p.pid, QLatin1String(p.name));
    processes.setUnavailable(!tableReadable);
    // The lock file is looked for in gDataDir, so the test points it at the test folder.
    Globals::state().gDataDir = folder_;
    touch(folder_ + QStringLiteral("/~NOTES.LCK"));
    // The round's flag in the file name keeps each round's database apart.
    makeCurrent(builder().addDocument(
        builder().createDatabase({}, QStringLiteral("k%1.nsf").arg(tableReadable), QStringLiteral("K")), {}));
    // gDb and gSession are set so the test can see that Kill Notes clears them.
    Globals::state().gDb = Globals::state().gDoc->ParentDatabase();
    Globals::state().gSession =
        Globals::CreateObject<notes::automation::NotesSession>(QStringLiteral("Lotus.NotesSession"));

    panel()->cmdKillNotes_Click();
    EXPECT_EQ(processes.terminated(), tableReadable ? (QList<qint64>{11, 12, 15, 14}) : QList<qint64>{});
    EXPECT_FALSE(QFile::exists(folder_ + QStringLiteral("/~NOTES.LCK")));
    EXPECT_TRUE(Globals::state().gDoc);  // the document keeps its reference
    EXPECT_FALSE(Globals::state().gDb);
    EXPECT_FALSE(Globals::state().gSession);
    EXPECT_TRUE(boxes_.shown().empty());
  }
}

}  // namespace
