#include <gtest/gtest.h>

#include "notes_access/content_history.h"

namespace {

using namespace Globals;

// The history's memory is bounded: past the limit the oldest texts go, the newest always stays, and the
// keys keep their running numbers.
TEST(ContentHistory, KeepsTheNewestTextsUpToTheLimit) {
  runtime::Collection history;
  const qsizetype quarter = kContentHistoryMaxCharacters / 4;
  for (std::int16_t n = 1; n <= 5; ++n) AddToContentHistory(history, QString(quarter, QChar(u'a' + n)), n);
  ASSERT_EQ(history.Count(), 4);
  EXPECT_FALSE(history.Exists(QStringLiteral("1")));
  EXPECT_EQ(history.Item(1).toString(), QString(quarter, u'c'));
  EXPECT_TRUE(ContentHistoryHolds(history, QString(quarter, u'f')));
  EXPECT_FALSE(ContentHistoryHolds(history, QString(quarter, u'b')));

  const QString huge(kContentHistoryMaxCharacters + 1, u'z');
  AddToContentHistory(history, huge, 6);
  ASSERT_EQ(history.Count(), 1);
  EXPECT_EQ(history.Item(QStringLiteral("6")).toString(), huge);
  AddToContentHistory(history, QStringLiteral("small"), 7);
  EXPECT_EQ(history.Count(), 1);
  EXPECT_EQ(history.Item(1).toString(), QStringLiteral("small"));
}

}  // namespace
