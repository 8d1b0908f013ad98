/*
 * Tests how CommonDialog turns its filter text into Qt name filters and what ShowSave and ShowOpen
 * hand back. RecordingFileDialogs answers each dialog with a path queued by answerNext, or cancels
 * it when nothing is queued. It also records the settings each dialog was shown with, so they can
 * be compared with the CommonDialog fields.
 */
#include <gtest/gtest.h>

#include "runtime/file_dialog.h"
#include "runtime/run_time_error.h"
#include "tests/common/recording_file_dialogs.h"
#include "tests/common/run_time_failure.h"

namespace {

using namespace runtime;

TEST(FileDialog, FilterTextBecomesQtNameFilters) {
  const struct {
    const char* filter;
    QStringList expected;
  } cases[] = {
      {"", {}},
      {"Text (*.txt)|*.txt", {"Text (*.txt) (*.txt)"}},
      {"Text|*.txt|Logs and lists|*.log;*.lst", {"Text (*.txt)", "Logs and lists (*.log *.lst)"}},
      {"Text files (*.txt)", {"Text files (*.txt) (*)"}},  // no pattern: every file
      {"|*.nsf", {"*.nsf (*.nsf)"}},
  };
  // A pipe ends each description, semicolons between patterns become spaces, a description with no
  // pattern gets (*), and an empty description takes its pattern as its name, so "|*.nsf" gives
  // "*.nsf (*.nsf)".
  for (const auto& c : cases) EXPECT_EQ(qtNameFilters(c.filter), c.expected) << c.filter;
}

CommonDialog dumpDialog() {
  CommonDialog d;
  d.DialogTitle = "Select Dump File";
  d.FileName = "Fields.txt";
  d.InitDir = "/home/user";
  d.Filter = "Text files (*.txt)";
  return d;
}

TEST(FileDialog, ChosenFileAndWhatWasShown) {
  RecordingFileDialogs dialogs;
  dialogs.answerNext("/tmp/out/dump.txt");
  CommonDialog d = dumpDialog();
  d.Flags = cdlOFNOverwritePrompt;
  d.ShowSave();

  EXPECT_EQ(d.FileName, "/tmp/out/dump.txt");
  // FileTitle is the last path component of the chosen name.
  EXPECT_EQ(d.FileTitle, "dump.txt");
  ASSERT_EQ(dialogs.shown().size(), 1u);
  const ShownFileDialog& s = dialogs.shown()[0];
  EXPECT_TRUE(s.save);
  EXPECT_EQ(s.title, "Select Dump File");
  EXPECT_EQ(s.fileName, "Fields.txt");
  EXPECT_EQ(s.initDir, "/home/user");
  EXPECT_EQ(s.filter, "Text files (*.txt)");
  // FilterIndex was never set, yet the dialog is shown with index 1, the first filter.
  EXPECT_EQ(s.filterIndex, 1);
  EXPECT_EQ(s.flags, cdlOFNOverwritePrompt);
}

TEST(FileDialog, CancelKeepsTheFileNameOrFailsWhenAsked) {
  RecordingFileDialogs dialogs;
  CommonDialog d = dumpDialog();
  d.ShowOpen();  // nothing queued: cancelled
  EXPECT_EQ(d.FileName, "Fields.txt");
  EXPECT_FALSE(dialogs.shown()[0].save);

  d.CancelError = true;
  // An explicit cancel this time, so the error comes from CancelError and not from an empty queue.
  dialogs.cancelNext();
  EXPECT_EQ(failureOf([&] { d.ShowOpen(); }).number(), 32755);  // a cancel with CancelError set fails
  EXPECT_EQ(d.FileName, "Fields.txt");
}

}  // namespace
