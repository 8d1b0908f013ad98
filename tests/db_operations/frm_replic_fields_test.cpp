// The field-replacement picker: a view's count, the scan of its documents into fldList with its limit,
// and the list's buttons.
#include <QCheckBox>

#include "replic_fixture.h"
#include "runtime/list_line.h"

namespace {

class ReplicFieldsTest : public ReplicTest {
 protected:
  // Creates source.nsf with one document per subject, opens the window on its view, searches for
  // "Re", and sets whether a view click scans documents.
  void openOn(const QStringList& subjectsIn, bool scan) {
    addDatabase("", "source.nsf", subjectsIn);
    open();
    chooseSourceAndView("Local", "source.nsf");
    box("txtFind")->setText("Re");
    control<QCheckBox>("chkFields")->setCheckState(scan ? Qt::Checked : Qt::Unchecked);
  }
};

// With the box unchecked, a click fills only the document count. fldList stays empty and the limit
// keeps its default of 250.
TEST_F(ReplicFieldsTest, WithoutTheCheckBoxAClickOnlyShowsTheCount) {
  openOn({"Re: a", "Re: b"}, false);
  window().lstViewNames_Click();
  EXPECT_EQ(box("txtDocsSelected")->text(), "2");
  EXPECT_EQ(list("fldList")->count(), 0);
  EXPECT_EQ(box("txtNumDocs")->text(), "250");
}

TEST_F(ReplicFieldsTest, TheScanAddsOneLinePerItemNameHoldingTheSearchText) {
  openOn({"Re: offer", "Re: other", "Memo"}, true);
  window().lstViewNames_Click();
  // "Form: Memo" holds no "Re"; the second Subject adds nothing, one is listed already.
  EXPECT_EQ(linesOf(list("fldList")), QStringList({"Subject: Re: offer"}));
  // The limit 250 exceeds the 3 documents in the view, so the box is lowered to 3.
  EXPECT_EQ(box("txtNumDocs")->text(), "3");
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
}

// Each document adds its own line, so the line count equals the documents examined: the first one
// plus the limit. "0" and "-4" examine only the first. "2.6" rounds to 3 and examines 4. "250" is
// capped at 5 and examines all of them.
TEST_F(ReplicFieldsTest, TheLimitCountsTheDocumentsAfterTheFirst) {
  // Document i holds an item "Seen<i>" of its own, so the lines show which documents were examined.
  const auto db = addDatabase("", "source.nsf");
  for (int i = 1; i <= 5; ++i)
    builder().addDocument(db, {ns::items::text("Subject", QStringLiteral("S%1").arg(i)),
                               ns::items::text(QStringLiteral("Seen%1").arg(i), "x")});
  open();
  chooseSourceAndView("Local", "source.nsf");
  control<QCheckBox>("chkFields")->setCheckState(Qt::Checked);
  box("txtFind")->setText("x");
  struct Case {
    const char* limit;
    int examined;
    const char* after;
  };
  const Case cases[] = {{"2", 3, "2"}, {"0", 1, "0"}, {"-4", 1, "-4"}, {"250", 5, "5"}, {"2.6", 4, "3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    // The list is emptied before each case so that line counts do not add up across cases.
    window().cmdClearFldList_Click();
    box("txtNumDocs")->setText(c.limit);
    window().lstViewNames_Click();
    EXPECT_EQ(box("txtNumDocs")->text(), c.after);
    EXPECT_EQ(list("fldList")->count(), c.examined);
  }
}

// Clearing the box and typing "abc" each warn, while "1" does not, which gives two boxes.
TEST_F(ReplicFieldsTest, AnEmptyOrNonNumericLimitWarnsOnce) {
  openOn({}, false);
  box("txtNumDocs")->clear();
  box("txtNumDocs")->setText("1");
  box("txtNumDocs")->setText("abc");
  ASSERT_EQ(boxes_.shown().size(), 2u);
  EXPECT_EQ(boxes_.shown()[0].prompt, "Eingabe nicht numerisch!!");
  EXPECT_EQ(boxes_.shown()[0].title, "INFO");
}

TEST_F(ReplicFieldsTest, SelectAllChecksEveryLineAndClearEmptiesTheList) {
  openOn({}, false);
  // With an empty list, select-all has nothing to do and must not fail.
  window().Command2_Click();  // nothing to check
  for (const char* line : {"Subject: a", "Body: b"}) runtime::addListLine(list("fldList"), line);
  window().Command2_Click();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(list("fldList")->item(i)->checkState(), Qt::Checked);
  window().cmdClearFldList_Click();
  EXPECT_EQ(list("fldList")->count(), 0);
}

// A view the database lacks gives one message box, restores the pointer and leaves fldList empty.
TEST_F(ReplicFieldsTest, AViewTheDatabaseDoesNotHaveIsReported) {
  openOn({"Re: a"}, true);
  choose("lstViewNames", "Gone");
  window().lstViewNames_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(runtime::mousePointer(), runtime::vbDefault);
  EXPECT_EQ(list("fldList")->count(), 0);
}

}  // namespace
