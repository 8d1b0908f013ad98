/*
 * Tests GetItemSize, which returns the byte size of an item in the current note as stored. For a
 * "$FILE" item it instead returns the size recorded in gAttachSizes for the file named on the
 * selected line of the main window's field list. The fixture stores a note with text, text list,
 * number, note reference and rich text items and two attachments, and storedLength gives each raw
 * value length to compare with. Failures return 0; some also show a message box, recorded by
 * boxes_, and a missing current document is raised to the caller.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <functional>

#include "main_window/form1.h"
#include "notes_access/item_size.h"
#include "notes_access/shared_state.h"
#include "notes_platform/store/unid.h"
#include "notes_platform/store/value_codec.h"
#include "runtime/run_time_error.h"
#include "test_capi_fixture.h"
#include "test_capi_tracking.h"
#include "tests/common/recording_message_boxes.h"
#include "tests/common/run_time_failure.h"

namespace {

using namespace Globals;
using notes::sample::items::number;
using notes::sample::items::text;
using notes::sample::items::texts;

class ItemSize : public CapiRoutineTest {
 protected:
  void SetUp() override {
    CapiRoutineTest::SetUp();
    db_ = builder().createDatabase(QString(), QStringLiteral("test.nsf"), QStringLiteral("Test"));
    notes::store::Item ref{QStringLiteral("$REF"), ITEM_SUMMARY,
                           notes::store::encodeNoteRefList({*notes::store::Unid::fromText(
                               QStringLiteral("0123456789ABCDEF0123456789ABCDEF"))})};
    items_ = {text(QStringLiteral("Subject"), QStringLiteral("abc")),
              texts(QStringLiteral("Tags"), {QStringLiteral("ab"), QStringLiteral("c")}),
              number(QStringLiteral("Count"), 3), ref,
              notes::sample::items::richText(QStringLiteral("Body"),
                                             notes::sample::items::plainText(QStringLiteral("one\ntwo")))};
    makeCurrent(builder().addDocument(
        db_, items_, {{QStringLiteral("a.txt"), QByteArray(700, 'x')}, {QStringLiteral("b.txt"), "hello"}}));
  }

  // Gives the byte length of the named item's value as the fixture stored it, or -1 when no item
  // has that name.
  qsizetype storedLength(const QString& name) const {
    for (const notes::store::Item& item : items_)
      if (item.isNamed(name)) return item.value.size();
    return -1;
  }

  // The main window with the field list lines of the attachments, the given one selected.
  void selectLine(Form1& main, const QString& line) {
    // ASSERT_ macros in a void helper return only from the helper, so the calling test carries on
    // after a failed lookup.
    auto* fldList = main.findChild<QListWidget*>(QStringLiteral("fldList"));
    ASSERT_TRUE(fldList);
    fldList->clear();
    fldList->addItems(
        {QStringLiteral("$FILE:   a.txt"), QStringLiteral("$FILE:   b.txt"), QStringLiteral("Subject: abc")});
    // The line must match exactly one entry, including the blanks after "$FILE:".
    const auto found = fldList->findItems(line, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    fldList->setCurrentItem(found[0]);
  }

  notes::sample::DatabaseRef db_;
  std::vector<notes::store::Item> items_;
};

TEST_F(ItemSize, TheStoredLengthLessTheListOverhead) {
  CapiTracker tracker;
  ASSERT_EQ(storedLength(QStringLiteral("Tags")), 11);
  // Text lists lose 6 bytes of list overhead and note-reference lists lose 2. Single texts and
  // rich text keep their whole stored length, Count is expected at a fixed 10, and an unknown name
  // gives 0.
  const struct {
    const char* name;
    qsizetype expected;
  } cases[] = {
      {"Tags", 5},  // a text list: 11 bytes less 6
      {"$REF", storedLength(QStringLiteral("$REF")) - 2},
      {"Subject", storedLength(QStringLiteral("Subject"))},  // type word included
      {"Count", 10},
      {"Body", storedLength(QStringLiteral("Body"))},
      {"subject", storedLength(QStringLiteral("Subject"))},  // names compare without regard to case
      {"NoSuchItem", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GetItemSize(QString::fromLatin1(c.name)), c.expected) << c.name;
  EXPECT_EQ(tracker.unreleased(), QString());
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(ItemSize, AnItemNotYetSavedHasNoSize) {
  // The item exists only in memory, so the stored note has nothing by that name: the size is 0 and
  // no box is shown.
  state().gDoc->ReplaceItemValue(QStringLiteral("Fresh"), QStringLiteral("not saved"));
  EXPECT_EQ(GetItemSize(QStringLiteral("Fresh")), 0);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(ItemSize, AnAttachmentLineShowsTheSizeRecordedForItsFile) {
  // Add takes the value first and the key second, so each file name maps to its size written as
  // text.
  state().gAttachSizes.Add(QStringLiteral("700"), QStringLiteral("a.txt"));
  state().gAttachSizes.Add(QStringLiteral("5"), QStringLiteral("b.txt"));
  Form1 main;
  selectLine(main, QStringLiteral("$FILE:   a.txt"));
  // The size follows the file name on the selected line, not the "$FILE" argument, which is the
  // same in both calls.
  EXPECT_EQ(GetItemSize(QStringLiteral("$FILE")), 700);
  selectLine(main, QStringLiteral("$FILE:   b.txt"));
  EXPECT_EQ(GetItemSize(QStringLiteral("$FILE")), 5);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(ItemSize, AnAttachmentWithoutARecordedSizeShowsTheFailedLookup) {
  CapiTracker tracker;
  Form1 main;
  selectLine(main, QStringLiteral("$FILE:   a.txt"));
  // With no recorded size the lookup fails, the message for an invalid call is shown with OK only,
  // and the size is 0.
  EXPECT_EQ(GetItemSize(QStringLiteral("$FILE")), 0);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].prompt, QStringLiteral("Invalid procedure call or argument"));
  EXPECT_EQ(boxes_.shown()[0].buttons, runtime::vbOKOnly);
  EXPECT_EQ(boxes_.shown()[0].title, runtime::kProgramTitle);
  EXPECT_EQ(tracker.unreleased(), QString());
}

TEST_F(ItemSize, OnlyBlanksAroundTheAttachmentsNameAreTrimmed) {
  state().gAttachSizes.Add(QStringLiteral("700"), QStringLiteral("a.txt"));
  Form1 main;
  auto* fldList = main.findChild<QListWidget*>(QStringLiteral("fldList"));
  ASSERT_TRUE(fldList);
  // A tab comes between the colon and the name, and a blank follows the name. Only blanks are
  // trimmed, so the key looked up still starts with the tab.
  fldList->addItem(QStringLiteral("$FILE:\ta.txt "));
  fldList->setCurrentRow(fldList->count() - 1);
  EXPECT_EQ(GetItemSize(QStringLiteral("$FILE")), 0);  // "\ta.txt" has no recorded size
  EXPECT_EQ(boxes_.prompts(), std::vector<QString>{QStringLiteral("Invalid procedure call or argument")});
}

TEST_F(ItemSize, FailuresGiveNothingAndReleaseWhatWasOpened) {
  const struct {
    const char* what;
    const char* function;
    STATUS status;  // 0: the function is missing instead
    int boxes;
  } cases[] = {
      {"database not opened", "NSFDbOpen", ERR_NOEXIST, 0},
      {"note not opened", "NSFNoteOpen", ERR_INVALID_NOTE, 0},
      {"no item information", "NSFItemInfo", 0, 1},
  };
  // Each case creates its own recorder, so the box count belongs to that case alone. A failing
  // open gives 0 without a box, while a missing NSFItemInfo shows one box.
  for (const auto& c : cases) {
    runtime::RecordingMessageBoxes boxes;
    CapiTracker tracker;
    tracker.failOrRemove(c.function, c.status);
    EXPECT_EQ(GetItemSize(QStringLiteral("Subject")), 0) << c.what;
    EXPECT_EQ(static_cast<int>(boxes.shown().size()), c.boxes) << c.what;
    EXPECT_EQ(tracker.unreleased(), QString()) << c.what;
  }
}

TEST_F(ItemSize, AFailureWhileReleasingShowsItsDescriptionAndKeepsTheSize) {
  CapiTracker tracker;
  // Without NSFNoteClose the note cannot be closed, yet the size already read is returned and the
  // failure is shown by its description.
  tracker.remove("NSFNoteClose");
  EXPECT_EQ(GetItemSize(QStringLiteral("Subject")), storedLength(QStringLiteral("Subject")));
  EXPECT_EQ(boxes_.prompts(),
            std::vector<QString>{QStringLiteral("Can't find DLL entry point NSFNoteClose in libnnotes.so")});
  EXPECT_EQ(tracker.unreleased(), QStringLiteral("1 note"));  // the rest was given back all the same
  tracker.releaseLeftovers();
}

TEST_F(ItemSize, WithoutACurrentDocumentTheCallerGetsTheError) {
  // Error 91 reaches the caller through failureOf, and no box is shown.
  state().gDoc.reset();
  EXPECT_EQ(failureOf([] { GetItemSize(QStringLiteral("Subject")); }).number(), 91);
  EXPECT_TRUE(boxes_.shown().empty());
}

}  // namespace
