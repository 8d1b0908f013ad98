// What a walk of the window meets while it runs: another session deleting a document at its first
// yield, a categorised view that lists a document under two categories, and a second click on a run's
// button, delivered at the first yield as a user's double click arrives.
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "replic_fixture.h"
#include "runtime/list_line.h"

namespace {

class ReplicWalkTest : public ReplicTest {
 protected:
  // "doc 000" to "doc <n-1>", in the view's order.
  static QStringList numbered(int n) {
    QStringList subjects;
    for (int i = 0; i < n; ++i) subjects << QStringLiteral("doc %1").arg(i, 3, 10, QLatin1Char('0'));
    return subjects;
  }
  // Runs the action once the walk that starts next first yields to the event loop.
  static void atFirstYield(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }
  void markReplacement(const QString& field, const QString& find, const QString& replace) {
    control<QCheckBox>("chkFields")->setCheckState(Qt::Checked);
    runtime::addListLine(list("fldList"), field + ": x")->setCheckState(Qt::Checked);
    box("txtFind")->setText(find);
    box("txtReplace")->setText(replace);
  }
  // The document of that subject in a second session's view of the database; deleted there.
  void deleteInSecondSession(const ns::DatabaseRef& ref, const QString& subject) {
    auto view = database(ref)->GetView("All");
    for (auto doc = view->GetFirstDocument(); doc; doc = view->GetNextDocument(doc)) {
      if (doc->GetItemValue("Subject").value(0).toString() != subject) continue;
      ASSERT_TRUE(doc->Remove(true));
      return;
    }
    ADD_FAILURE() << "no document " << subject.toStdString();
  }
};

// The document is deleted far behind the first batch of documents the walk opened, so that the walk
// meets it only as a note that is gone.
TEST_F(ReplicWalkTest, ADocumentThatAnotherSessionDeletesDuringTheWalkIsSkipped) {
  const QStringList all = numbered(300);
  QStringList kept = all;
  kept.removeAll("doc 250");
  enum class Run { Copy, Move, Replace };
  for (Run run : {Run::Copy, Run::Move, Run::Replace}) {
    SCOPED_TRACE(static_cast<int>(run));
    boxes_.clear();
    const QString name = QStringLiteral("source%1.nsf").arg(static_cast<int>(run));
    const auto source = addDatabase("", name, all);
    const auto target = addDatabase("", QStringLiteral("target%1.nsf").arg(static_cast<int>(run)));
    open();
    chooseSourceAndView("Local", name);
    chooseTarget("Local", target.path);
    markReplacement("Subject", "doc", "item");
    atFirstYield([&] { deleteInSecondSession(source, "doc 250"); });
    switch (run) {
      case Run::Copy:
        window().cmdCopy_Click();
        break;
      case Run::Move:
        window().cmdMoveDocs_Click();
        break;
      case Run::Replace:
        window().cmdReplace_Click();
        break;
    }
    EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
    QStringList replaced = kept;
    replaced.replaceInStrings("doc", "item");
    switch (run) {
      case Run::Copy:
        EXPECT_EQ(subjects(target), replaced);
        EXPECT_EQ(subjects(source), kept);
        break;
      case Run::Move:
        EXPECT_EQ(subjects(target), replaced);
        EXPECT_EQ(subjects(source), QStringList());
        break;
      case Run::Replace:
        EXPECT_EQ(subjects(source), replaced);
        break;
    }
    EXPECT_EQ(box("txtProc")->text(), "300");
  }
}

// A categorised column on a multi-value item lists each document under each of its values.
TEST_F(ReplicWalkTest, ADocumentListedUnderTwoCategoriesIsHandledOnce) {
  using namespace ns::items;
  const auto source = builder().createDatabase("", "tagged.nsf", "Tagged");
  na::ViewColumn tag{"Tag", "Tags", {}, true, false, true};
  na::ViewColumn subject{"Subject", "Subject", {}, true};
  builder().addView(source, {"ByTag", "SELECT @All", {tag, subject}});
  builder().addView(source, {"All", "SELECT @All", {subject}});
  builder().addDocument(source, {text("Subject", "both"), texts("Tags", {"red", "blue"})},
                        {{"same.txt", "both's file"}});
  builder().addDocument(source, {text("Subject", "red only"), texts("Tags", {"red"})});
  const auto copies = addDatabase("", "copies.nsf");
  const auto moved = addDatabase("", "moved.nsf");
  const QString folder = settingsFolder() + "/out";
  ASSERT_TRUE(QDir().mkpath(folder));
  open();

  chooseSourceAndView("Local", "tagged.nsf", "ByTag");
  box("txtListToPrint")->setText(folder);
  window().cmdChkAttachments_Click();
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"same.txt"});
  EXPECT_EQ(list("lstAgentNames")->count(), 0);

  chooseTarget("Local", "copies.nsf");
  window().cmdCopy_Click();
  EXPECT_EQ(subjects(copies), QStringList({"both", "red only"}));

  chooseTarget("Local", "moved.nsf");
  window().cmdMoveDocs_Click();
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
  EXPECT_EQ(subjects(moved), QStringList({"both", "red only"}));
  EXPECT_EQ(documentCount(source), 0);
  // Two categories and three document entries were walked.
  EXPECT_EQ(box("txtProc")->text(), "5");
}

