/*
 * Tests three routines. addDocTypes fills the gDocTypes collection from ItemTypeTable, and also
 * the "cmbFieldType" box when a main window exists. DocTypeDescription looks a description up by
 * its code, and ItemTypeCodeText reads the code back out of a description. The fixture resets
 * shared state before and after each test, so the collection starts empty and nothing carries over
 * to the next test.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "main_window/form1.h"
#include "notes_access/item_types.h"
#include "notes_access/shared_state.h"
#include "notes_access/test_seams.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "tests/common/recording_message_boxes.h"
#include "tests/common/run_time_failure.h"

namespace {

using namespace Globals;

class ItemTypes : public ::testing::Test {
 protected:
  void SetUp() override { resetState(); }
  void TearDown() override { resetState(); }

  runtime::RecordingMessageBoxes boxes_;
};

// The 30 type texts as users see them in the type box, word for word, under their codes.
const struct {
  int code;
  const char* text;
} kTypeTexts[] = {
    {16, "ACTIONCD (16): means saved action CD records; non-Computable; canonical form"},
    {17, "ASSISTANTINFO (17): means saved assistant information; non-Computable; canonical form"},
    {1084, "ATTACHMENT (1084) means file attachment"},
    {1076, "AUTHORS (1076) means authors"},
    {2, "COLLATION (2). This value is new with Release 6."},
    {1024, "DATETIMES (1024) means date-time value or range of date-time values"},
    {1090, "EMBEDDEDOBJECT (1090) means embedded object"},
    {256, "ERRORITEM (256) means an error occurred while accessing the type"},
    {1536, "FORMULA (1536) means Notes formula"},
    {21, "HTML (21) means HTML source text"},
    {6, "ICON (6) means icon"},
    {20, "LSOBJECT (20) means saved LotusScript Object code for an agent"},
    {25, "MIME_PART (25) means MIME support"},
    {1074, "NAMES (1074) means names"},
    {7, "NOTELINKS (7) means link to a database, view, or document"},
    {4, "NOTEREFS (4) means reference to the parent document"},
    {768, "NUMBERS (768) means number or number list"},
    {1085, "OTHEROBJECT (1085) means other object"},
    {15, "QUERYCD (15) means saved query CD records; non-Computable; canonical form"},
    {1075, "READERS (1075) means readers"},
    {1282, "RFC822Text (1282) means RFC822 Internet mail text"},
    {1, "RICHTEXT (1) means rich text"},
    {8, "SIGNATURE (8) means signature"},
    {1280, "TEXT (1280) means text or text list"},
    {512, "UNAVAILABLE (512) means the item type isn't available"},
    {0, "UNKNOWN (0) means the item type isn't known"},
    {14, "USERDATA (14) means user data"},
    {1792, "USERID (1792) means user ID name"},
    {18, "VIEWMAPDATA (18) means saved ViewMap dataset; non-Computable; canonical form"},
    {19, "VIEWMAPLAYOUT (19) means saved ViewMap layout; non-Computable; canonical form"},
};

TEST_F(ItemTypes, FillTheCollectionAndTheMainWindowsTypeBoxInTableOrder) {
  // The window is created before addDocTypes runs, so its type box exists to be filled.
  Form1 form;
  auto* box = form.findChild<QComboBox*>(QStringLiteral("cmbFieldType"));
  ASSERT_NE(box, nullptr);

  addDocTypes();

  const runtime::Collection& types = state().gDocTypes;
  ASSERT_EQ(types.Count(), 30);
  ASSERT_EQ(box->count(), 30);
  for (int i = 0; i < 30; ++i) {
    const QString text = QString::fromLatin1(kTypeTexts[i].text);
    EXPECT_EQ(box->itemText(i), text);
    // The collection answers both by 1-based position and by the code written as text, and both
    // give the same description.
    EXPECT_EQ(types.Item(i + 1).toString(), text);
    EXPECT_EQ(types.Item(QString::number(kTypeTexts[i].code)).toString(), text);
    // Each entry must sort before the next when case is ignored, so the box lists the types
    // alphabetically.
    if (i > 0) {
      EXPECT_LT(box->itemText(i - 1).compare(box->itemText(i), Qt::CaseInsensitive), 0);
    }
  }
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(ItemTypes, EveryRowsKeyIsTheCodeItsDescriptionNames) {
  // Checks the table against itself: each row's key must be the code that ItemTypeCodeText reads
  // from that row's description.
  for (const ItemTypeRow& row : ItemTypeTable)
    EXPECT_EQ(ItemTypeCodeText(QString::fromLatin1(row.description)), QString::fromLatin1(row.key))
        << row.description;
}

TEST_F(ItemTypes, DescriptionsAreFoundByCodeAndAMissingCodeIsAnError) {
  addDocTypes();
  EXPECT_EQ(DocTypeDescription(1280), QStringLiteral("TEXT (1280) means text or text list"));
  EXPECT_EQ(DocTypeDescription(256),
            QStringLiteral("ERRORITEM (256) means an error occurred while accessing the type"));
  // No row has code 3, so the lookup raises InvalidCall to the caller.
  EXPECT_EQ(failureOf([] { DocTypeDescription(3); }).number(), runtime::err::InvalidCall);  // no description
}

TEST_F(ItemTypes, CodeIsReadBackFromBetweenTheFirstParenthesesOnly) {
  const struct {
    const char* text;
    std::optional<QString> code;
  } cases[] = {
      {"DATETIMES (1024) means date-time value or range of date-time values", QStringLiteral("1024")},
      {"ACTIONCD (16): means saved action CD records; non-Computable; canonical form", QStringLiteral("16")},
      {"A (1) b (2)", QStringLiteral("1")},
      {"()", QString()},
      {"TEXT 1280", std::nullopt},
      {"TEXT (1280", std::nullopt},
      {") (", std::nullopt},
      {"", std::nullopt},
  };
  // Only the first "(" and the next ")" after it count. "()" gives an empty string rather than
  // nullopt, while a missing "(", or a ")" that comes only before it, gives nullopt.
  for (const auto& c : cases) EXPECT_EQ(ItemTypeCodeText(QString::fromLatin1(c.text)), c.code) << c.text;
}

TEST_F(ItemTypes, ASecondCallReportsTheDuplicateKeyAndAddsNothingMore) {
  Form1 form;
  auto* box = form.findChild<QComboBox*>(QStringLiteral("cmbFieldType"));
  addDocTypes();
  // The second call stops at the first duplicate key and reports error 457 once, naming the
  // procedure. Neither the box nor the collection grows past 30.
  addDocTypes();
  EXPECT_EQ(box->count(), 30);
  EXPECT_EQ(state().gDocTypes.Count(), 30);
  EXPECT_EQ(
      boxes_.prompts(),
      (std::vector<QString>{QStringLiteral("Error 457 (This key is already associated with an element of "
                                           "this collection) in procedure addDocTypes of Modul Globals")}));
}

TEST_F(ItemTypes, WithoutTheMainWindowOnlyTheCollectionIsFilled) {
  // No Form1 exists, so only the collection is filled and no error box appears.
  addDocTypes();
  EXPECT_EQ(state().gDocTypes.Count(), 30);
  EXPECT_TRUE(boxes_.shown().empty());
}

}  // namespace
