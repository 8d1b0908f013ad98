#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "automation_test_support.h"
#include "notes_platform/automation/embedded_object_impl.h"
#include "notes_platform/automation/rich_text_format.h"

using namespace automation_test;

class RichTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto store = home.createDatabase("mail/jdoe.nsf");
    id = addDocument(*store, {{"Subject", "Report"}});
    db = backEndSession()->GetDatabase("", "mail/jdoe.nsf");
    doc = db->GetDocumentByID(hexId(id));
    body = doc->CreateRichTextItem("Body");
  }

  std::shared_ptr<NotesRichTextItem> reread() {
    EXPECT_TRUE(doc->Save(true, false));
    doc = db->GetDocumentByID(hexId(id));
    return std::dynamic_pointer_cast<NotesRichTextItem>(doc->GetFirstItem("Body"));
  }

  Installation home;
  NOTEID id = 0;
  std::shared_ptr<NotesDatabase> db;
  std::shared_ptr<NotesDocument> doc;
  std::shared_ptr<NotesRichTextItem> body;
};

TEST_F(RichTextTest, TextIsKeptInParagraphsAndComesBackFormatted) {
  EXPECT_EQ(body->Type(), 1);
  EXPECT_EQ(body->GetFormattedText(false, 0), "");
  body->AppendText("Dear team,\r\nthe figures\tare in.");
  body->AppendText(" Regards\nJane");
  auto again = reread();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetFormattedText(false, 0), "Dear team,\r\nthe figures\tare in. Regards\r\nJane");
  EXPECT_EQ(again->GetFormattedText(true, 0), "Dear team,\r\nthe figuresare in. Regards\r\nJane");
  EXPECT_EQ(again->GetFormattedText(false, 12), "Dear team,\r\nthe\r\nfigures\tare\r\nin. Regards\r\nJane");
  EXPECT_EQ(again->Text(), again->GetFormattedText(false, 0));
  EXPECT_EQ(doc->GetItemValue("Body"), QVariantList{again->GetFormattedText(false, 0)});
}

TEST_F(RichTextTest, FindAndReplaceCountsAndStaysWithinParagraphs) {
  body->AppendText("Old plan, old budget\nOLD\nold");
  auto navigator = body->CreateNavigator();
  EXPECT_TRUE(navigator->FindFirstElement(constants::RTELEM_TYPE_TEXTPARAGRAPH));
  EXPECT_FALSE(navigator->FindFirstElement(constants::RTELEM_TYPE_TABLE));
  EXPECT_EQ(NOTES_ERROR(navigator->FindFirstElement(99)), error::InvalidArgument);

  EXPECT_EQ(body->CreateRange()->FindAndReplace("old", "new", 17), 4);
  body->Compact();
  EXPECT_EQ(reread()->GetFormattedText(false, 0), "new plan, new budget\r\nnew\r\nnew");

  auto item = std::dynamic_pointer_cast<NotesRichTextItem>(doc->GetFirstItem("Body"));
  EXPECT_EQ(item->CreateRange()->FindAndReplace("NEW", "x", constants::RT_REPL_ALL), 0);  // case counts
  EXPECT_EQ(item->CreateRange()->FindAndReplace("new", "", 0), 1);                        // the first only
  EXPECT_EQ(item->CreateRange()->FindAndReplace("plan,\r\nnew", "x", 17), 0);             // not across
  EXPECT_EQ(item->GetFormattedText(false, 0), " plan, new budget\r\nnew\r\nnew");
}

TEST_F(RichTextTest, StylesSurviveAReplacementInsideThem) {
  notes::automation::RichText rich;
  rich.appendElement(notes::automation::TextRun{"bold ", {1, 12}});
  rich.appendElement(notes::automation::TextRun{"plain", {0, 10}});
  EXPECT_EQ(rich.findAndReplace("d p", "D-P", false, true), 1);
  const auto decoded = notes::automation::RichText::decode(rich.encode());
  ASSERT_TRUE(decoded);
  const auto& runs = decoded->paragraphs().front();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(std::get<notes::automation::TextRun>(runs[0]).text, "bolD-P");
  EXPECT_EQ(std::get<notes::automation::TextRun>(runs[0]).style.bits, 1);
  EXPECT_EQ(std::get<notes::automation::TextRun>(runs[1]).text, "lain");
}

