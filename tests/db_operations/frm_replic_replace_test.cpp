// In-place replace and the deletion of a view's documents.
#include <QCheckBox>

#include "replic_fixture.h"
#include "runtime/list_line.h"

namespace {

using notes::store::AccessLevel;

class ReplicReplaceTest : public ReplicTest {
 protected:
  ns::DatabaseRef source_;
  void SetUp() override {
    ReplicTest::SetUp();
    using namespace ns::items;
    // Two documents have a Subject and one has none; all three have Note "Old", which is never
    // marked for replacement.
    source_ = addDatabase("", "source.nsf");
    builder().addDocument(source_, {text("Subject", "Old offer"), text("Note", "Old")});
    builder().addDocument(source_, {text("Subject", "other"), text("Note", "Old")});
    builder().addDocument(source_, {text("Note", "Old")});
  }
  // Values come in the All view's order; a document without the item gives "", as the first entry
  // of {"", "Old offer", "other"} shows.
  QStringList values(const char* item) {
    QStringList result;
    auto view = database(source_)->GetView("All");
    for (auto doc = view->GetFirstDocument(); doc; doc = view->GetNextDocument(doc))
      result << doc->GetItemValue(item).value(0).toString();
    return result;
  }
};

TEST_F(ReplicReplaceTest, ReplaceRewritesTheMarkedFieldWhereADocumentHasIt) {
  open();
  chooseSourceAndView("Local", "source.nsf");
  box("txtFind")->setText("Old");
  box("txtReplace")->setText("New");
  // The marked line names the field before the colon; the value after it does not limit which
  // documents change.
  runtime::addListLine(list("fldList"), "Subject: Old offer")->setCheckState(Qt::Checked);

  // Without the check box the walk only counts.
  window().cmdReplace_Click();
  EXPECT_EQ(box("txtProc")->text(), "3");
  EXPECT_EQ(box("txtDocsSelected")->text(), "3");
  EXPECT_EQ(values("Subject"), QStringList({"", "Old offer", "other"}));

  control<QCheckBox>("chkFields")->setCheckState(Qt::Checked);
  window().cmdReplace_Click();
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
  EXPECT_EQ(values("Subject"), QStringList({"", "New offer", "other"}));
  // No stamp, and the unmarked field is left alone.
  EXPECT_EQ(values("Note"), QStringList({"Old", "Old", "Old"}));
  // Replace writes no zrCopiedFromAt stamp, unlike a copy.
  EXPECT_EQ(values("zrCopiedFromAt"), QStringList({"", "", ""}));
  EXPECT_FALSE(Globals::state().gReplicStop);
}

TEST_F(ReplicReplaceTest, RichTextIsReplacedInsideItsParagraphsAndAttachmentsStay) {
  using namespace ns::items;
  const auto rich = addDatabase("", "rich.nsf");
  // The attachment's name contains the search text, so a kept "Old.txt" shows the replace does not
  // rename attachments.
  builder().addDocument(rich, {text("Subject", "r"), richText("Body", plainText("Old words\r\nmore Old"))},
                        {{"Old.txt", "kept"}});
  open();
  chooseSourceAndView("Local", "rich.nsf");
  control<QCheckBox>("chkFields")->setCheckState(Qt::Checked);
  box("txtFind")->setText("Old");
  box("txtReplace")->setText("New");
  // Both the Body and the $FILE line are marked; the attachment is expected to stay as it was.
  for (const char* line : {"Body: x", "$FILE: Old.txt"})
    runtime::addListLine(list("fldList"), line)->setCheckState(Qt::Checked);
  window().cmdReplace_Click();
  ASSERT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
  auto doc = database(rich)->GetView("All")->GetFirstDocument();
  const auto body = doc->GetFirstItem("Body");
  EXPECT_EQ(body->Type(), 1);
  // Line breaks are removed before comparing, so "Old words\r\nmore Old" must read "New wordsmore
  // New": each paragraph replaced, nothing joined or lost.
  EXPECT_EQ(body->Text().remove('\r').remove('\n'), "New wordsmore New");
  ASSERT_TRUE(doc->GetAttachment("Old.txt"));
  // The item types checked before the walk are unchanged after it: Body is still 1, $FILE still
  // 1084.
  EXPECT_EQ(doc->GetFirstItem("$FILE")->Type(), 1084);
}

TEST_F(ReplicReplaceTest, ChecksAndFailuresOfTheReplace) {
  open();
  // With no view listed the click returns without a box.
  window().cmdReplace_Click();  // no view listed
  EXPECT_TRUE(boxes_.shown().empty());

  chooseSourceAndView("Local", "source.nsf");
  // A listed but deselected view is refused with "Choose source view!!" under the title "Move
  // Docs".
  list("lstViewNames")->currentItem()->setSelected(false);
  window().cmdReplace_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].prompt, "Choose source view!!");
  EXPECT_EQ(boxes_.shown()[0].title, "Move Docs");

  boxes_.clear();
  // A view the database lacks fails inside the walk: the prompt names the procedure, and the
  // pointer is reset to the default.
  choose("lstViewNames", "Gone");
  window().cmdReplace_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_TRUE(boxes_.shown()[0].prompt.endsWith(" in procedure cmdReplace_Click of Formular frmReplic"))
      << boxes_.shown()[0].prompt.toStdString();
  EXPECT_EQ(runtime::mousePointer(), runtime::vbDefault);
}

