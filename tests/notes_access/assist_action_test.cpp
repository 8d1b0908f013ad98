/*
 * Tests GetAssistAction, which returns the formula text of the current note's action, against a
 * fresh scratch database per test. Each test makes one note current and builds a CapiTracker
 * around the call. The tracker shows whether every handle, note and lock the routine opened was
 * given back. The test then checks the returned text and any message boxes recorded. Cases cover
 * turning bytes into blanks, an unlock that fails, a value whose header claims more text than it
 * holds, and notes or calls that yield nothing to read.
 */
#include <gtest/gtest.h>

#include <QtEndian>

#include "notes_access/assist_action.h"
#include "notes_access/shared_state.h"
#include "notes_platform/automation/agent_format.h"
#include "notes_platform/store/value_codec.h"
#include "test_capi_fixture.h"
#include "test_capi_tracking.h"
#include "tests/common/recording_message_boxes.h"

namespace {

using namespace Globals;

// Every test starts from an empty database named agents.nsf; addAgent stores one agent with the
// given title and formula through the builder and returns its reference for makeCurrent.
class AssistAction : public CapiRoutineTest {
 protected:
  void SetUp() override {
    CapiRoutineTest::SetUp();
    db_ = builder().createDatabase(QString(), QStringLiteral("agents.nsf"), QStringLiteral("Agents"));
  }

  notes::sample::NoteRef addAgent(const QString& title, const QString& formula) {
    notes::automation::AgentDesign agent;
    agent.title = title;
    agent.formula = formula;
    return builder().addAgent(db_, agent);
  }

  notes::sample::DatabaseRef db_;
};

TEST_F(AssistAction, ShowsTheFormulaWithUnprintableBytesAsBlanks) {
  // The tab and the ü (one byte above 125 in LMBCS) become blanks; line ends stay.
  makeCurrent(
      addAgent(QStringLiteral("Tagger"), QStringLiteral("SELECT @All;\r\nFIELD Tag := \"Zürich\"\t;")));
  // Built after makeCurrent, so it counts only what GetAssistAction opens; an empty unreleased()
  // means every handle and lock was given back.
  CapiTracker tracker;
  // The argument is not the item name used in the other tests, yet the agent's formula still comes
  // back.
  EXPECT_EQ(GetAssistAction(QStringLiteral("ignored")),
            QStringLiteral("SELECT @All;\r\nFIELD Tag := \"Z rich\" ;"));
  EXPECT_EQ(tracker.unreleased(), QString());
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(AssistAction, AFailureWhileReleasingShowsItsDescriptionAndKeepsTheText) {
  makeCurrent(addAgent(QStringLiteral("Tagger"), QStringLiteral("SELECT @All")));
  CapiTracker tracker;
  // With the unlock export gone, the next bind of OSUnlockObject fails and shows its description,
  // while the text already read is still returned.
  tracker.remove("OSUnlockObject");
  EXPECT_EQ(GetAssistAction(QStringLiteral("$AssistAction")), QStringLiteral("SELECT @All"));
  EXPECT_EQ(
      boxes_.prompts(),
      std::vector<QString>{QStringLiteral("Can't find DLL entry point OSUnlockObject in libnnotes.so")});
  EXPECT_EQ(tracker.unreleased(), QStringLiteral("1 locked handle"));  // the rest was given back all the same
  // Unlocks what the failed release kept, so the library holds nothing into later tests.
  tracker.releaseLeftovers();
}

TEST_F(AssistAction, ADamagedEndStopsAtTheValuesEnd) {
  // A header whose text end lies far behind the value and a text without its NUL.
  QByteArray data(14, '\0');
  qToLittleEndian<quint16>(1, data.data());
  qToLittleEndian<quint16>(1, data.data() + 2);
  qToLittleEndian<quint16>(0xFFFF, data.data() + 4);
  data += "abc";
  // Written as a raw TYPE_ACTION value under $AssistAction on an agent-kind design note, so the
  // damaged bytes reach the reader unchanged.
  makeCurrent(builder().addDesignNote(
      db_, notes::automation::NoteKind::Agent, QStringLiteral("Broken"),
      {{QStringLiteral("$AssistAction"), 0, notes::store::encodeRaw(TYPE_ACTION, data)}}));
  EXPECT_EQ(GetAssistAction(QStringLiteral("$AssistAction")), QStringLiteral("abc"));
}

TEST_F(AssistAction, NothingToReadGivesAnEmptyTextAndReleasesWhatWasOpened) {
  // A plain document with only a Form item, so it has no $AssistAction item.
  makeCurrent(builder().addDocument(
      db_, {notes::sample::items::text(QStringLiteral("Form"), QStringLiteral("Memo"))}));
  // Each row names the function to break and how. The first row breaks nothing, since the item is
  // simply absent. boxes is the number of error boxes expected.
  const struct {
    const char* what;
    const char* function;
    STATUS status;  // 0: the function is missing instead
    int boxes;
  } cases[] = {
      {"no such item", nullptr, 0, 0},
      {"database not opened", "NSFDbOpen", ERR_NOEXIST, 0},
      {"note not opened", "NSFNoteOpen", ERR_INVALID_NOTE, 0},
      {"no item information", "NSFItemInfo", 0, 1},
  };
  for (const auto& c : cases) {
    // A new recorder and tracker per row keep boxes and handle counts from one case out of the
    // next.
    runtime::RecordingMessageBoxes boxes;
    CapiTracker tracker;
    if (c.function) tracker.failOrRemove(c.function, c.status);
    // Whichever step stops the read, the text is empty; only the missing NSFItemInfo export raises
    // a box, failing statuses pass quietly.
    EXPECT_EQ(GetAssistAction(QStringLiteral("$AssistAction")), QString()) << c.what;
    ASSERT_EQ(static_cast<int>(boxes.shown().size()), c.boxes) << c.what;
    if (c.boxes) {
      EXPECT_EQ(boxes.prompts()[0], QStringLiteral("Can't find DLL entry point NSFItemInfo in libnnotes.so"));
    }
    // Even when opening stops early, the database and note opened before are closed.
    EXPECT_EQ(tracker.unreleased(), QString()) << c.what;
  }
}

}  // namespace
