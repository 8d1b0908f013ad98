#include <gtest/gtest.h>

#include "notes_platform/formula/value.h"

using formula::DateTime;
using formula::Value;

namespace {

// One value of each kind a value can hold, the default empty text and a text list without entries
// among them.
std::vector<Value> samples() {
  return {Value(),
          Value::texts({}),
          Value::texts({"a", "b"}),
          Value::numbers({1.5, -2}),
          Value::boolean(true),
          Value::times({DateTime{2460000, 0, true, false}}),
          Value::error("broken")};
}

}  // namespace

// A value holds the list of its own type only: copying, moving and assigning it over a value of any
// other type gives the same value, and the other types' lists read as empty.
TEST(ValueTest, CopiesMovesAndAssignmentsAcrossTypesKeepTheValue) {
  for (const Value& from : samples()) {
    for (const Value& over : samples()) {
      Value copied = over;
      copied = from;
      EXPECT_EQ(copied, from);
      Value moved = over;
      Value source = from;
      moved = std::move(source);
      EXPECT_EQ(moved, from);
      Value constructed(std::move(copied));
      EXPECT_EQ(constructed, from);
    }
    EXPECT_EQ(from.numberList().isEmpty(), !from.isNumber());
    EXPECT_EQ(from.timeList().isEmpty(), !from.isTime());
    EXPECT_EQ(from.errorMessage().isEmpty(), !from.isError());
    if (!from.isText()) {
      EXPECT_TRUE(from.textList().isEmpty());
      EXPECT_EQ(from.textAt(0), QString());
    }
  }
  EXPECT_EQ(Value().textList(), QStringList{QString()});
  EXPECT_EQ(Value().size(), 1);
}

// A value read into again becomes a text list whatever it held, with the entries it held as a text list.
TEST(ValueTest, ReuseAsTextsMakesATextList) {
  for (const Value& sample : samples()) {
    Value value = sample;
    QStringList& texts = value.reuseAsTexts();
    EXPECT_EQ(texts,
              sample.isText() && sample.size() > 0 && sample != Value() ? sample.textList() : QStringList());
    texts = {"x"};
    EXPECT_EQ(value, Value::text("x"));
  }
}
