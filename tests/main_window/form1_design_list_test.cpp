#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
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
    designs_ = control<QListWidget>("lstDesigns");
  }

  void choose(const QString& entry) {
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

  EXPECT_EQ(lines(idList()), (QStringList{"All  # " + id8(all.noteId), "Inbox|in  # " + id8(inbox.noteId)}));
  EXPECT_EQ(counter(), "2");
  EXPECT_EQ(form_->windowTitle(), "VIEWS documents in: !!apps.nsf");
  EXPECT_EQ(state().gDocSource, "DESIGN");
  EXPECT_FALSE(state().gStopRequested);
  EXPECT_EQ(screen_.mousePointer(), runtime::vbDefault);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(Form1DesignList, ANoteWithoutNameOrTitleIsListedByItsNoteIdAndAnEmptyClassListsNothing) {
  notes::store::Note bare(NOTE_CLASS_FILTER);
  bare.appendItem({"$Flags", ITEM_SUMMARY, notes::store::encodeText(u"")});
  builder().database(apps_).saveNote(bare);
  choose("SELECTAGENTS");
  form_->lstDesigns_DblClick();
  EXPECT_EQ(lines(idList()), QStringList{id8(bare.id())});

  choose("SELECTPAGES");
  form_->lstDesigns_DblClick();
  EXPECT_EQ(idList()->count(), 0);
  EXPECT_EQ(counter(), "0");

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
  form_->lstDesigns_DblClick();
  EXPECT_EQ(idList()->count(), 1);
  EXPECT_EQ(counter(), "1");
  EXPECT_FALSE(state().gStopRequested);

  QCoreApplication::postEvent(designs_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  form_->lstDesigns_DblClick();
  EXPECT_EQ(idList()->count(), 1);

  // A request made while no walk runs is cleared by the next walk's start.
  form_->lstDesigns_KeyDown(27);
  EXPECT_TRUE(state().gStopRequested);
  form_->lstDesigns_DblClick();
  EXPECT_EQ(idList()->count(), 5);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(Form1DesignList, WithoutAClientDatabaseItSaysSo) {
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
  ASSERT_EQ(lines(idList()), QStringList{"FFFF0040"});

  idList()->setCurrentRow(0);
  form_->idList_DblClick();
  EXPECT_TRUE(lines(fldList()).join("\n").contains("$ACLEntries: CN=Jane Doe/O=Acme: Manager"))
      << lines(fldList()).join("\n").toStdString();
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(Form1DesignList, TheAclNoteCannotBeDeletedAndEveryToolSaysSo) {
  choose("SELECTACL");
  form_->lstDesigns_DblClick();
  ASSERT_EQ(lines(idList()), QStringList{"FFFF0040"});
  idList()->item(0)->setSelected(true);

  form_->cmdDelete_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].title, "Remove Profiles");
  EXPECT_EQ(boxes_.shown()[0].icon(), runtime::vbCritical);
  EXPECT_TRUE(prompts()[0].contains("not authorized")) << prompts()[0].toStdString();
  EXPECT_EQ(lines(idList()), QStringList{"FFFF0040"});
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
  const NoteRef icon = builder().setIconFlags(apps_, "J");
  useDatabase(apps_);
  content()->setText("old");
  setLines({"a", "b"});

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
  form_->lastModified_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_TRUE(prompts()[0].endsWith("in procedure lastModified_Click of Formular Form1"))
      << prompts()[0].toStdString();
  EXPECT_EQ(lines(idList()), QStringList{id8(icon.noteId)});
}

}  // namespace
