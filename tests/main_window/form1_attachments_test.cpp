// Attachments in and out: the current document's file attachments written to the panel's folder, and a
// file of the panel embedded in a rich-text item, checked by reading the database back.
#include <QDir>
#include <QFile>
#include <QTest>

#include "form1_fixture.h"
#include "main_window/dir_list_box.h"
#include "main_window/file_list_box.h"
#include "notes_access/create_object.h"
#include "notes_access/shared_state.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_embedded_object.h"
#include "notes_platform/automation/notes_session.h"
#include "qt_printers.h"

namespace {

using notes::sample::items::richText;
using notes::sample::items::text;
namespace na = notes::automation;

class Form1Attachments : public Form1Test {
 protected:
  void SetUp() override {
    Form1Test::SetUp();
    db_ = builder().createDatabase({}, QStringLiteral("mail.nsf"), QStringLiteral("Mail"));
    folder_ = QDir(home()).filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(folder_));
    folder_ = QDir(folder_).canonicalPath();
    control<main_window::DirListBox>("Dir1")->setPath(folder_);
  }

  // A memo whose Body lists the attachments (and one embedded object of another kind).
  notes::sample::NoteRef memo(const QStringList& attachmentNames) {
    na::RichText body;
    body.appendText(QStringLiteral("See the files"));
    std::vector<notes::sample::Attachment> files;
    for (const QString& name : attachmentNames) {
      body.appendElement(na::AttachmentRef{name});
      files.push_back({name, name.toUtf8()});
    }
    body.appendElement(na::EmbeddedObjectRef{QStringLiteral("Chart"), QStringLiteral("Chart.1")});
    return builder().addDocument(
        db_,
        {text(QStringLiteral("Form"), QStringLiteral("Memo")), richText(QStringLiteral("Body"), body),
         text(QStringLiteral("Subject"), QStringLiteral("Files"))},
        files);
  }
  QStringList folderFiles() const { return QDir(folder_).entryList(QDir::Files, QDir::Name); }

  notes::sample::DatabaseRef db_;
  QString folder_;
};

TEST_F(Form1Attachments, ExtractWritesEveryAttachmentOfTheRichTextItemsIntoTheFolder) {
  makeCurrent(memo({QStringLiteral("one.txt"), QStringLiteral("two.txt")}));
  QTest::mouseClick(control<QPushButton>("cmdExtractAtt"), Qt::LeftButton);
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_EQ(folderFiles(), (QStringList{QStringLiteral("one.txt"), QStringLiteral("two.txt")}));
  QFile one(folder_ + QStringLiteral("/one.txt"));
  ASSERT_TRUE(one.open(QIODevice::ReadOnly));
  EXPECT_EQ(one.readAll(), QByteArray("one.txt"));
  // The file list shows them.
  auto* files = control<main_window::FileListBox>("File1");
  EXPECT_EQ(files->count(), 2);
}

// A link planted in the folder under an attachment's name is replaced itself: the file it points to,
// outside the folder, keeps its content.
TEST_F(Form1Attachments, ExtractNeverWritesThroughALinkOfTheAttachmentsName) {
  const QString elsewhere = QDir(home()).filePath(QStringLiteral("victim.txt"));
  QFile victim(elsewhere);
  ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
  victim.write("keep me");
  victim.close();
  ASSERT_TRUE(QFile::link(elsewhere, folder_ + QStringLiteral("/report.txt")));
  makeCurrent(memo({QStringLiteral("report.txt")}));
  QTest::mouseClick(control<QPushButton>("cmdExtractAtt"), Qt::LeftButton);
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
  ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
  EXPECT_EQ(victim.readAll(), QByteArray("keep me"));
  const QFileInfo written(folder_ + QStringLiteral("/report.txt"));
  EXPECT_FALSE(written.isSymLink());
  QFile extracted(written.filePath());
  ASSERT_TRUE(extracted.open(QIODevice::ReadOnly));
  EXPECT_EQ(extracted.readAll(), QByteArray("report.txt"));
}

TEST_F(Form1Attachments, ExtractRefusesNamesThatWouldLeaveTheFolderAndAMissingFolder) {
  for (const QString& name :
       {QStringLiteral("../evil.txt"), QStringLiteral("..\\evil.txt"), QStringLiteral("..")}) {
    boxes_.clear();
    makeCurrent(memo({name}));
    form_->cmdExtractAtt_Click();
    ASSERT_EQ(boxes_.shown().size(), 1u) << name.toStdString();
    EXPECT_TRUE(boxes_.shown()[0].prompt.endsWith(
        QStringLiteral("in procedure cmdExtractAtt_Click of Formular Form1")))
        << boxes_.shown()[0].prompt.toStdString();
    EXPECT_TRUE(folderFiles().isEmpty()) << name.toStdString();
    EXPECT_FALSE(QFile::exists(home() + QStringLiteral("/evil.txt"))) << name.toStdString();
  }

  boxes_.clear();
  makeCurrent(memo({QStringLiteral("one.txt")}));
  ASSERT_TRUE(QDir(folder_).removeRecursively());
  form_->cmdExtractAtt_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_TRUE(boxes_.shown()[0].prompt.startsWith(QStringLiteral("Error 76 ")));
}

TEST_F(Form1Attachments, ExtractWithoutADocumentWritesNothing) {
  form_->cmdExtractAtt_Click();
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_TRUE(folderFiles().isEmpty());
}