TEST_F(RichTextTest, AttachmentsAreEmbeddedListedAndExtractedIntoTheTargetFolderOnly) {
  home.write("in/a.txt", "first file");
  home.write("in/b.bin", QByteArray(700, 'x'));
  body->AppendText("Two files:");
  auto a = body->EmbedObject(constants::EMBED_ATTACHMENT, "", home.path("in/a.txt"));
  EXPECT_EQ(a->Type(), constants::EMBED_ATTACHMENT);
  EXPECT_EQ(a->Name(), "a.txt");
  body->EmbedObject(constants::EMBED_ATTACHMENT, "", home.path("in") + "\\b.bin");
  EXPECT_EQ(NOTES_ERROR(body->EmbedObject(constants::EMBED_ATTACHMENT, "", home.path("in/none.txt"))),
            error::FileNotReadable);
  EXPECT_EQ(NOTES_ERROR(body->EmbedObject(constants::EMBED_OBJECT, "Word.Document", home.path("in/a.txt"))),
            error::NotSupported);
  EXPECT_TRUE(doc->HasEmbedded());
  auto again = reread();

  const auto objects = again->EmbeddedObjects();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[1]->Name(), "b.bin");
  EXPECT_EQ(objects[1]->FileSize(), 700);
  EXPECT_EQ(doc->GetFirstItem("$FILE")->Type(), 1084);
  EXPECT_EQ(doc->GetItemValue("$FILE"), QVariantList{"a.txt"});
  EXPECT_EQ(doc->GetAttachment("none.txt"), nullptr);

  QDir().mkpath(home.path("out"));
  for (const auto& object : objects) object->ExtractFile(home.path("out") + "\\" + object->Name());
  EXPECT_EQ(QDir(home.path("out")).entryList(QDir::Files), QStringList({"a.txt", "b.bin"}));
  EXPECT_EQ(NOTES_ERROR(objects[0]->ExtractFile(home.path("no/such/folder/a.txt"))), error::FileNotWritable);
}

// A disk that fills up while an attachment is written (a file size limit the kernel enforces, in a child
// process): the extraction fails, and a file of that name keeps its old content rather than becoming a
// short or empty one. The attachment is smaller than any write buffer, so the failure shows only when
// the buffer is flushed.
TEST_F(RichTextTest, AnExtractionThatTheDiskCannotHoldFailsAndLeavesTheOldFile) {
  home.write("in/small.txt", QByteArray(5000, 's'));
  body->EmbedObject(constants::EMBED_ATTACHMENT, "", home.path("in/small.txt"));
  const auto attachment = reread()->EmbeddedObjects().at(0);
  QDir().mkpath(home.path("out"));
  home.write("out/small.txt", "the old file");

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{1000, 1000};
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(3);
    int status = 100;
    try {
      attachment->ExtractFile(home.path("out/small.txt"));
    } catch (const NotesError& e) {
      status = e.number() == error::FileNotWritable ? 0 : 1;
    } catch (...) {
      status = 2;
    }
    _exit(status);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "100: reported as written; 1: another error; 2: another failure";
  QFile old(home.path("out/small.txt"));
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "the old file");
  EXPECT_EQ(QDir(home.path("out")).entryList(QDir::Files | QDir::Hidden), QStringList{"small.txt"});
}

TEST(ExtractionTarget, AStoredNameNeverLeadsOutOfTheFolder) {
  struct Case {
    const char* path;
    const char* stored;
    const char* target;
  };
  const Case cases[] = {
      {"/out/report.doc", "report.doc", "/out/report.doc"},
      {"/out\\report.doc", "report.doc", "/out/report.doc"},
      {"/out/../../etc/passwd", "../../etc/passwd", "/out/passwd"},
      {"/out\\C:\\temp\\report.doc", "C:\\temp\\report.doc", "/out/report.doc"},
      {"/out//etc/cron", "/etc/cron", "/out/cron"},
      {"/out/..", "..", ""},
      {"/out/chosen.doc", "report.doc", "/out/chosen.doc"},  // the caller's own name stays
  };
  for (const Case& c : cases)
    EXPECT_EQ(notes::automation::extractionTarget(c.path, c.stored), c.target) << c.path;
}

TEST_F(RichTextTest, OtherEmbeddedObjectsAreListedButNeverExtracted) {
  notes::automation::RichText rich;
  rich.appendText("A chart:");
  rich.appendElement(notes::automation::EmbeddedObjectRef{"Chart 1", "Chart.Application"});
  auto store = notes::store::Database::open(home.store(), u"", u"mail/jdoe.nsf");
  notes::store::Note note;
  note.appendItem({"Body", 0, rich.encode()});
  const NOTEID chartId = saveNote(*store, note);

  auto chartDoc = db->GetDocumentByID(hexId(chartId));
  EXPECT_TRUE(chartDoc->HasEmbedded());
  auto objects =
      std::dynamic_pointer_cast<NotesRichTextItem>(chartDoc->GetFirstItem("Body"))->EmbeddedObjects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]->Type(), constants::EMBED_OBJECT);
  EXPECT_EQ(objects[0]->Name(), "Chart 1");
  EXPECT_EQ(NOTES_ERROR(objects[0]->ExtractFile(home.path("chart"))), error::NotAnAttachment);
  EXPECT_FALSE(doc->HasEmbedded());
}
