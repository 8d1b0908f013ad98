#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <cstring>

#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/store/database.h"
#include "test_store_fixture.h"

using namespace notes::store;

namespace {

// A database with a memo (a text list, a note reference, an attachment) and an agent.
class StoreNotes : public StoreCapiTest {
 protected:
  void SetUp() override {
    StoreCapiTest::SetUp();
    Database::create(home.installation(), u"", u"mail.nsf", DBCLASS_NOTEFILE, false);
    auto db = Database::open(home.installation(), u"", u"mail.nsf");
    Note memo;
    memo.appendItem({"Form", ITEM_SUMMARY, encodeText(u"Memo")});
    memo.appendItem({"SendTo", ITEM_SUMMARY | ITEM_NAMES, encodeTextList({"Hello"})});
    memo.appendItem({"$Ref", ITEM_SUMMARY, encodeNoteRefList({Unid::generate()})});
    memo.appendItem({"SendTo", ITEM_SUMMARY, encodeText(u"second of the name")});
    memo.attachFile("a.txt", QByteArray(700, 'a'), TIMEDATE{{0, 2460000}}, TIMEDATE{{0, 2460000}});
    db->saveNote(memo);
    memoId = memo.id();
    Note agent(NOTE_CLASS_FILTER);
    agent.appendItem({"$TITLE", ITEM_SUMMARY, encodeText(u"Archive|arch")});
    agent.appendItem({"$AssistInfo", 0, encodeRaw(TYPE_ASSISTANT_INFO, QByteArray(102, '\0'))});
    db->saveNote(agent);
    agentId = agent.id();
    ASSERT_EQ(NSFDbOpen("mail.nsf", &hDb), NOERROR);
  }

  void TearDown() override {
    if (hDb) NSFDbClose(hDb);
    StoreCapiTest::TearDown();
  }

  NOTEID memoId = 0, agentId = 0;
  DBHANDLE hDb = NULLHANDLE;
};

}  // namespace

TEST_F(StoreNotes, ItemInfoHandsOutTheFirstItemsCanonicalValue) {
  NOTEHANDLE hNote = NULLHANDLE;
  ASSERT_EQ(NSFNoteOpen(hDb, memoId, 0, &hNote), NOERROR);
  const DWORD liveBefore = NNotesLiveMemoryHandles();

  BLOCKID item, value;
  WORD type = 0;
  DWORD length = 0;
  ASSERT_EQ(NSFItemInfo(hNote, "sendto", 6, &item, &type, &value, &length), NOERROR);
  EXPECT_EQ(type, TYPE_TEXT_LIST);
  EXPECT_EQ(length, 11u);  // type word, count, one length and the five bytes of "Hello"
  auto* bytes = static_cast<const char*>(OSLockObject(value.pool)) + value.block;
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(QByteArray(bytes, static_cast<int>(length)), encodeTextList({"Hello"}));
  EXPECT_EQ(ListGetNumEntries(bytes, TRUE), 1);
  EXPECT_TRUE(OSUnlockObject(value.pool));
  EXPECT_EQ(OSMemFree(value.pool), ERR_HANDLE_OWNED);  // it belongs to the note

  ASSERT_EQ(NSFItemInfo(hNote, "$Ref", 4, nullptr, &type, nullptr, &length), NOERROR);
  EXPECT_EQ(type, TYPE_NOTEREF_LIST);
  EXPECT_EQ(length, 20u);
  ASSERT_EQ(NSFItemInfo(hNote, "$FILE", 5, nullptr, &type, nullptr, &length), NOERROR);
  EXPECT_EQ(type, TYPE_OBJECT);

  EXPECT_EQ(NSFItemInfo(hNote, "NotThere", 8, &item, &type, &value, &length), ERR_ITEM_NOT_FOUND);
  EXPECT_EQ(value.pool, NULLHANDLE);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(NSFItemInfo(hNote, nullptr, 0, &item, &type, &value, &length), ERR_BAD_PARAM);
  EXPECT_EQ(NSFItemInfo(hDb, "Form", 4, &item, &type, &value, &length), ERR_INVALID_HANDLE);

  EXPECT_GT(NNotesLiveMemoryHandles(), liveBefore);
  EXPECT_EQ(NSFNoteClose(hNote), NOERROR);
  EXPECT_EQ(NNotesLiveMemoryHandles(), liveBefore);  // the values went with the note
  EXPECT_EQ(NSFNoteClose(hNote), ERR_INVALID_HANDLE);
  EXPECT_EQ(NSFItemInfo(hNote, "Form", 4, &item, &type, &value, &length), ERR_INVALID_HANDLE);
}

