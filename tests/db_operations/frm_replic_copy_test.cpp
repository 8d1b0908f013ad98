// Bulk copy and move: the checks, the stamps, the field replacement on the copies, the rights the
// databases must grant, and Stop in the middle of a move, checked by counting both databases.
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <map>

#include "db_operations/copy_stamp.h"
#include "replic_fixture.h"
#include "runtime/list_line.h"

namespace {

using notes::store::AccessLevel;

// stamps() reads the first value of one item from each document of the "All" view, in view order,
// as text.
class ReplicCopyTest : public ReplicTest {
 protected:
  QStringList stamps(const ns::DatabaseRef& ref, const QString& item) {
    QStringList result;
    auto view = database(ref)->GetView(QStringLiteral("All"));
    for (auto doc = view->GetFirstDocument(); doc; doc = view->GetNextDocument(doc))
      result << doc->GetItemValue(item).value(0).toString();
    return result;
  }
  // Adds a line to fldList through the runtime helper and checks it, which marks that field for
  // replacement.
  void markField(const QString& line) {
    QListWidgetItem* item = runtime::addListLine(list("fldList"), line);
    item->setCheckState(Qt::Checked);
  }
};

// Stamps have the form "server!!path at: MM-DD-YYYY HH:MM:SS", month first and zero-padded, so 7
// March 2026 at 14:05:09 gives "03-07-2026 14:05:09". With a local source the server part is empty
// and the stamp starts with "!!".
TEST(CopyStamp, NamesTheSourceAndTheRunsStartInFixedFormats) {
  const QDateTime at(QDate(2026, 3, 7), QTime(14, 5, 9));
  EXPECT_EQ(db_operations::CopyStamp("", "archive\\old.nsf", at),
            "!!archive\\old.nsf at: 03-07-2026 14:05:09");
  EXPECT_EQ(
      db_operations::CopyStamp("CN=Hub/O=Acme", "a.nsf", QDateTime(QDate(2026, 12, 31), QTime(23, 0, 0))),
      "CN=Hub/O=Acme!!a.nsf at: 12-31-2026 23:00:00");
}

// Copying three documents gives the target all three while the source keeps its own. Each copy
// carries zrCopiedFromAt, both counters read 3, the global paths name both databases, the stop
// flag ends false and the pointer is restored.
TEST_F(ReplicCopyTest, CopyStampsEveryCopyWithTheSameTextAndLeavesTheSource) {
  const auto source = addDatabase("", "source.nsf", {"a", "b", "c"});
  const auto target = addDatabase("", "target.nsf");
  open();
  chooseSourceAndView("Local", "source.nsf");
  chooseTarget("Local", "target.nsf");
  window().cmdCopy_Click();

  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
  EXPECT_EQ(subjects(target), QStringList({"a", "b", "c"}));
  EXPECT_EQ(subjects(source), QStringList({"a", "b", "c"}));
  const QStringList stamped = stamps(target, "zrCopiedFromAt");
  ASSERT_EQ(stamped.size(), 3);
  EXPECT_TRUE(QRegularExpression(R"(^!!source\.nsf at: \d\d-\d\d-\d{4} \d\d:\d\d:\d\d$)")
                  .match(stamped[0])
                  .hasMatch())
      << stamped[0].toStdString();
  // All three stamps are equal, so the time is taken once for the whole run and not once per
  // document.
  EXPECT_EQ(stamped.count(stamped[0]), 3);
  EXPECT_EQ(box("txtProc")->text(), "3");
  EXPECT_EQ(box("txtDocsSelected")->text(), "3");
  EXPECT_EQ(Globals::state().gSrcDbPath, "source.nsf");
  EXPECT_EQ(Globals::state().gDestDbPath, "target.nsf");
  EXPECT_FALSE(Globals::state().gReplicStop);
  EXPECT_EQ(runtime::mousePointer(), runtime::vbDefault);
}

// A move stamps qvMovedFromAt instead of zrCopiedFromAt, and the stamp starts with the source
// server's name.
TEST_F(ReplicCopyTest, CopyFromAServerStampsTheServersName) {
  addDatabase(QString::fromUtf16(kHub), "hub.nsf", {"x"});
  const auto target = addDatabase("", "target.nsf");
  open();
  chooseSourceAndView(QString::fromUtf16(kHub), "hub.nsf");
  chooseTarget("Local", "target.nsf");
  window().cmdMoveDocs_Click();
  EXPECT_TRUE(stamps(target, "qvMovedFromAt").value(0).startsWith("CN=Hub/O=Acme!!hub.nsf at: "));
}

// Clicking with no view listed shows nothing at all. Then each of the three choices is removed in
// turn, for both copy and move, and each time exactly one information box must name what is
// missing.
TEST_F(ReplicCopyTest, ChecksNameWhatIsMissingAndChangeNothing) {
  const auto source = addDatabase("", "source.nsf", {"a"});
  const auto target = addDatabase("", "target.nsf");
  open();
  // No view listed: nothing at all.
  window().cmdCopy_Click();
  EXPECT_TRUE(boxes_.shown().empty());

  chooseSourceAndView("Local", "source.nsf");
  chooseTarget("Local", "target.nsf");
  struct Case {
    const char* list;  // its current entry is left unselected
    const char* message;
  };
  const Case cases[] = {{"lstViewNames", "Choose source view!!"},
                        {"lstDBNames", "Choose Source database!!"},
                        {"lstDBNamesDest", "Choose Destination database!!"}};
  for (bool move : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.list);
      boxes_.clear();
      // Only the current entry of one list is unselected, and it is reselected after the click, so
      // each case lacks exactly one choice while the other two stay made.
      list(c.list)->currentItem()->setSelected(false);
      move ? window().cmdMoveDocs_Click() : window().cmdCopy_Click();
      list(c.list)->currentItem()->setSelected(true);
      ASSERT_EQ(boxes_.shown().size(), 1u);
      EXPECT_EQ(boxes_.shown()[0].prompt, c.message);
      EXPECT_EQ(boxes_.shown()[0].title, move ? "Move Docs" : "Copy Docs");
      EXPECT_EQ(boxes_.shown()[0].buttons, runtime::vbOKOnly | runtime::vbInformation);
    }
  }
  EXPECT_EQ(documentCount(target), 0);
  EXPECT_EQ(documentCount(source), 1);
}