// Two clicks on one button, the second arriving at the first one's first yield: the second run is
// refused, and the first goes on to its end.
TEST_F(ReplicWalkTest, ASecondClickDuringARunStartsNoSecondRun) {
  const QStringList all = numbered(120);
  struct Case {
    const char* button;
    bool move;
  };
  for (const Case& c : {Case{"cmdCopy", false}, Case{"cmdMoveDocs", true}}) {
    SCOPED_TRACE(c.button);
    const auto source = addDatabase("", QStringLiteral("%1-source.nsf").arg(c.button), all);
    const auto target = addDatabase("", QStringLiteral("%1-target.nsf").arg(c.button));
    open();
    chooseSourceAndView("Local", source.path);
    chooseTarget("Local", target.path);
    QPushButton* button = control<QPushButton>(c.button);
    // Every other run of the window is refused too while this one goes on.
    atFirstYield([&] {
      QTest::mouseClick(button, Qt::LeftButton);
      for (const char* other : {"cmdReplace", "cmdDelDocs", "cmdSearch", "cmdChkAttachments"})
        QTest::mouseClick(control<QPushButton>(other), Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
    EXPECT_EQ(subjects(target), all);
    EXPECT_EQ(subjects(source), c.move ? QStringList() : all);
    EXPECT_EQ(box("txtProc")->text(), "120");
    EXPECT_EQ(box("txtDocsSelected")->text(), c.move ? "0" : "120");
  }
}

TEST_F(ReplicWalkTest, StopAndTheCountersStayLiveWhileARunGoesOn) {
  const auto source = addDatabase("", "source.nsf", numbered(100));
  const auto target = addDatabase("", "target.nsf");
  open();
  chooseSourceAndView("Local", "source.nsf");
  chooseTarget("Local", "target.nsf");
  atFirstYield([&] { QTest::mouseClick(control<QPushButton>("cmdStop"), Qt::LeftButton); });
  QTest::mouseClick(control<QPushButton>("cmdCopy"), Qt::LeftButton);
  EXPECT_EQ(subjects(target), QStringList{"doc 000"});
  EXPECT_EQ(box("txtProc")->text(), "1");
  EXPECT_FALSE(Globals::state().gReplicStop);

  // And once the run has ended, the next click starts a run.
  QTest::mouseClick(control<QPushButton>("cmdCopy"), Qt::LeftButton);
  EXPECT_EQ(documentCount(target), 101);
}

// The field scan of a view click is a walk like the others: it yields and ends on Stop.
TEST_F(ReplicWalkTest, TheFieldScanYieldsAndStops) {
  using namespace ns::items;
  const auto source = addDatabase("", "source.nsf");
  for (int i = 0; i < 40; ++i)
    builder().addDocument(source, {text("Subject", QStringLiteral("doc %1").arg(i, 2, 10, QLatin1Char('0'))),
                                   text(QStringLiteral("Field%1").arg(i), "hit")});
  open();
  chooseSourceAndView("Local", "source.nsf");
  control<QCheckBox>("chkFields")->setCheckState(Qt::Checked);
  box("txtFind")->setText("hit");
  box("txtNumDocs")->setText("250");
  bool copyRan = false;
  atFirstYield([&] {
    // A run asked for meanwhile is refused.
    window().cmdCopy_Click();
    copyRan = !boxes_.shown().empty();
  });
  // Stop, pressed while the fifth document is scanned, is heard at the next yield.
  QObject::connect(box("txtNumDocs"), &QLineEdit::textChanged, [&](const QString& text) {
    if (text == "5")
      atFirstYield([&] { QTest::mouseClick(control<QPushButton>("cmdStop"), Qt::LeftButton); });
  });
  QListWidget* views = list("lstViewNames");
  QTest::mouseClick(views->viewport(), Qt::LeftButton, {},
                    views->visualItemRect(views->currentItem()).center());
  EXPECT_FALSE(copyRan);
  EXPECT_EQ(box("txtNumDocs")->text(), "5");
  EXPECT_EQ(list("fldList")->count(), 5);
  EXPECT_FALSE(Globals::state().gReplicStop);
}

}  // namespace