TEST_F(StoreNotes, OpenAndDeleteAnswerBadIdsAndHandles) {
  NOTEHANDLE hNote = 99;
  for (NOTEID bad : {0u, memoId + 2, 0x7FFFFFF0u, NOTE_ID_SPECIAL | NOTE_CLASS_ICON}) {
    EXPECT_EQ(NSFNoteOpen(hDb, bad, 0, &hNote), ERR_INVALID_NOTE) << bad;
    EXPECT_EQ(hNote, NULLHANDLE);
  }
  EXPECT_EQ(NSFNoteOpen(0xBAD, memoId, 0, &hNote), ERR_INVALID_HANDLE);
  EXPECT_EQ(NSFNoteOpen(hDb, memoId, 0, nullptr), ERR_BAD_PARAM);
  EXPECT_EQ(NSFNoteDelete(hDb, 0x7FFFFFF0u, UPDATE_FORCE | UPDATE_NOSTUB), ERR_INVALID_NOTE);
  EXPECT_EQ(NSFNoteDelete(0xBAD, memoId, UPDATE_FORCE | UPDATE_NOSTUB), ERR_INVALID_HANDLE);

  // The program clears the top bit of a note ID before it deletes.
  EXPECT_EQ(NSFNoteDelete(hDb, (memoId | 0x80000000u) & 0x7FFFFFFFu, UPDATE_FORCE | UPDATE_NOSTUB), NOERROR);
  EXPECT_EQ(NSFNoteOpen(hDb, memoId, 0, &hNote), ERR_INVALID_NOTE);
  EXPECT_EQ(NSFNoteDelete(hDb, memoId, UPDATE_FORCE | UPDATE_NOSTUB), ERR_INVALID_NOTE);
}

TEST_F(StoreNotes, DeletionIsRefusedWithoutTheRight) {
  {
    auto db = Database::open(home.installation(), u"", u"mail.nsf");
    Acl acl = db->acl();
    acl.set({"CN=Jane Doe/O=Acme", AccessLevel::Editor, true, false, {}});
    db->setAcl(acl);
  }
  DBHANDLE editor = NULLHANDLE;
  ASSERT_EQ(NSFDbOpen("mail.nsf", &editor), NOERROR);
  EXPECT_EQ(NSFNoteDelete(editor, memoId, UPDATE_FORCE | UPDATE_NOSTUB), ERR_NOACCESS);
  NSFDbClose(editor);
  NOTEHANDLE hNote = NULLHANDLE;
  ASSERT_EQ(NSFNoteOpen(hDb, memoId, 0, &hNote), NOERROR);
  NSFNoteClose(hNote);
}

TEST_F(StoreNotes, DesignNotesAreFoundByNameAndClass) {
  NOTEID found = 1;
  ASSERT_EQ(NIFFindDesignNote(hDb, "Archive", NOTE_CLASS_FILTER, &found), NOERROR);
  EXPECT_EQ(found, agentId);
  ASSERT_EQ(NIFFindDesignNote(hDb, "ARCH", NOTE_CLASS_FILTER, &found), NOERROR);
  EXPECT_EQ(found, agentId);
  EXPECT_EQ(NIFFindDesignNote(hDb, "Archive", NOTE_CLASS_VIEW, &found), ERR_DESIGN_NOT_FOUND);
  EXPECT_EQ(found, 0u);
  EXPECT_EQ(NIFFindDesignNote(hDb, "Nothing", NOTE_CLASS_FILTER, &found), ERR_DESIGN_NOT_FOUND);
  EXPECT_EQ(NIFFindDesignNote(0xBAD, "Archive", NOTE_CLASS_FILTER, &found), ERR_INVALID_HANDLE);
  EXPECT_EQ(NIFFindDesignNote(hDb, nullptr, NOTE_CLASS_FILTER, &found), ERR_BAD_PARAM);

  NOTEHANDLE hNote = NULLHANDLE;
  ASSERT_EQ(NSFNoteOpen(hDb, agentId, 0, &hNote), NOERROR);
  WORD type = 0;
  DWORD length = 0;
  BLOCKID value;
  ASSERT_EQ(NSFItemInfo(hNote, "$AssistInfo", 11, nullptr, &type, &value, &length), NOERROR);
  EXPECT_EQ(type, TYPE_ASSISTANT_INFO);
  EXPECT_EQ(length, 104u);
  EXPECT_NE(value.pool, NULLHANDLE);
  NSFNoteClose(hNote);
}

// One thread reads a note's items while another closes the note: the reader gets values or a status,
// never a crash, and nothing stays allocated for the closed note.
TEST_F(StoreNotes, ANoteClosedWhileAnotherThreadReadsItIsSafe) {
  const DWORD liveBefore = NNotesLiveMemoryHandles();
  for (int round = 0; round < 300; ++round) {
    NOTEHANDLE hNote = NULLHANDLE;
    ASSERT_EQ(NSFNoteOpen(hDb, memoId, 0, &hNote), NOERROR);
    std::atomic<bool> start = false;
    std::thread reader([&] {
      while (!start) {
      }
      for (int i = 0; i < 50; ++i) {
        BLOCKID value{};
        WORD type = 0;
        DWORD length = 0;
        const STATUS status =
            NSFItemInfo(hNote, i % 2 ? "sendto" : "$Ref", i % 2 ? 6 : 4, nullptr, &type, &value, &length);
        if (status == ERR_INVALID_HANDLE) break;
        EXPECT_EQ(status, NOERROR);
      }
    });
    start = true;
    EXPECT_EQ(NSFNoteClose(hNote), NOERROR);
    reader.join();
  }
  EXPECT_EQ(NNotesLiveMemoryHandles(), liveBefore);
}