// Only checked lines take part. The field name is the text before the colon, and the checked lines
// "no colon" and ": leading" must not stop the copy. "Old Old" becomes "New New", so every
// occurrence in an item is replaced.
TEST_F(ReplicCopyTest, MarkedFieldsAreRewrittenInTheCopiesKeepingEachItemsType) {
  const auto source = addDatabase("", "source.nsf");
  using namespace ns::items;
  builder().addDocument(source, {text("Subject", "Old Old"), number("Amount", 5), text("Other", "Old")},
                        {{"Old.txt", "attachment body"}});
  builder().addDocument(source, {text("Subject", "old"), names("Owners", {"CN=Old Man/O=Acme"})});
  const auto target = addDatabase("", "target.nsf");
  open();
  chooseSourceAndView("Local", "source.nsf");
  chooseTarget("Local", "target.nsf");
  control<QCheckBox>("chkFields")->setCheckState(Qt::Checked);
  box("txtFind")->setText("Old");
  box("txtReplace")->setText("New");
  for (const char* line : {"Subject: x", "Amount: 5", "$FILE: Old.txt", "Owners: x", "no colon", ": leading"})
    markField(line);
  runtime::addListLine(list("fldList"), "Other: not marked");
  window().cmdCopy_Click();
  ASSERT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();

  auto view = database(target)->GetView("All");
  // The copies are keyed by their rewritten Subject, so the checks do not depend on view order.
  std::map<QString, std::shared_ptr<na::NotesDocument>> bySubject;
  for (auto doc = view->GetFirstDocument(); doc; doc = view->GetNextDocument(doc))
    bySubject[doc->GetItemValue("Subject").value(0).toString()] = doc;
  ASSERT_EQ(bySubject.size(), 2u);
  const auto first = bySubject["New New"];
  ASSERT_TRUE(first);
  // The type codes checked below are those of items created as text, number, attachment and names,
  // and each must be the same on the copy.
  EXPECT_EQ(first->GetFirstItem("Subject")->Type(), 1280);
  // A number is still a number; an unmarked item and the attachment are untouched.
  EXPECT_EQ(first->GetFirstItem("Amount")->Type(), 768);
  // Amount was marked, but it holds no "Old", so its value stays 5.0.
  EXPECT_EQ(first->GetItemValue("Amount").value(0).toDouble(), 5.0);
  EXPECT_EQ(first->GetItemValue("Other").value(0).toString(), "Old");
  ASSERT_TRUE(first->GetAttachment("Old.txt"));
  EXPECT_EQ(first->GetFirstItem("$FILE")->Type(), 1084);
  // The search is case-sensitive; names stay names.
  const auto second = bySubject["old"];
  ASSERT_TRUE(second);
  // The subject "old" is not replaced because the search is case-sensitive, while "Old" inside the
  // names value is replaced.
  EXPECT_EQ(second->GetItemValue("Owners").value(0).toString(), "CN=New Man/O=Acme");
  EXPECT_EQ(second->GetFirstItem("Owners")->Type(), 1074);
  // The sources keep their texts.
  EXPECT_EQ(subjects(source), QStringList({"old", "Old Old"}));
}

