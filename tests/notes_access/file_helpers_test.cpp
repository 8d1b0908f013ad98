/*
 * Tests three file helpers: ExecuteFile opens a file through the shell and turns the shell's
 * result into a returned text; GetFileExtension; and PlayDoneSound, which plays a done.wav found
 * in a given directory. Recording shell, message-box and sound objects capture each call. This
 * lets the tests check what was asked of the shell, which boxes appeared and which files were
 * played, without opening or playing anything.
 */
#include <gtest/gtest.h>

#include <tuple>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "notes_access/file_helpers.h"
#include "runtime/message_box.h"
#include "runtime/shell.h"
#include "runtime/sound.h"
#include "tests/common/recording_message_boxes.h"
#include "tests/common/recording_shell.h"
#include "tests/common/recording_sound.h"

namespace {

using namespace Globals;

// Success and 33 return "-1". Results 0, 2, 3 and 11 return the number followed by an error text,
// plus one exclamation box. Any other result, such as 5 or 32, comes back as the bare number
// without a box.
TEST(ExecuteFile, ReportsTheShellsResultAndOnlyItsKnownFailuresInABox) {
  const struct {
    int shellResult;
    QString returned;
    bool box;
  } cases[] = {
      {runtime::kShellSuccess, "-1", false},
      {33, "-1", false},
      {0, "0 , Error: Out of Memory/Resources. Couldn't Execute!", true},
      {2, "2 , Error: File not found.  Couldn't Execute!", true},
      {3, "3 , Error: Path not found. Couldn't Execute!", true},
      {11, "11 , Error:  Bad File Format. Couldn't Execute!", true},
      {5, "5", false},
      {32, "32", false},
  };
  for (const auto& c : cases) {
    runtime::RecordingShell shell;
    runtime::RecordingMessageBoxes boxes;
    // Sets what the recorded open call returns for this case.
    shell.answerOpen(c.shellResult);
    // The show command 1 must reach the shell unchanged.
    EXPECT_EQ(ExecuteFile("/home/u/Fields.txt", 1), c.returned) << c.shellResult;
    ASSERT_EQ(shell.calls().size(), 1u);
    EXPECT_EQ(shell.calls()[0].action, "open");
    EXPECT_EQ(shell.calls()[0].showCmd, 1);
    ASSERT_EQ(boxes.shown().size(), c.box ? 1u : 0u) << c.shellResult;
    if (c.box) {
      EXPECT_EQ(boxes.shown()[0].prompt, "Can't execute the file !!");
      EXPECT_EQ(boxes.shown()[0].title, "Execute it");
      EXPECT_EQ(boxes.shown()[0].buttons, runtime::vbOKOnly | runtime::vbExclamation);
    }
  }
}

TEST(ExecuteFile, AFileWithoutAssociatedProgramGoesToTheChooserSilently) {
  // With no associated program, the chooser gets the same path and show command. A task number
  // other than zero returns "-1", zero returns "0", and neither shows a box.
  for (const qint64 task : {qint64{4711}, qint64{0}}) {
    runtime::RecordingShell shell;
    runtime::RecordingMessageBoxes boxes;
    shell.answerOpen(runtime::kShellNoAssociation);
    shell.answerOpenWith(task);
    EXPECT_EQ(ExecuteFile("/data/report.xyz", 1), task ? "-1" : "0");
    ASSERT_EQ(shell.calls().size(), 2u);
    EXPECT_EQ(shell.calls()[1].action, "openWith");
    EXPECT_EQ(shell.calls()[1].path, "/data/report.xyz");
    EXPECT_EQ(shell.calls()[1].showCmd, 1);
    EXPECT_TRUE(boxes.shown().empty());
  }
}

TEST(ExecuteFile, HandsTheCallersShowCommandToTheShellAndToTheChooser) {
  runtime::RecordingShell shell;
  runtime::RecordingMessageBoxes boxes;
  shell.answerOpen(runtime::kShellNoAssociation);
  shell.answerOpenWith(0);  // the user cancelled the chooser
  // The show command 5 reaches both the open call and the chooser call.
  EXPECT_EQ(ExecuteFile("/x/a.dat", 5), "0");
  // The third recorded call is a plain open, so b.dat needed no chooser.
  EXPECT_EQ(ExecuteFile("/x/b.dat", 3), "-1");
  ASSERT_EQ(shell.calls().size(), 3u);
  const std::vector<std::tuple<QString, QString, int>> expected = {
      {"open", "/x/a.dat", 5}, {"openWith", "/x/a.dat", 5}, {"open", "/x/b.dat", 3}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(shell.calls()[i].action, std::get<0>(expected[i])) << i;
    EXPECT_EQ(shell.calls()[i].path, std::get<1>(expected[i])) << i;
    EXPECT_EQ(shell.calls()[i].showCmd, std::get<2>(expected[i])) << i;
  }
  EXPECT_TRUE(boxes.shown().empty());
}

// Both "\\" and "/" separate path parts, so the dot in "v1.2" does not count. ".bashrc" gives
// "bashrc", a trailing dot gives empty, and a trailing slash makes "folder.d" the last part,
// giving "d".
TEST(GetFileExtension, IsTheTextAfterTheLastDotOfTheLastPathPart) {
  const struct {
    QString path, extension;
  } cases[] = {
      {"c:\\Dumplist.txt", "txt"},
      {"/home/u/Dumplist", ""},
      {"/home/u/.bashrc", "bashrc"},
      {"/data/v1.2/list", ""},
      {"c:\\v1.2\\list", ""},
      {"archive.tar.gz", "gz"},
      {"name.", ""},
      {"/data/folder.d/", "d"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GetFileExtension(c.path), c.extension) << c.path.toStdString();
}

// A fresh temporary directory and a sound recorder for each test.
class DoneSound : public ::testing::Test {
 protected:
  // Creates an empty file, failing the test if it cannot be made.
  void touch(const QString& name) {
    QFile file(dir_.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  QTemporaryDir dir_{QDir::tempPath() + "/done-XXXXXX"};
  runtime::RecordingSound sound_;
};

// The first call finds only DONE.wav. Once done.wav exists, the second call plays it instead, so
// the exact lower-case name wins when both exist.
TEST_F(DoneSound, PlaysDoneWavOfTheProgramDirectoryPreferringTheExactName) {
  touch("DONE.wav");
  PlayDoneSound(dir_.path());
  touch("done.wav");
  PlayDoneSound(dir_.path());
  EXPECT_EQ(sound_.played(), (QStringList{dir_.filePath("DONE.wav"), dir_.filePath("done.wav")}));
}

// Nothing plays without a file, with only a folder of that name, with only done.wav.bak, or for a
// directory that does not exist.
TEST_F(DoneSound, IsSilentWithoutTheFile) {
  PlayDoneSound(dir_.path());
  ASSERT_TRUE(QDir(dir_.path()).mkdir("done.wav"));  // a folder is no sound
  touch("done.wav.bak");
  PlayDoneSound(dir_.path());
  PlayDoneSound(dir_.filePath("missing"));
  EXPECT_TRUE(sound_.played().isEmpty());
}

}  // namespace
