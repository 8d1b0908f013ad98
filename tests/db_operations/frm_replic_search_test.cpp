// The three searches over the selected source databases and the clear button.
#include <QKeyEvent>
#include <QPushButton>

#include "replic_fixture.h"
#include "runtime/list_line.h"

namespace {

using notes::store::AccessLevel;

class ReplicSearchTest : public ReplicTest {
 protected:
  void selectAll(const QStringList& paths) {
    list("lstDBNames")->clear();
    for (const QString& path : paths) choose("lstDBNames", path, true);
  }
};

TEST_F(ReplicSearchTest, CountSearchListsTheDatabasesWhoseViewHasDocuments) {
  QStringList twelve;
  for (int i = 0; i < 12; ++i) twelve << QStringLiteral("s%1").arg(i);
  addDatabase("", "a.nsf", twelve);
  addDatabase("", "b.nsf");
  builder().createDatabase("", "c.nsf", "No view");
  addDatabase("", "unselected.nsf", {"x"});
  open();
  combo("lstServer")->setEditText("Local");
  selectAll({"a.nsf", "b.nsf", "c.nsf"});
  choose("lstDBNames", "unselected.nsf", true);
  list("lstDBNames")->currentItem()->setSelected(false);
  box("txtTemplale")->setText("All");
  window().cmdSearchInViews_Click();
  EXPECT_EQ(linesOf(list("lstDBNamesDest")), QStringList({"a.nsf 12"}));
  EXPECT_EQ(box("txtProc")->text(), "3");
  EXPECT_EQ(box("txtDocsSelected")->text(), "");
  EXPECT_FALSE(Globals::state().gSearching);
  EXPECT_EQ(runtime::mousePointer(), runtime::vbDefault);
}

TEST_F(ReplicSearchTest, CountSearchWithoutAViewNameAsksForOneAndLeavesTheListsUsable) {
  addDatabase("", "a.nsf", {"x"});
  open();
  combo("lstServer")->setEditText("Local");
  selectAll({"a.nsf"});
  window().cmdSearchInViews_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].prompt, "Specify the view name in the field above!");
  EXPECT_EQ(boxes_.shown()[0].title, "Search for number of docs in the view.");
  EXPECT_FALSE(Globals::state().gSearching);
  window().lstDBNames_DblClick();
  EXPECT_EQ(linesOf(list("lstViewNames")), QStringList({"All"}));
}

TEST_F(ReplicSearchTest, FullTextSearchFindsTheDatabasesThatHoldTheText) {
  const auto indexed = addDatabase("", "indexed.nsf", {"quarterly figures"});
  builder().createFullTextIndex(indexed);
  const auto other = addDatabase("", "other.nsf", {"nothing here"});
  builder().createFullTextIndex(other);
  addDatabase("", "unindexed.nsf", {"quarterly report"});
  open();
  combo("lstServer")->setEditText("Local");
  selectAll({"indexed.nsf", "other.nsf", "unindexed.nsf"});
  box("txtTemplale")->setText("quarterly");
  window().cmdSearch_Click();
  // Only databases that say they have an index are searched.
  EXPECT_EQ(linesOf(list("lstDBNamesDest")), QStringList({"indexed.nsf"}));
  EXPECT_EQ(box("txtProc")->text(), "3");
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
}

TEST_F(ReplicSearchTest, KeySearchKeepsOnlyTheDatabasesWhoseViewShowsTheKey) {
  for (const char* path : {"a.nsf", "b.nsf", "c.nsf", "d.nsf", "e.nsf"})
    addDatabase(
        "", path,
        {QString::fromLatin1(path) == "b.nsf" || QString::fromLatin1(path) == "d.nsf" ? "Key" : "Other"});
  addDatabase("", "unselected.nsf", {"Key"});
  open();
  combo("lstServer")->setEditText("Local");
  selectAll({"a.nsf", "b.nsf", "c.nsf", "d.nsf", "e.nsf"});
  runtime::addListLine(list("lstDBNames"), "unselected.nsf");
  choose("lstViewNames", "All");
  box("txtTemplale")->setText("Key");
  window().cmdSearchAZ_Click();
  QStringList selected;
  for (const QListWidgetItem* item : list("lstDBNames")->selectedItems()) selected << item->text();
  selected.sort();
  EXPECT_EQ(selected, QStringList({"b.nsf", "d.nsf"}));
  EXPECT_EQ(box("txtDocsSelected")->text(), "6");
}

TEST_F(ReplicSearchTest, ADatabaseThatCannotBeOpenedEndsTheSearchThere) {
  addDatabase("", "1.nsf", {"s"});
  addDatabase("", "2.nsf", {"s"}, "Test", aclFor(AccessLevel::NoAccess));
  addDatabase("", "3.nsf", {"s"});
  addDatabase("", "4.nsf", {"s"});
  open();
  combo("lstServer")->setEditText("Local");
  selectAll({"1.nsf", "2.nsf", "3.nsf", "4.nsf"});
  box("txtTemplale")->setText("All");
  window().cmdSearchInViews_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].prompt, "Can't open the Database!!");
  EXPECT_EQ(boxes_.shown()[0].title, "Open Notes DB");
  EXPECT_EQ(linesOf(list("lstDBNamesDest")), QStringList({"1.nsf 1"}));
  EXPECT_EQ(box("txtProc")->text(), "1");
  EXPECT_FALSE(Globals::state().gSearching);
  EXPECT_EQ(runtime::mousePointer(), runtime::vbDefault);

  // The same on a server that does not answer.
  boxes_.clear();
  combo("lstServer")->setEditText(QString::fromUtf16(kDown));
  window().cmdSearch_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].prompt, "Can't open the Database!!");
}

TEST_F(ReplicSearchTest, StopEndsASearchBetweenTwoDatabases) {
  for (const char* path : {"a.nsf", "b.nsf", "c.nsf"}) addDatabase("", path, {"x"});
  open();
  combo("lstServer")->setEditText("Local");
  selectAll({"a.nsf", "b.nsf", "c.nsf"});
  box("txtTemplale")->setText("All");
  QPushButton* stop = control<QPushButton>("cmdStop");
  QObject::connect(box("txtProc"), &QLineEdit::textChanged, [stop](const QString& text) {
    if (text == "1")
      QCoreApplication::postEvent(stop, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
  });
  window().cmdSearchInViews_Click();
  EXPECT_EQ(linesOf(list("lstDBNamesDest")), QStringList({"a.nsf 1"}));
  EXPECT_EQ(box("txtProc")->text(), "1");
  EXPECT_FALSE(Globals::state().gSearching);
}

TEST_F(ReplicSearchTest, ClearEmptiesTheQueryBox) {
  open();
  box("txtTemplale")->setText("query");
  window().cmdClearMe_Click();
  EXPECT_EQ(box("txtTemplale")->text(), "");
}

}  // namespace
