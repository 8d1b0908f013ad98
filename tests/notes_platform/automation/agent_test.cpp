#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "automation_test_support.h"
#include "notes_platform/automation/agent_format.h"
#include "notes_platform/store/store_error.h"

using namespace automation_test;

namespace {

NOTEID addAgent(notes::store::Database& db, const QString& title, const QString& formula,
                qint16 searchType = 1) {
  AgentDesign design;
  design.title = title;
  design.formula = formula;
  design.info.searchType = searchType;
  return saveNote(db, *design.toNote());
}

QString subjectOf(notes::store::Database& db, NOTEID id) {
  return notes::store::decodeTexts(db.openNote(id).item(u"Status")->value)
      .value_or(QStringList{"?"})
      .value(0);
}

}  // namespace

TEST(Agent, RunAppliesTheFormulaAndSavesWhatItsFieldAssignmentsChanged) {
  Installation home;
  auto store = home.createDatabase("apps/tasks.nsf");
  const NOTEID open = addDocument(*store, {{"Form", "Task"}, {"Status", "open"}});
  const NOTEID done = addDocument(*store, {{"Form", "Task"}, {"Status", "done"}});
  addAgent(*store, "Close tasks|close", R"(SELECT Status = "open"; FIELD Status := "closed")");
  addAgent(*store, "Stamp all", R"(FIELD Checked := "yes")");
  addAgent(*store, "Scheduled nothing", R"(FIELD Status := "never")", 0);
  {
    // An agent whose formula does not compile, as a damaged design may hold it.
    notes::store::Note broken(NOTE_CLASS_FILTER);
    broken.appendItem({"$TITLE", ITEM_SUMMARY, notes::store::encodeText(u"Broken")});
    broken.appendItem({"$AssistInfo", 0, AssistInfo().encode()});
    broken.appendItem({"$AssistAction", 0, *encodeAgentFormula("@NoSuchFunction(")});
    saveNote(*store, broken);
  }
  auto db = backEndSession()->GetDatabase("", "apps/tasks.nsf");

  QStringList names;
  for (const auto& agent : db->Agents()) names << agent->Name();
  EXPECT_EQ(names, QStringList({"Close tasks", "Stamp all", "Scheduled nothing", "Broken"}));
  EXPECT_EQ(NOTES_ERROR(db->GetAgent("Broken")->Run()), error::FormulaError);

  auto close = db->GetAgent("close");
  ASSERT_TRUE(close);
  EXPECT_EQ(close->Name(), "Close tasks");
  close->Run();
  EXPECT_EQ(subjectOf(*store, open), "closed");
  EXPECT_EQ(subjectOf(*store, done), "done");

  db->GetAgent("Stamp all")->Run();
  EXPECT_TRUE(store->openNote(open).hasItem(u"Checked"));
  EXPECT_TRUE(store->openNote(done).hasItem(u"Checked"));

  db->GetAgent("Scheduled nothing")->Run();  // runs once without a document
  EXPECT_EQ(subjectOf(*store, done), "done");
  EXPECT_EQ(db->GetAgent("No such agent"), nullptr);
}

TEST(Agent, ANumberAssignedToAReadersItemNeverLocksTheReadersOut) {
  Installation home;
  auto store = home.createDatabase("apps/tasks.nsf");
  notes::store::Note note;
  note.appendItem({"Status", ITEM_SUMMARY, notes::store::encodeText(u"open")});
  note.appendItem(
      {"Readers", ITEM_SUMMARY | ITEM_READERS | ITEM_NAMES, notes::store::encodeText(u"CN=Jane Doe/O=Acme")});
  const NOTEID id = saveNote(*store, note);
  addAgent(*store, "Break readers", "FIELD Readers := 5");
  auto db = backEndSession()->GetDatabase("", "apps/tasks.nsf");
  db->GetAgent("Break readers")->Run();
  auto doc = db->GetDocumentByID(hexId(id));
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->GetFirstItem("Readers")->Type(), 768);
  EXPECT_FALSE(doc->GetFirstItem("Readers")->IsReaders());
}

