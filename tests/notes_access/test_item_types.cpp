#include <gtest/gtest.h>

#include <QComboBox>

#include "main_window/form1.h"
#include "notes_access/item_types.h"
#include "notes_access/shared_state.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "tests/common/recording_message_boxes.h"

namespace {

using namespace Globals;

class ItemTypes : public ::testing::Test {
 protected:
  void SetUp() override { resetState(); }
  void TearDown() override { resetState(); }

  runtime::RecordingMessageBoxes boxes_;
};

TEST_F(ItemTypes, FillTheCollectionAndTheMainWindowsTypeBoxInTableOrder) {
  Form1 form;
  auto* box = form.findChild<QComboBox*>(QStringLiteral("cmbFieldType"));
  ASSERT_NE(box, nullptr);

  addDocTypes();

  const runtime::Collection& types = state().gDocTypes;
  ASSERT_EQ(types.Count(), 30);
  ASSERT_EQ(box->count(), 30);
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(box->itemText(i), QString::fromLatin1(ItemTypeTable[i].description));
    EXPECT_EQ(types.Item(i + 1).toString(), box->itemText(i));
    if (i > 0) {
      EXPECT_LT(box->itemText(i - 1).compare(box->itemText(i), Qt::CaseInsensitive), 0);
    }
  }
  EXPECT_EQ(box->itemText(0),
            QStringLiteral("ACTIONCD (16): means saved action CD records; non-Computable; canonical form"));
  EXPECT_EQ(box->itemText(29),
            QStringLiteral("VIEWMAPLAYOUT (19) means saved ViewMap layout; non-Computable; canonical form"));
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(ItemTypes, EveryRowsKeyIsTheCodeItsDescriptionNames) {
  for (const ItemTypeRow& row : ItemTypeTable)
    EXPECT_EQ(ItemTypeCodeText(QString::fromLatin1(row.description)), QString::fromLatin1(row.key))
        << row.description;
}

TEST_F(ItemTypes, DescriptionsAreFoundByCodeAndAMissingCodeIsAnError) {
  addDocTypes();
  EXPECT_EQ(DocTypeDescription(1280), QStringLiteral("TEXT (1280) means text or text list"));
  EXPECT_EQ(DocTypeDescription(256),
            QStringLiteral("ERRORITEM (256) means an error occurred while accessing the type"));
  try {
    DocTypeDescription(3);
    FAIL() << "type 3 has no description";
  } catch (const runtime::RunTimeError& e) {
    EXPECT_EQ(e.number(), runtime::err::InvalidCall);
  }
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
  for (const auto& c : cases) EXPECT_EQ(ItemTypeCodeText(QString::fromLatin1(c.text)), c.code) << c.text;
}

TEST_F(ItemTypes, ASecondCallReportsTheDuplicateKeyAndAddsNothingMore) {
  Form1 form;
  auto* box = form.findChild<QComboBox*>(QStringLiteral("cmbFieldType"));
  addDocTypes();
  addDocTypes();
  EXPECT_EQ(box->count(), 30);
  EXPECT_EQ(state().gDocTypes.Count(), 30);
  EXPECT_EQ(
      boxes_.prompts(),
      (std::vector<QString>{QStringLiteral("Error 457 (This key is already associated with an element of "
                                           "this collection) in procedure addDocTypes of Modul Globals")}));
}

TEST_F(ItemTypes, WithoutTheMainWindowOnlyTheCollectionIsFilled) {
  addDocTypes();
  EXPECT_EQ(state().gDocTypes.Count(), 30);
  EXPECT_TRUE(boxes_.shown().empty());
}

}  // namespace
