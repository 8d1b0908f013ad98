// Attachment extraction into the folder named in the dump box.
#include <QDir>
#include <QFile>

#include "replic_fixture.h"

namespace {

class ReplicAttachmentsTest : public ReplicTest {
 protected:
  void SetUp() override {
    ReplicTest::SetUp();
    db_ = addDatabase("", "files.nsf");
    using ns::items::text;
    first_ = builder().addDocument(db_, {text("Subject", "a")}, {{"report.txt", "first"}});
    second_ = builder().addDocument(db_, {text("Subject", "b")}, {{"../escape.txt", "second"}});
    builder().addDocument(db_, {text("Subject", "c")});
    folder_ = settingsFolder() + "/out";
    ASSERT_TRUE(QDir().mkpath(folder_));
  }
  void openOnView() {
    open();
    chooseSourceAndView("Local", "files.nsf");
  }
  static QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
  }
  ns::DatabaseRef db_;
  ns::NoteRef first_, second_;
  QString folder_;
};

TEST_F(ReplicAttachmentsTest, EveryAttachmentIsWrittenIntoTheFolderAndNoNameLeadsOutOfIt) {
  openOnView();
  box("txtListToPrint")->setText(folder_);
  window().cmdChkAttachments_Click();
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
  EXPECT_EQ(contentOf(folder_ + "/report.txt"), "first");
  EXPECT_EQ(contentOf(folder_ + "/escape.txt"), "second");
  EXPECT_FALSE(QFile::exists(settingsFolder() + "/escape.txt"));
  EXPECT_EQ(box("txtProc")->text(), "3");
  EXPECT_EQ(box("txtDocsSelected")->text(), "3");
  EXPECT_EQ(list("lstAgentNames")->count(), 0);
  EXPECT_EQ(runtime::mousePointer(), runtime::vbDefault);
}

TEST_F(ReplicAttachmentsTest, AFolderThatDoesNotExistReportsEachDocumentByNoteId) {
  openOnView();
  // The box's first text names the dump file, not a folder.
  box("txtListToPrint")->setText(folder_ + "/Dumplist.txt");
  window().cmdChkAttachments_Click();
  ASSERT_EQ(boxes_.shown().size(), 2u);
  for (const auto& shown : boxes_.shown()) {
    EXPECT_EQ(shown.title, "CmdChkAttachments");
    EXPECT_EQ(shown.icon(), runtime::vbCritical);
  }
  QStringList expected = {QString::number(first_.noteId, 16).toUpper(),
                          QString::number(second_.noteId, 16).toUpper()};
  expected.sort(Qt::CaseInsensitive);
  EXPECT_EQ(linesOf(list("lstAgentNames")), expected);
  EXPECT_EQ(box("txtProc")->text(), "3");
  EXPECT_EQ(box("txtDocsSelected")->text(), "3");
}

TEST_F(ReplicAttachmentsTest, WithoutAViewChosenNothingIsExtracted) {
  open();
  window().cmdChkAttachments_Click();  // the view list is empty
  EXPECT_TRUE(boxes_.shown().empty());

  chooseSourceAndView("Local", "files.nsf");
  list("lstViewNames")->setCurrentItem(nullptr);
  box("txtListToPrint")->setText(folder_);
  window().cmdChkAttachments_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].prompt, "Please select a view");
  EXPECT_EQ(boxes_.shown()[0].title, "Extract attachments");
  EXPECT_FALSE(QFile::exists(folder_ + "/report.txt"));
  EXPECT_EQ(runtime::mousePointer(), runtime::vbDefault);
}

}  // namespace