// A Reader-level target refuses the single save: a critical "in Copy" box ends in " in line: 130",
// the target stays empty and txtProc is never filled.
TEST_F(ReplicCopyTest, TargetsAndSourcesWithoutTheNeededRightsStopTheRunWithoutLosingADocument) {
  const auto source = addDatabase("", "source.nsf", {"a", "b"});
  const auto readOnly = addDatabase("", "readonly.nsf", {}, "Test", aclFor(AccessLevel::Reader));
  const auto noDelete =
      addDatabase("", "nodelete.nsf", {"a", "b"}, "Test", aclFor(AccessLevel::Editor, false));
  const auto target = addDatabase("", "target.nsf");
  open();

  chooseSourceAndView("Local", "source.nsf");
  chooseTarget("Local", "readonly.nsf");
  window().cmdCopy_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].title, "in Copy");
  EXPECT_EQ(boxes_.shown()[0].buttons, runtime::vbOKOnly | runtime::vbCritical);
  // The copy is made in memory and refused at its one save.
  EXPECT_TRUE(boxes_.shown()[0].prompt.endsWith(" in line: 130")) << boxes_.shown()[0].prompt.toStdString();
  EXPECT_EQ(documentCount(readOnly), 0);
  EXPECT_EQ(box("txtProc")->text(), "");

  // A move out of a database that refuses deletion: the first copy is saved, its source stays, and
  // the run ends there; nothing is lost.
  boxes_.clear();
  chooseSourceAndView("Local", "nodelete.nsf");
  chooseTarget("Local", "target.nsf");
  // An Editor target without the second right refuses the delete. The first copy remains, the
  // source keeps both documents, and the box ends in " in line: 160".
  window().cmdMoveDocs_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].title, "in Move");
  EXPECT_TRUE(boxes_.shown()[0].prompt.endsWith(" in line: 160")) << boxes_.shown()[0].prompt.toStdString();
  EXPECT_EQ(subjects(noDelete), QStringList({"a", "b"}));
  EXPECT_EQ(subjects(target), QStringList({"a"}));
  EXPECT_EQ(runtime::mousePointer(), runtime::vbDefault);
}