TEST_F(ReplicReplaceTest, DeleteAsksFirstAndRemovesTheWholeView) {
  open();
  // Without a chosen view the delete asks for one and goes no further.
  window().cmdDelDocs_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].prompt, "Choose View !!");
  EXPECT_EQ(boxes_.shown()[0].title, "Delete documents from view");

  chooseSourceAndView("Local", "source.nsf");
  box("txtDocsSelected")->setText("before");
  boxes_.clear();
  // Cancel on the confirmation deletes nothing and leaves both counters as they were.
  boxes_.answerNext(runtime::vbCancel);
  window().cmdDelDocs_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].prompt, "Are you sure to delete the documents from: source.nsf ?");
  EXPECT_EQ(boxes_.shown()[0].title, "Remove documents");
  EXPECT_EQ(documentCount(source_), 3);
  EXPECT_EQ(box("txtDocsSelected")->text(), "before");
  EXPECT_EQ(box("txtProc")->text(), "");

  // OK removes all 3 documents, sets the count to 0 and clears gDb.
  boxes_.answerNext(runtime::vbOK);
  window().cmdDelDocs_Click();
  EXPECT_EQ(documentCount(source_), 0);
  EXPECT_EQ(box("txtDocsSelected")->text(), "0");
  EXPECT_FALSE(Globals::state().gDb);
}

TEST_F(ReplicReplaceTest, DeleteFromAViewTheDatabaseLacksOrWithoutTheRightDeletesNothing) {
  // guarded.nsf gets the ACL built by aclFor(AccessLevel::Editor, false); its two documents must
  // survive the delete.
  const auto guarded = addDatabase("", "guarded.nsf", {"a", "b"}, "Test", aclFor(AccessLevel::Editor, false));
  open();
  chooseSourceAndView("Local", "source.nsf");
  choose("lstViewNames", "Gone");
  window().cmdDelDocs_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_TRUE(boxes_.shown()[0].prompt.endsWith(" in procedure cmdDelDocs_Click of Formular frmReplic"));
  EXPECT_EQ(documentCount(source_), 3);

  boxes_.clear();
  chooseSourceAndView("Local", "guarded.nsf");
  boxes_.answerNext(runtime::vbOK);
  window().cmdDelDocs_Click();
  // Two boxes: the confirmation, answered OK, and then the error naming cmdDelDocs_Click; the
  // pointer goes back to the default.
  ASSERT_EQ(boxes_.shown().size(), 2u);
  EXPECT_TRUE(boxes_.shown()[1].prompt.contains("cmdDelDocs_Click"));
  EXPECT_EQ(documentCount(guarded), 2);
  EXPECT_EQ(runtime::mousePointer(), runtime::vbDefault);
}

}  // namespace
