// Attachment extraction into the folder named in the dump box.
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// Stored names "a/same.txt" and "b/same.txt" both end in "same.txt": the second is written under a name
// of its own and listed, rather than replacing the first.
TEST_F(ReplicAttachmentsTest, AttachmentsOfOneNameDoNotOverwriteEachOther) {
  using ns::items::text;
  const auto db = addDatabase("", "same.nsf");
  builder().addDocument(db, {text("Subject", "a")}, {{"a/same.txt", "from a"}});
  const auto b = builder().addDocument(db, {text("Subject", "b")}, {{"b/same.txt", "from b"}});
  // The new name is one that the folder does not hold yet.
  ASSERT_TRUE(QFile(folder_ + "/same (2).txt").open(QIODevice::WriteOnly));
  open();
  chooseSourceAndView("Local", "same.nsf");
  box("txtListToPrint")->setText(folder_);
  window().cmdChkAttachments_Click();
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
  EXPECT_EQ(contentOf(folder_ + "/same.txt"), "from a");
  EXPECT_EQ(contentOf(folder_ + "/same (3).txt"), "from b");
  EXPECT_EQ(linesOf(list("lstAgentNames")),
            QStringList{QString::number(b.noteId, 16).toUpper() + " same (3).txt"});
}

// A link planted in the folder under an attachment's name is replaced itself; the file it points to,
// outside the folder, keeps its content.
TEST_F(ReplicAttachmentsTest, ExtractionNeverWritesThroughALinkOfTheAttachmentsName) {
  const QString victim = settingsFolder() + "/victim.txt";
  QFile file(victim);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("keep me");
  file.close();
  ASSERT_TRUE(QFile::link(victim, folder_ + "/report.txt"));
  openOnView();
  box("txtListToPrint")->setText(folder_);
  window().cmdChkAttachments_Click();
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
  EXPECT_EQ(contentOf(victim), "keep me");
  EXPECT_FALSE(QFileInfo(folder_ + "/report.txt").isSymLink());
  EXPECT_EQ(contentOf(folder_ + "/report.txt"), "first");
}

// An empty box would write into the root folder, a relative one wherever the program was started.
TEST_F(ReplicAttachmentsTest, AnEmptyOrRelativeFolderIsRefused) {
  openOnView();
  for (const QString& folder : {QString(), QString("out")}) {
    SCOPED_TRACE(folder.toStdString());
    boxes_.clear();
    box("txtListToPrint")->setText(folder);
    window().cmdChkAttachments_Click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].title, "CmdChkAttachments");
    EXPECT_TRUE(boxes_.shown()[0].prompt.startsWith("Path not found"))
        << boxes_.shown()[0].prompt.toStdString();
    EXPECT_EQ(box("txtProc")->text(), "");
    EXPECT_EQ(runtime::mousePointer(), runtime::vbDefault);
  }
  EXPECT_FALSE(QFile::exists("/report.txt"));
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