TEST(Agent, AReaderCannotChangeDocumentsThroughAnAgent) {
  Installation home;
  auto store = home.createDatabase("apps/tasks.nsf");
  const NOTEID open = addDocument(*store, {{"Status", "open"}});
  addAgent(*store, "Close", R"(FIELD Status := "closed")");
  home.grant(*store, "CN=Guest/O=Elsewhere", notes::store::AccessLevel::Reader);
  home.store().setNotesIniValue(u"UserName", "CN=Guest/O=Elsewhere");

  auto db = backEndSession()->GetDatabase("", "apps/tasks.nsf");
  EXPECT_EQ(NOTES_ERROR_TEXT(db->GetAgent("Close")->Run()),
            "Notes error: You are not authorized to perform that operation");
  EXPECT_EQ(subjectOf(*store, open), "open");
}

TEST(Agent, TheActionReadsAsTextForAReaderThatWalksItsBytes) {
  // A reader takes four 16-bit header words, then the bytes from 8 to the fourth word after them.
  const QByteArray action = *encodeAgentFormula(R"(FIELD Status := "closed")");
  void* p = const_cast<char*>(action.constData());
  quint32 words[4] = {0, 0, 0, 0};
  for (quint32& word : words) ASSERT_EQ(ODSReadMemory(&p, ODS_WORD, &word, 1), NOERROR);
  QByteArray text;
  for (quint32 i = 8; i <= words[3]; ++i) {
    const char c = static_cast<const char*>(p)[i];
    if (c == 0) break;
    text += c;
  }
  EXPECT_EQ(text, R"(FIELD Status := "closed")");
  EXPECT_EQ(decodeAgentFormula(action), R"(FIELD Status := "closed")");
}

// Someone saves a document again and again while the agent runs over it: every save that was reported
// must still be there when that writer reads the document next; the agent leaves such a document alone
// and says so.
TEST(Agent, DoesNotSaveOverADocumentThatOthersSavedWhileItRan) {
  Installation home;
  auto store = home.createDatabase("apps/tasks.nsf");
  const NOTEID id = addDocument(*store, {{"Form", "Task"}, {"Status", "open"}, {"Count", "0"}});
  addAgent(*store, "Slow", R"(@For(n := 1; n < 3000; n := n + 1; x := @Text(n)); FIELD Status := "agent")");
  auto db = backEndSession()->GetDatabase("", "apps/tasks.nsf");
  auto agent = db->GetAgent("Slow");

  std::atomic<bool> running = true;
  int lostUpdates = 0, saves = 0;
  std::thread writer([&] {
    auto mine = notes::store::Database::open(home.store(), u"", u"apps/tasks.nsf");
    int count = 0;
    while (running) {
      notes::store::Note note = mine->openNote(id);
      const QString seen = notes::store::decodeTexts(note.item(u"Count")->value)->value(0);
      if (seen != QString::number(count)) ++lostUpdates;
      note.setItem(u"Count", notes::store::encodeText(QString::number(count + 1)), ITEM_SUMMARY);
      try {
        mine->saveNote(note);
        ++count;
        ++saves;
      } catch (const notes::store::StoreError&) {
        // the agent saved in between: the next read shows whether it kept this writer's count
      }
    }
  });
  int skipped = 0;
  for (int run = 0; run < 40; ++run) {
    try {
      agent->Run();
    } catch (const NotesError& e) {
      EXPECT_EQ(e.number(), error::AgentSkippedDocuments) << e.description().toStdString();
      ++skipped;
    }
  }
  running = false;
  writer.join();
  EXPECT_EQ(lostUpdates, 0);
  EXPECT_GT(saves, 0);
  RecordProperty("RunsThatSkipped", skipped);
}