class Form1LoadAttachment : public Form1Attachments {
 protected:
  void SetUp() override {
    Form1Attachments::SetUp();
    QFile file(folder_ + QStringLiteral("/new.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("fresh");
    file.close();
    control<main_window::FileListBox>("File1")->refresh();
    control<main_window::FileListBox>("File1")->setCurrentRow(0);
    note_ = memo({});
    makeCurrent(note_);
    // The client shows the memo, so that the reload after a load finds it.
    builder().setClientState(true, note_.database, note_.noteId);
  }
  void setField(const QString& name, const QString& typeText) {
    control<QLineEdit>("txtFieldName")->setText(name);
    control<QComboBox>("cmbFieldType")->setEditText(typeText);
  }
  // The attachments of the stored note, as a fresh session reads it.
  std::shared_ptr<na::NotesEmbeddedObject> stored(const QString& name) {
    auto session = Globals::CreateObject<na::NotesSession>(QStringLiteral("Lotus.NotesSession"));
    session->Initialize();
    auto doc = session->GetDatabase({}, QStringLiteral("mail.nsf"))
                   ->GetDocumentByID(QString::number(note_.noteId, 16));
    return doc->GetAttachment(name);
  }

  notes::sample::NoteRef note_;
};

TEST_F(Form1LoadAttachment, YesEmbedsTheSelectedFileInTheRichTextItemAndSaves) {
  setField(QStringLiteral("Body"), QStringLiteral("RICHTEXT (1) means rich text"));
  boxes_.answerNext(runtime::vbYes);
  QTest::mouseClick(control<QPushButton>("cmdLoadAtt"), Qt::LeftButton);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].prompt, QStringLiteral("Load attachment: new.txt into field Body"));
  EXPECT_EQ(boxes_.shown()[0].title, QStringLiteral("Load attachment"));
  EXPECT_EQ(boxes_.shown()[0].buttonSet(), runtime::vbYesNo);
  auto attachment = stored(QStringLiteral("new.txt"));
  ASSERT_TRUE(attachment);
  EXPECT_EQ(attachment->FileSize(), 5);
  // The window shows the client's document again, with the attachment's item.
  EXPECT_FALSE(
      control<QListWidget>("fldList")->findItems(QStringLiteral("$FILE"), Qt::MatchStartsWith).isEmpty());
}

TEST_F(Form1LoadAttachment, AnythingButYesOrARichTextItemChangesNothing) {
  const struct {
    const char* field;
    const char* typeText;
    int answer;
    std::vector<QString> extraMessages;
  } cases[] = {
      {"Body", "RICHTEXT (1) means rich text", runtime::vbNo, {}},
      {"Body",
       "TEXT (1280) means text or text list",
       runtime::vbYes,
       {QStringLiteral("Field is not a rich text!! can't load.")}},
      {"Subject", "RICHTEXT (1) means rich text", runtime::vbYes, {}},  // the item is no rich text
  };
  for (const auto& c : cases) {
    boxes_.clear();
    setField(QLatin1String(c.field), QLatin1String(c.typeText));
    boxes_.answerNext(c.answer);
    form_->cmdLoadAtt_Click();
    ASSERT_EQ(boxes_.shown().size(), 1 + c.extraMessages.size()) << c.field << c.typeText;
    if (!c.extraMessages.empty()) {
      EXPECT_EQ(boxes_.shown()[1].prompt, c.extraMessages[0]);
      EXPECT_EQ(boxes_.shown()[1].icon(), runtime::vbCritical);
    }
    EXPECT_FALSE(stored(QStringLiteral("new.txt")));
  }
}

TEST_F(Form1LoadAttachment, NoQuestionWithoutASelectedFileOrADocument) {
  setField(QStringLiteral("Body"), QStringLiteral("RICHTEXT (1) means rich text"));
  control<main_window::FileListBox>("File1")->clearSelection();
  form_->cmdLoadAtt_Click();
  control<main_window::FileListBox>("File1")->setCurrentRow(0);
  Globals::state().gDoc.reset();
  form_->cmdLoadAtt_Click();
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(Form1LoadAttachment, AFileThatCannotBeReadIsReportedAndTheNoteStaysAsItWas) {
  setField(QStringLiteral("Body"), QStringLiteral("RICHTEXT (1) means rich text"));
  ASSERT_TRUE(QFile::remove(folder_ + QStringLiteral("/new.txt")));  // gone after it was listed
  boxes_.answerNext(runtime::vbYes);
  form_->cmdLoadAtt_Click();
  ASSERT_EQ(boxes_.shown().size(), 2u);
  EXPECT_TRUE(
      boxes_.shown()[1].prompt.endsWith(QStringLiteral("in procedure cmdLoadAtt_Click of Formular Form1")));
  EXPECT_FALSE(stored(QStringLiteral("new.txt")));
}

}  // namespace

TEST_F(Form1LoadAttachment, ASecondFileOfTheSameNameGetsANameOfItsOwnAndBothStayReachable) {
  for (int round = 0; round < 2; ++round) {
    // The reload after each load shows the client's document; the item name box is set anew.
    setField(QStringLiteral("Body"), QStringLiteral("RICHTEXT (1) means rich text"));
    control<main_window::FileListBox>("File1")->setCurrentRow(0);
    boxes_.answerNext(runtime::vbYes);
    QTest::mouseClick(control<QPushButton>("cmdLoadAtt"), Qt::LeftButton);
  }
  const auto first = stored(QStringLiteral("new.txt"));
  const auto second = stored(QStringLiteral("new (2).txt"));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->FileSize(), 5);
  EXPECT_EQ(second->FileSize(), 5);
  // Both show in the field list, each under the name it can be reached by.
  QStringList files;
  for (auto* row : control<QListWidget>("fldList")->findItems(QStringLiteral("$FILE"), Qt::MatchStartsWith))
    files << row->text().section(QStringLiteral(": "), 1).trimmed();
  files.sort();
  EXPECT_EQ(files, (QStringList{QStringLiteral("new (2).txt"), QStringLiteral("new.txt")}));
}
