/*
 * Tests of the design list, whose entries name a class of design notes. A double click walks the
 * client's current database and fills the id list with each note's name or title and its
 * eight-character id, with the counter following along. The walk yields to the event loop between
 * notes, so the tests inject Stop clicks, Escape keys and timer callbacks that run while it is in
 * progress. They check that a stop request made before a walk is cleared when the walk starts and
 * that none is left after a walk ends. Other tests cover the ACL note, which opens but cannot be
 * deleted, and the icon note, reached through the lastModified label.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include "form1_fixture.h"
#include "notes_access/collection_batch.h"
#include "notes_access/shared_state.h"
#include "notes_platform/store/database.h"

namespace {

using namespace notes::sample;
using Globals::state;
using notes::automation::NoteKind;

class Form1DesignList : public Form1Test {
 protected:
  void SetUp() override {
    Form1Test::SetUp();
    apps_ = builder().createDatabase({}, "apps.nsf", "Apps");
    showInClient(apps_);
    // The design list is looked up once, and choose() picks entries from it by their exact text.
    designs_ = control<QListWidget>("lstDesigns");
  }

  void choose(const QString& entry) {
    // The entry must be present exactly as written, since first() is taken from the search result.
    designs_->setCurrentItem(designs_->findItems(entry, Qt::MatchExactly).first());
  }

  DatabaseRef apps_;
  QListWidget* designs_ = nullptr;
};

TEST_F(Form1DesignList, ListsTheNotesOfTheChosenClassByNameOrTitle) {
  const NoteRef inbox = builder().addView(apps_, {"Inbox|in", "SELECT @All", {}});
  const NoteRef all = builder().addView(apps_, {"All", "SELECT @All", {}});
  builder().addForm(apps_, {"Memo", {}});
  choose("SELECTVIEWS");

  form_->lstDesigns_DblClick();

  // Lines are sorted as text, so All comes before Inbox|in, and a view is listed by its whole
  // name, including the part after the bar.
  EXPECT_EQ(lines(idList()), (QStringList{"All  # " + id8(all.noteId), "Inbox|in  # " + id8(inbox.noteId)}));
  EXPECT_EQ(counter(), "2");
  // The title uses the chosen entry without its SELECT prefix.
  EXPECT_EQ(form_->windowTitle(), "VIEWS documents in: !!apps.nsf");
  EXPECT_EQ(state().gDocSource, "DESIGN");
  EXPECT_FALSE(state().gStopRequested);
  EXPECT_EQ(screen_.mousePointer(), runtime::vbDefault);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(Form1DesignList, ANoteWithoutNameOrTitleIsListedByItsNoteIdAndAnEmptyClassListsNothing) {
  // A filter note whose only item is an empty $Flags has neither a name nor a title, and it shows
  // under SELECTAGENTS.
  notes::store::Note bare(NOTE_CLASS_FILTER);
  bare.appendItem({"$Flags", ITEM_SUMMARY, notes::store::encodeText(u"")});
  builder().database(apps_).saveNote(bare);
  choose("SELECTAGENTS");
  form_->lstDesigns_DblClick();
  EXPECT_EQ(lines(idList()), QStringList{id8(bare.id())});

  // No pages exist, so the list is emptied and the counter reads 0.
  choose("SELECTPAGES");
  form_->lstDesigns_DblClick();
  EXPECT_EQ(idList()->count(), 0);
  EXPECT_EQ(counter(), "0");

  // With no entry chosen, the class text is empty, so the title starts with a blank and nothing is
  // listed.
  designs_->clearSelection();
  form_->lstDesigns_DblClick();
  EXPECT_EQ(form_->windowTitle(), " documents in: !!apps.nsf");
  EXPECT_EQ(counter(), "0");
}

TEST_F(Form1DesignList, StopAndEscapeEndTheListingAfterTheNoteBeingListed) {
  for (int i = 0; i < 5; ++i) builder().addForm(apps_, {QStringLiteral("Form %1").arg(i), {}});
  choose("SELECTFORMS");

  // Each request arrives during the walk's first yield.
  QTimer::singleShot(0, form_.get(), [this] { form_->Command1_Click(); });
  // One form is listed before the Command1 request takes effect, and the request flag is clear
  // again when the walk returns.
  form_->lstDesigns_DblClick();
  EXPECT_EQ(idList()->count(), 1);
  EXPECT_EQ(counter(), "1");
  EXPECT_FALSE(state().gStopRequested);

  QCoreApplication::postEvent(designs_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  // The posted Escape reaches the design list at the next walk's first yield and ends that walk
  // after one note.
  form_->lstDesigns_DblClick();
  EXPECT_EQ(idList()->count(), 1);

  // A request made while no walk runs is cleared by the next walk's start.
  form_->lstDesigns_KeyDown(27);
  EXPECT_TRUE(state().gStopRequested);
  form_->lstDesigns_DblClick();
  EXPECT_EQ(idList()->count(), 5);
  EXPECT_TRUE(boxes_.shown().empty());
}

// In a shown window the lines and the counter follow the walk while it yields, each line once, and a
// click on "S&top" ends the walk with the note being listed as the last line.
TEST_F(Form1DesignList, TheListAndCounterFollowTheWalkUntilTheStopButtonIsClicked) {
  constexpr int kForms = 1000;
  QStringList expected;
  for (int i = 0; i < kForms; ++i) {
    // Zero-padded numbers keep text order equal to creation order; for example, i = 7 gives
    // "Straße 0007|s0007".
    const QString name = QStringLiteral("Straße %1|s%1").arg(i, 4, 10, QLatin1Char('0'));
    expected << name + "  # " + id8(builder().addForm(apps_, {name, {}}).noteId);
  }
  {  // a long name, listed last
    // The 200 x's make the longest line, and Z sorting after S places it last.
    const QString name = QStringLiteral("Zoll ") + QString(200, QLatin1Char('x'));
    expected << name + "  # " + id8(builder().addForm(apps_, {name, {}}).noteId);
  }
  // The window is shown so the list lays out and paints while the walk yields.
  form_->show();
  choose("SELECTFORMS");

  // What the window shows at each yield of the walk.
  struct Seen {
    int lines;
    QString counter;
  };
  std::vector<Seen> seen;
  QTimer watcher;
  // A zero-interval timer records the line count and counter text at every pass of the event loop
  // during the walk.
  QObject::connect(&watcher, &QTimer::timeout, [&] { seen.push_back({idList()->count(), counter()}); });
  watcher.start(0);
  form_->lstDesigns_DblClick();
  watcher.stop();

  EXPECT_EQ(lines(idList()), expected);
  EXPECT_EQ(counter(), QString::number(kForms + 1));
  // Each line is measured once the walk is done: the longest can be scrolled into view.
  const QListWidgetItem* longest = idList()->item(kForms);
  EXPECT_GE(idList()->visualItemRect(longest).width(),
            idList()->fontMetrics().horizontalAdvance(longest->text()));
  const auto during =
      std::count_if(seen.begin(), seen.end(), [](const Seen& s) { return s.lines > 0 && s.lines < kForms; });
  EXPECT_GT(during, 5) << "the list showed nothing while the walk ran";
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // Each non-empty sample must show the counter equal to its line count and no fewer lines than
    // the sample before it.
    if (seen[i].lines == 0) continue;
    EXPECT_EQ(seen[i].counter, QString::number(seen[i].lines)) << i;
    if (i > 0) {
      EXPECT_GE(seen[i].lines, seen[i - 1].lines) << i;
    }
  }

  // The Stop button clicked once the walk has listed 300 notes.
  int listed = 0;
  // The first connection still samples into seen; this one counts timeouts and clicks Stop on the
  // 300th.
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (++listed == 300) QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
  });
  watcher.start(0);
  form_->lstDesigns_DblClick();
  watcher.stop();
  EXPECT_EQ(idList()->count(), 300);
  EXPECT_EQ(counter(), "300");
  EXPECT_EQ(lines(idList()), expected.mid(0, 300));
  // Stopping with the button also leaves no request behind for the next walk.
  EXPECT_FALSE(state().gStopRequested);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(Form1DesignList, WithoutAClientDatabaseItSaysSo) {
  // With the client holding no database, the listing reports this, keeps the old line and restores
  // the pointer.
  builder().setClientState(true);
  setLines({"kept"});
  choose("SELECTFORMS");
  form_->lstDesigns_DblClick();
  EXPECT_EQ(prompts(), QStringList{"Cann't open DB try again"});
  EXPECT_EQ(lines(idList()), QStringList{"kept"});
  EXPECT_EQ(screen_.mousePointer(), runtime::vbDefault);
}

TEST_F(Form1DesignList, TheAclNoteIsListedAndOpens) {
  choose("SELECTACL");
  form_->lstDesigns_DblClick();
  EXPECT_EQ(form_->windowTitle(), "ACL documents in: !!apps.nsf");
  // The ACL note is listed by the id FFFF0040 alone, with no label.
  ASSERT_EQ(lines(idList()), QStringList{"FFFF0040"});

  idList()->setCurrentRow(0);
  form_->idList_DblClick();
  // Opening it lists $ACLEntries, with each entry's name and access level.
  EXPECT_TRUE(lines(fldList()).join("\n").contains("$ACLEntries: CN=Jane Doe/O=Acme: Manager"))
      << lines(fldList()).join("\n").toStdString();
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(Form1DesignList, TheAclNoteCannotBeDeletedAndEveryToolSaysSo) {
  choose("SELECTACL");
  form_->lstDesigns_DblClick();
  ASSERT_EQ(lines(idList()), QStringList{"FFFF0040"});
  idList()->item(0)->setSelected(true);

  // The delete command refuses the ACL note with the same box it shows for a missing delete right.
  form_->cmdDelete_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].title, "Remove Profiles");
  EXPECT_EQ(boxes_.shown()[0].icon(), runtime::vbCritical);
  EXPECT_TRUE(prompts()[0].contains("not authorized")) << prompts()[0].toStdString();
  EXPECT_EQ(lines(idList()), QStringList{"FFFF0040"});
  // The listed id fetches the note directly, and its entries are still there.
  EXPECT_TRUE(database(apps_)->GetDocumentByID("FFFF0040")->HasItem("$ACLEntries"));

  // A batch that reaches the ACL note meets the same refusal, not "no such document".
  boxes_.clear();
  useDatabase(apps_);
  Globals::procCollection(Globals::kCollDeleteItem, "$ACLRoles", {});
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_TRUE(prompts()[0].contains("not authorized")) << prompts()[0].toStdString();
  EXPECT_FALSE(prompts()[0].contains("nonexistent"));
}

TEST_F(Form1DesignList, TheIconNoteExplainsTheDatabaseFlagsOrTheFailureIsShown) {
  // setIconFlags stores "J" as the flags, and the content box is expected to explain it with a "J
  // = " line.
  const NoteRef icon = builder().setIconFlags(apps_, "J");
  useDatabase(apps_);
  content()->setText("old");
  setLines({"a", "b"});

  // The click replaces the two old lines with the icon note alone, opens it into the field list
  // and fills NotesUID.
  form_->lastModified_Click();

  EXPECT_EQ(lines(idList()), QStringList{id8(icon.noteId)});
  EXPECT_EQ(counter(), "1");
  EXPECT_EQ(control<QLineEdit>("NotesUID")->text(), icon.unid);
  EXPECT_TRUE(content()->text().contains("J = ")) << content()->text().toStdString();
  EXPECT_TRUE(lines(fldList()).join("\n").contains("$Flags")) << lines(fldList()).join("\n").toStdString();
  EXPECT_TRUE(boxes_.shown().empty());

  // A database just created has no icon note.
  const DatabaseRef bare = builder().createDatabase({}, "empty.nsf", "Empty");
  useDatabase(bare);
  // Without an icon note, one error box names the handler, and the list keeps the icon line from
  // the other database.
  form_->lastModified_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_TRUE(prompts()[0].endsWith("in procedure lastModified_Click of Formular Form1"))
      << prompts()[0].toStdString();
  EXPECT_EQ(lines(idList()), QStringList{id8(icon.noteId)});
}

}  // namespace
