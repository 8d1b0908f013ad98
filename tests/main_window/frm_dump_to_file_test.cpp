// The field dump dialog: the width rule, the line forms, the file written from the field list as it is
// when OK is pressed, and the failures that keep the dialog open.
#include <QCheckBox>
#include <QFile>
#include <QTest>
#include <optional>

#include "form1_fixture.h"
#include "main_window/frm_dump_to_file.h"
#include "runtime/error_box.h"
#include "runtime/run_time_error.h"
#include "runtime/whole_file.h"
#include "tests/common/recording_file_dialogs.h"
#include "tests/common/run_time_failure.h"

namespace {

// The width comes from the text's leading number, rounded half to even, so "2.5" gives 2 and "3.5"
// gives 4. Zero, negative, empty or non-numeric text gives 80. 32767 is accepted and 32768 raises
// an overflow error.
TEST(DumpWidth, LeadingNumberRoundedHalfToEvenAnythingBelowOneIs80) {
  const struct {
    const char* text;
    int width;
  } cases[] = {{"40", 40}, {"0", 80},  {"-5", 80},    {"", 80},        {"wide", 80},
               {"2.5", 2}, {"3.5", 4}, {"12abc", 12}, {"32767", 32767}};
  for (const auto& c : cases) EXPECT_EQ(frmDumpToFile::dumpWidth(QLatin1String(c.text)), c.width) << c.text;
  EXPECT_EQ(failureOf([] { frmDumpToFile::dumpWidth(QStringLiteral("32768")); }).number(),
            runtime::err::Overflow);
}

// Without content, only the name before the colon is kept, or nothing if there is no colon. With
// content, the entry is cut to the width first and then CRLF pairs become ";". At width 10 the cut
// keeps "Body: one\r", so a lone CR or LF stays as it is.
TEST(DumpLine, NamesAloneOrTheEntryCutWithLineBreaksJoined) {
  const struct {
    const char* entry;
    bool content;
    int width;
    const char* line;
  } cases[] = {
      {"Subject:       Hello", false, 80, "Subject"},
      {"no colon here", false, 80, ""},
      {"Subject:       Hello", true, 80, "Subject:       Hello"},
      {"Subject:       Hello", true, 9, "Subject: "},
      {"Body: one\r\ntwo\r\nthree", true, 80, "Body: one;two;three"},
      {"Body: one\r\ntwo", true, 10, "Body: one\r"},  // the cut falls between CR and LF
      {"Body: one\ntwo\rthree", true, 80, "Body: one\ntwo\rthree"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(frmDumpToFile::dumpLine(QLatin1String(c.entry), c.content, c.width), QLatin1String(c.line))
        << c.entry;
}

class DumpDialog : public Form1Test {
 protected:
  frmDumpToFile* open() {
    // The dialog is opened through the main window's dump button, and findChild gives null when
    // none was shown.
    form_->cmdDump_Click();
    return form_->findChild<frmDumpToFile*>();
  }
  void addFields(const QStringList& lines) { control<QListWidget>("fldList")->addItems(lines); }
  QString dumpPath() const { return home() + QStringLiteral("/Fields.txt"); }
  static QByteArray contents(const QString& path) {
    QFile file(path);
    // A missing file reads as "<missing>", so the comparison fails with a readable value.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
};

TEST_F(DumpDialog, OkWritesTheListAsItIsThenOpensTheFileAndUnloads) {
  addFields({QStringLiteral("Body:    one\r\ntwo"), QStringLiteral("Form:    Memo")});
  QPointer<frmDumpToFile> dialog = open();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->findChild<QLineEdit*>("txtWidth")->text(), QStringLiteral("80"));
  dialog->findChild<QLineEdit*>("txtDumpFile")->setText(dumpPath());
  dialog->findChild<QCheckBox*>("chkContent")->setChecked(true);
  // The list is read when OK is pressed, so a field added after opening is still written.
  addFields({QStringLiteral("Subject: Hi")});  // the list changes while the dialog is open
  QTest::mouseClick(dialog->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);

  // Each line ends with CRLF, and the Body entry's inner CRLF becomes ";". The file is then opened
  // once through the shell.
  EXPECT_EQ(contents(dumpPath()), QByteArray("Body:    one;two\r\nForm:    Memo\r\nSubject: Hi\r\n"));
  ASSERT_EQ(shell_.calls().size(), 1u);
  EXPECT_EQ(shell_.calls()[0].path, dumpPath());
  // OK unloads the dialog by deferred deletion, which clears the QPointer.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(dialog);

  // The next opening starts from the design-time values; names only.
  dialog = open();
  EXPECT_FALSE(dialog->findChild<QCheckBox*>("chkContent")->isChecked());
  dialog->findChild<QLineEdit*>("txtDumpFile")->setText(dumpPath());
  dialog->cmdOK_Click();
  EXPECT_EQ(contents(dumpPath()), QByteArray("Body\r\nForm\r\nSubject\r\n"));
}

// With an empty field list, the dump button shows no dialog.
TEST_F(DumpDialog, AnEmptyFieldListShowsNothing) {
  EXPECT_EQ(open(), nullptr);
}

TEST_F(DumpDialog, FailuresShowTheErrorBoxAndKeepTheDialogOpen) {
  addFields({QStringLiteral("Form:    Memo")});
  // A file is written beforehand so the test can check that no failure changes it.
  QFile existing(dumpPath());
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("kept");
  existing.close();

  frmDumpToFile* dialog = open();
  const struct {
    QString file, width;
    int error;
  } cases[] = {
      {dumpPath(), QStringLiteral("40000"), runtime::err::Overflow},  // before the file is touched
      {home() + QStringLiteral("/no/such/folder/f.txt"), QStringLiteral("80"), runtime::err::PathNotFound},
      {dumpPath(), QStringLiteral("80"), runtime::err::DiskFull},  // the old dump stays whole
  };
  for (const auto& c : cases) {
    boxes_.clear();
    // A disk with room for less than the dump (a few bytes) for the full-disk case.
    std::optional<runtime::SmallDisk> disk;
    if (c.error == runtime::err::DiskFull) disk.emplace(3);
    dialog->findChild<QLineEdit*>("txtDumpFile")->setText(c.file);
    dialog->findChild<QLineEdit*>("txtWidth")->setText(c.width);
    dialog->cmdOK_Click();
    ASSERT_EQ(boxes_.shown().size(), 1u) << c.error;
    // The prompt must match the runtime's error text for cmdOK_Click of frmDumpToFile exactly. The
    // dialog stays open with the file name unchanged.
    EXPECT_EQ(boxes_.shown()[0].prompt,
              runtime::formErrorText(runtime::RunTimeError(c.error), QStringLiteral("cmdOK_Click"),
                                     QStringLiteral("frmDumpToFile")));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLineEdit*>("txtDumpFile")->text(), c.file);
  }
  EXPECT_EQ(contents(dumpPath()), QByteArray("kept"));
  // No failure opens anything through the shell.
  EXPECT_TRUE(shell_.calls().empty());
}

TEST_F(DumpDialog, CancellingTheFileDialogPutsItsFormerNameIntoTheBox) {
  addFields({QStringLiteral("Form:    Memo")});
  frmDumpToFile* dialog = open();
  runtime::RecordingFileDialogs files;
  // Cancelling the file dialog restores "Fields.txt", the name the box held before. Answering puts
  // the chosen path in the box. Both dialogs are recorded, titled "Select Dump File".
  files.cancelNext();
  dialog->cmdOpenFile_Click();
  EXPECT_EQ(dialog->findChild<QLineEdit*>("txtDumpFile")->text(), QStringLiteral("Fields.txt"));
  files.answerNext(dumpPath());
  dialog->cmdOpenFile_Click();
  EXPECT_EQ(dialog->findChild<QLineEdit*>("txtDumpFile")->text(), dumpPath());
  ASSERT_EQ(files.shown().size(), 2u);
  EXPECT_EQ(files.shown()[0].title, QStringLiteral("Select Dump File"));
}

}  // namespace
