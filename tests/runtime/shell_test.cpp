/*
 * Tests how files are opened with desktop programs. DesktopApplications reads .desktop entries
 * from ordered folders plus association lists and ranks the programs for a file's type.
 * commandLineFor turns an entry's Exec line into an argument list, and shellExecuteOpen reports
 * the failures found before any launch. The properties and Open With dialogs show a file and let a
 * program be picked. Every file written goes into the sandbox's temp folder.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "runtime/desktop_applications.h"
#include "runtime/file_properties_dialog.h"
#include "runtime/message_box.h"
#include "runtime/open_with_dialog.h"
#include "runtime/shell.h"
#include "tests/common/recording_message_boxes.h"
#include "tests/common/recording_shell.h"

namespace {

using namespace runtime;

QString sandboxTemp() {
  // Under the sandbox named by the test runner, so no file lands in the machine's shared temporary
  // folder.
  return qEnvironmentVariable("BRIMLODE_TEST_SANDBOX") + "/temp/";
}

void writeFile(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(text);
}

void writeEntry(const QString& path, const QByteArray& lines) {
  // Each entry starts with a comment line and ends with a second group that has its own Exec,
  // around the given keys of the main group.
  writeFile(path, "# an application\n[Desktop Entry]\nType=Application\n" + lines +
                      "\n[Desktop Action New]\nExec=true\n");
}

QStringList ids(const QList<DesktopApplication>& apps) {
  QStringList result;
  for (const DesktopApplication& app : apps) result.append(app.id);
  return result;
}

// Two application folders, the user's first, and the user's association list.
class DesktopApplicationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const QString user = dir_.filePath("user"), system = dir_.filePath("system");
    // The user folder is listed first, so its editor.desktop shadows the system one of the same
    // id, and the shadowed entry's image/png is never offered.
    writeEntry(user + "/editor.desktop", "Name=Editor\nExec=cat %f\nMimeType=text/plain;");
    writeEntry(system + "/editor.desktop", "Name=Shadowed\nExec=true\nMimeType=image/png;");
    writeEntry(system + "/viewer.desktop",
               "Name=viewer\nExec=true --view %U\nMimeType=text/x-csrc;image/png;");
    writeEntry(system + "/helper.desktop", "Name=Helper\nNoDisplay=true\nExec=true\nMimeType=text/x-c;");
    writeEntry(system + "/gone.desktop", "Name=Gone\nExec=no-such-program-here %f\nMimeType=image/png;");
    writeEntry(system + "/tried.desktop",
               "Name=Tried\nTryExec=no-such-program-here\nExec=true\nMimeType=image/png;");
    writeEntry(system + "/console.desktop", "Name=Console\nTerminal=true\nExec=true\nMimeType=image/png;");
    writeEntry(system + "/removed.desktop", "Name=Removed\nHidden=true\nExec=true\nMimeType=image/png;");
    // An entry in a subfolder gets the folder into its id, giving kde-paint.desktop.
    writeEntry(system + "/kde/paint.desktop", "Name=Paint\nExec=true\nMimeType=image/bmp;");
    // Adds gif to viewer, sets a C source default whose second id names no entry, and removes png
    // from viewer.
    writeFile(dir_.filePath("mimeapps.list"),
              "[Added Associations]\nimage/gif=viewer.desktop;\n"
              "[Default Applications]\ntext/x-csrc=editor.desktop;nothing.desktop\n"
              "[Removed Associations]\nimage/png=viewer.desktop;\n");
    apps_.emplace(DesktopApplications({user, system}, {dir_.filePath("mimeapps.list")}));
  }

  QTemporaryDir dir_{sandboxTemp() + "apps-XXXXXX"};
  std::optional<DesktopApplications> apps_;
};

TEST_F(DesktopApplicationsTest, FindsTheProgramsOfAFileTypeInOrderOfPreference) {
  // A default of the user first, then the type's own programs (an alias names the same type), then
  // those of the types it is a kind of.
  EXPECT_EQ(ids(apps_->registeredFor("/data/main.c")),
            (QStringList{"editor.desktop", "helper.desktop", "viewer.desktop"}));
  EXPECT_EQ(apps_->defaultFor("/data/notes.txt")->name, "Editor");
  // No entry lists image/gif; viewer comes only from the added association.
  EXPECT_EQ(ids(apps_->registeredFor("/data/anim.gif")), QStringList{"viewer.desktop"});
  EXPECT_EQ(ids(apps_->registeredFor("/data/art.bmp")), QStringList{"kde-paint.desktop"});
  // Shadowed, removed, unrunnable, terminal and hidden entries open nothing.
  EXPECT_FALSE(apps_->defaultFor("/data/picture.png"));
  EXPECT_FALSE(apps_->defaultFor("/data/blob.zzz"));
}

TEST_F(DesktopApplicationsTest, OffersTheDisplayableProgramsByName) {
  // Sorted by name without regard to case, since lower-case viewer comes after Paint. Helper
  // (NoDisplay), Console (Terminal), Gone and Tried (unrunnable) and Removed (Hidden) are all left
  // out.
  EXPECT_EQ(ids(apps_->offerable()), (QStringList{"editor.desktop", "kde-paint.desktop", "viewer.desktop"}));
}

TEST(DesktopCommandLine, FillsInTheFileAsOneArgumentWhateverItsName) {
  // The name holds spaces, quotes, backticks and shell syntax. Each expected line carries it as
  // one untouched argument, so no shell parses it.
  const QString file = "/tmp/a b; $(rm -rf ~) \"q\" `x`.txt";
  DesktopApplication app;
  app.name = "Editor";
  app.icon = "editor-icon";
  app.filePath = "/apps/editor.desktop";
  const struct {
    const char* exec;
    QStringList line;
  } cases[] = {
      {"cat %f", {"cat", file}},
      {"cat   %U  ", {"cat", file}},
      {"edit --file=%f", {"edit", "--file=" + file}},
      {"edit", {"edit", file}},
      {"edit %f %F", {"edit", file}},
      {"edit \"%f\" %u", {"edit", "%f", file}},
      {R"("/opt/My Editor/edit" "a \"b\" \$c \\d" %f)", {"/opt/My Editor/edit", "a \"b\" $c \\d", file}},
      {"edit %i %c %k %% %d %f",
       {"edit", "--icon", "editor-icon", "Editor", "/apps/editor.desktop", "%", file}},
      {"edit \"open", {}},
  };
  // Across the cases: spaces between fields collapse, and an Exec without a field code gets the
  // file appended. Only the first file code is filled, and a quoted %f stays literal. %i gives
  // --icon plus the icon, %c the name, %k the entry's path, %% a percent sign and %d nothing. An
  // unclosed quote gives an empty list.
  for (const auto& c : cases) {
    app.exec = c.exec;
    EXPECT_EQ(commandLineFor(app, file), c.line) << c.exec;
  }
  // With no icon, %i expands to nothing instead of a lone --icon.
  app.icon.clear();
  app.exec = "edit %i";
  EXPECT_EQ(commandLineFor(app, file), (QStringList{"edit", file}));
}

TEST(DesktopCommandLine, APickedProgramRunsUnderItsOwnPath) {
  // Quotes, a dollar sign and a backslash in the picked path survive as the program argument; the
  // path is not re-read as an Exec line.
  const QString program = "/opt/my \"tools\"/ed$it\\x";
  EXPECT_EQ(commandLineFor(applicationForProgram(program), "/tmp/f.txt"),
            (QStringList{program, "/tmp/f.txt"}));
}

// Only outcomes decided before any program would be started: missing paths, and a type that no
// program of an empty desktop opens.
TEST(Shell, DesktopOpenReportsMissingFilesFoldersAndTypesWithoutProgram) {
  QTemporaryDir dir(sandboxTemp() + "open-XXXXXX");
  ASSERT_TRUE(dir.isValid());
  // Both XDG variables point at a folder that does not exist, so no installed program can answer;
  // they are restored at the end.
  const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS"), configDirs = qgetenv("XDG_CONFIG_DIRS");
  qputenv("XDG_DATA_DIRS", dir.filePath("empty").toLocal8Bit());
  qputenv("XDG_CONFIG_DIRS", dir.filePath("empty").toLocal8Bit());
  writeFile(dir.filePath("notes.ini"), "[Notes]\nDirectory=/data\n");

  // A missing file in an existing folder, a missing folder, and an existing file of a type no
  // program opens give three distinct codes.
  EXPECT_EQ(shellExecuteOpen(dir.filePath("missing.ini"), 1), kShellFileNotFound);
  EXPECT_EQ(shellExecuteOpen(dir.filePath("gone/notes.ini"), 1), kShellPathNotFound);
  EXPECT_EQ(shellExecuteOpen(dir.filePath("notes.ini"), 1), kShellNoAssociation);

  qputenv("XDG_DATA_DIRS", dataDirs);
  qputenv("XDG_CONFIG_DIRS", configDirs);
}

TEST(Shell, PropertiesShowNameFolderSizeTypeAndPermissions) {
  QTemporaryDir dir(sandboxTemp() + "props-XXXXXX");
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("Fields.txt");
  writeFile(path, QByteArray(1234, 'a'));
  // Owner read-write plus group read gives the permission text rw-r-----.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

  RecordingMessageBoxes boxes;
  showFileProperties(path);
  FilePropertiesDialog* dialog = nullptr;
  // showFileProperties hands back no dialog, so it is found among the visible top-level widgets.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<FilePropertiesDialog*>(w); d && d->isVisible()) dialog = d;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->value("name"), "Fields.txt");
  EXPECT_EQ(dialog->value("folder"), dir.path());
  EXPECT_TRUE(dialog->value("size").endsWith("(1,234 bytes)")) << dialog->value("size").toStdString();
  EXPECT_TRUE(dialog->value("type").contains("text/plain")) << dialog->value("type").toStdString();
  EXPECT_EQ(dialog->value("permissions"), "rw-r-----");
  EXPECT_FALSE(dialog->value("modified").isEmpty());
  dialog->close();

  // A folder has no size to show.
  EXPECT_TRUE(FilePropertiesDialog(QFileInfo(dir.path())).value("size").isEmpty());

  showFileProperties(dir.filePath("gone.txt"));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, "Properties");
  EXPECT_TRUE(boxes.shown()[0].prompt.startsWith(dir.filePath("gone.txt")));
}

TEST(Shell, OpenWithListsTheTypesProgramsFirstAndGivesTheOneChosen) {
  const auto app = [](const char* id, const char* name) {
    DesktopApplication a;
    a.id = id;
    a.name = name;
    a.exec = "true";
    return a;
  };
  // Viewer is in both lists yet shown once, first, followed by the rest in their given order, for
  // three rows.
  OpenWithDialog chooser("/data/main.c", {app("v", "Viewer")},
                         {app("a", "Atlas"), app("v", "Viewer"), app("z", "Zed")});
  QListWidget* list = chooser.programList();
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text(), "Viewer");
  EXPECT_EQ(list->item(1)->text(), "Atlas");
  list->setCurrentRow(2);
  chooser.accept();
  EXPECT_EQ(chooser.result(), QDialog::Accepted);
  ASSERT_TRUE(chooser.chosen());
  EXPECT_EQ(chooser.chosen()->id, "z");

  // A type without a program: nothing is taken for a choice, not even once the list has the focus.
  OpenWithDialog unregistered("/data/Fields.txt", {}, {app("i", "Image Viewer"), app("t", "Text Editor")});
  unregistered.show();
  unregistered.programList()->setFocus();
  QCoreApplication::processEvents();
  QPushButton* ok = unregistered.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  EXPECT_FALSE(ok->isEnabled());
  // With nothing chosen, accept leaves the dialog open and chosen empty.
  unregistered.accept();
  EXPECT_FALSE(unregistered.chosen());
  EXPECT_TRUE(unregistered.isVisible());
  QListWidget* programs = unregistered.programList();
  // A real click on row 1 selects Text Editor and enables OK.
  QTest::mouseClick(programs->viewport(), Qt::LeftButton, {},
                    programs->visualItemRect(programs->item(1)).center());
  EXPECT_TRUE(ok->isEnabled());
  unregistered.accept();
  ASSERT_TRUE(unregistered.chosen());
  EXPECT_EQ(unregistered.chosen()->id, "t");

  OpenWithDialog empty("/data/blob.zzz", {}, {});
  EXPECT_FALSE(empty.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
  empty.accept();
  EXPECT_FALSE(empty.chosen());
}

}  // namespace