// Each failing step has its own line tag in the report: an unreachable target server is reported
// at 60, a view the source lacks at 80. In both cases nothing reaches the target.
TEST_F(ReplicCopyTest, UnreachableServersAndMissingViewsAreReportedWithTheirStep) {
  addDatabase("", "source.nsf", {"a"});
  addDatabase(QString::fromUtf16(kDown), "down.nsf");
  const auto target = addDatabase("", "target.nsf");
  open();
  struct Case {
    const char* what;
    QString targetServer;
    QString view;
    const char* line;
  };
  const Case cases[] = {{"target server down", QString::fromUtf16(kDown), "All", " in line: 60"},
                        {"view gone", "Local", "Deleted view", " in line: 80"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    chooseSourceAndView("Local", "source.nsf");
    choose("lstViewNames", c.view);
    // A remote case picks the database registered on that server, and a local case picks
    // target.nsf.
    chooseTarget(c.targetServer, c.targetServer == "Local" ? "target.nsf" : "down.nsf");
    window().cmdCopy_Click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].title, "in Copy");
    EXPECT_TRUE(boxes_.shown()[0].prompt.endsWith(c.line)) << boxes_.shown()[0].prompt.toStdString();
  }
  EXPECT_EQ(documentCount(target), 0);
}

// Exactly 40 documents move. The source keeps the other 60, every moved copy is stamped, and the
// flag is reset once the run stops.
TEST_F(ReplicCopyTest, StopDuringAMoveOf100DocumentsLeavesEveryDocumentInExactlyOneDatabase) {
  QStringList subjectsIn;
  // The width 3 with '0' padding gives "doc 007" for i = 7, so text order equals creation order.
  for (int i = 0; i < 100; ++i) subjectsIn << QStringLiteral("doc %1").arg(i, 3, 10, QLatin1Char('0'));
  const auto source = addDatabase("", "source.nsf", subjectsIn);
  const auto target = addDatabase("", "target.nsf");
  open();
  chooseSourceAndView("Local", "source.nsf");
  chooseTarget("Local", "target.nsf");
  // The mouse goes down on Stop while the 40th document is being moved: the press waits in the queue
  // until the walk yields.
  QPushButton* stop = control<QPushButton>("cmdStop");
  QObject::connect(box("txtProc"), &QLineEdit::textChanged, [stop](const QString& text) {
    // txtProc reading "39" means 39 documents are done. The press is posted to the queue and is
    // handled only when the move next processes events.
    if (text == "39")
      QCoreApplication::postEvent(
          stop, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier));
  });
  window().cmdMoveDocs_Click();

  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
  const QStringList moved = subjects(target);
  const QStringList left = subjects(source);
  EXPECT_EQ(moved.size(), 40);
  // The concatenation equals the input only if the target holds exactly doc 000 to doc 039 and the
  // source holds doc 040 to doc 099, with none lost or duplicated.
  EXPECT_EQ(moved + left, subjectsIn);
  EXPECT_EQ(box("txtProc")->text(), "40");
  // 100 minus the 40 moved leaves 60.
  EXPECT_EQ(box("txtDocsSelected")->text(), "60");
  EXPECT_EQ(stamps(target, "qvMovedFromAt").filter(QRegularExpression("^!!source.nsf at: ")).size(), 40);
  EXPECT_FALSE(Globals::state().gReplicStop);
}

// Stop sets the flag on a left click, on a key press, and also on a right-button press. The flag
// is reset before each kind of press.
TEST_F(ReplicCopyTest, StopAnswersAClickAKeyAndAMousePress) {
  open();
  QPushButton* stop = control<QPushButton>("cmdStop");
  const std::function<void()> presses[] = {
      [stop] { QTest::mouseClick(stop, Qt::LeftButton); },
      [stop] { QTest::keyClick(stop, Qt::Key_A); },
      [stop] { QTest::mousePress(stop, Qt::RightButton); },
  };
  for (const auto& press : presses) {
    Globals::state().gReplicStop = false;
    press();
    EXPECT_TRUE(Globals::state().gReplicStop);
  }
}

}  // namespace
