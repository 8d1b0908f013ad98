#include <gtest/gtest.h>

#include "automation_test_support.h"
#include "notes_platform/automation/design_kinds.h"
#include "notes_platform/automation/full_text_query.h"
#include "notes_platform/automation/rich_text_format.h"

using namespace automation_test;

class FullTextTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    store = home.createDatabase("apps/discuss.nsf", "Discussion");
    budget = addDocument(
        *store, {{"Subject", "Budget meeting"}, {"Topic", "finance"}, {"Tags", QStringList{"q3", "plan"}}});
    holiday = addDocument(*store, {{"Subject", "Holiday plans"}, {"Topic", "Café"}});
    notes::automation::RichText body;
    body.appendText("The quarterly budget review was moved.");
    notes::store::Note withBody;
    withBody.appendItem({"Subject", ITEM_SUMMARY, notes::store::encodeText(u"Review")});
    withBody.appendItem({"Body", 0, body.encode()});
    review = saveNote(*store, withBody);
    addDocument(*store, {{"$Name", profileNoteName("Setup")}, {"Note", "budget"}});
    if (GetParam()) store->createFullTextIndex();
    db = backEndSession()->GetDatabase("", "apps/discuss.nsf");
  }

  QList<NOTEID> search(const QString& query) {
    QList<NOTEID> out;
    auto found = db->FTSearch(query, 0);
    for (auto doc = found->GetFirstDocument(); doc; doc = found->GetNextDocument(doc))
      out << doc->NoteID().toUInt(nullptr, 16);
    std::sort(out.begin(), out.end());
    return out;
  }

  Installation home;
  std::shared_ptr<notes::store::Database> store;
  NOTEID budget = 0, holiday = 0, review = 0;
  std::shared_ptr<NotesDatabase> db;
};

TEST_P(FullTextTest, TheQuerySyntaxWithAndWithoutAnIndex) {
  EXPECT_EQ(db->isIndexed(), GetParam());
  struct Case {
    const char* query;
    QList<NOTEID> found;
  };
  const std::vector<Case> cases = {
      {"budget", {budget, review}},
      {"BUDGET meeting", {budget}},
      {"budget AND meeting", {budget}},
      {"budget & review", {review}},
      {"holiday OR meeting", {budget, holiday}},
      {"holiday | finance", {budget, holiday}},
      {"budget AND NOT meeting", {review}},
      {"NOT budget", {holiday}},
      {"\"budget review\"", {review}},
      {"\"review budget\"", {}},
      {"(holiday OR review) AND plans", {holiday}},
      {"bud*", {budget, review}},
      {"pl?n*", {budget, holiday}},
      {"*arter*", {review}},
      {"cafe", {holiday}},
      {"[Subject] CONTAINS budget", {budget}},
      {"FIELD Topic CONTAINS finance", {budget}},
      {"[Tags] CONTAINS plan AND [Subject] CONTAINS meeting", {budget}},
      {"setup", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(search(c.query), c.found) << c.query;

  EXPECT_EQ(db->FTSearch("budget", 1)->Count(), 1);
  for (const char* wrong : {"", "budget AND", "(budget", "\"budget", "[Subject budget", "[Subject] budget",
                            "]", "budget ] plans"})
    EXPECT_EQ(NOTES_ERROR(db->FTSearch(wrong, 0)), error::QueryNotUnderstood) << wrong;
}

TEST_P(FullTextTest, SavesAreFoundAtOnce) {
  auto doc = db->GetDocumentByID(hexId(holiday));
  doc->ReplaceItemValue("Subject", "Skiing trip");
  doc->Save(true, false);
  EXPECT_EQ(search("skiing"), QList<NOTEID>{holiday});
  EXPECT_EQ(search("holiday"), QList<NOTEID>{});
}

INSTANTIATE_TEST_SUITE_P(IndexedOrNot, FullTextTest, ::testing::Bool());

TEST(FullTextQuery, OnlyWhatFts5CanSayGoesToTheIndex) {
  const auto fts5 = [](const char* query) {
    auto parsed = notes::automation::parseFullTextQuery(query);
    return parsed ? notes::automation::toFts5Query(*parsed).value_or("(scan)") : QString("(wrong)");
  };
  EXPECT_EQ(fts5("Budget"), "\"budget\"");
  EXPECT_EQ(fts5("a b | c"), "((\"a\") AND (\"b\")) OR (\"c\")");
  EXPECT_EQ(fts5("a AND NOT b"), "(\"a\") NOT (\"b\")");
  EXPECT_EQ(fts5("bud*"), "\"bud\"*");
  EXPECT_EQ(fts5("\"x\"\" y\""), "(\"x\") AND (\"y\")");  // quotes never reach FTS5 inside a word
  EXPECT_EQ(fts5("NOT a"), "(scan)");
  EXPECT_EQ(fts5("b?d"), "(scan)");
  EXPECT_EQ(fts5("[Subject] CONTAINS a"), "(scan)");
  EXPECT_EQ(fts5("a OR"), "(wrong)");
}

// Long queries: a flat list of many terms is one flat query, with or without an index; nesting beyond
// the limit is refused with its own error instead of exhausting the stack.
TEST_P(FullTextTest, LongFlatQueriesWorkAndDeepNestingIsRefused) {
  const auto repeated = [](const QString& part, int times, const QString& separator) {
    return QStringList(times, part).join(separator);
  };
  EXPECT_EQ(search(repeated("budget", 30000, " AND ")), (QList<NOTEID>{budget, review}));
  EXPECT_EQ(search(repeated("budget", 2000, " ") + " meeting"), QList<NOTEID>{budget});
  EXPECT_EQ(search(repeated("nothing", 3000, " OR ") + " OR holiday"), QList<NOTEID>{holiday});
  EXPECT_EQ(search(repeated("(", 40, "") + "holiday" + repeated(")", 40, "")), QList<NOTEID>{holiday});
  for (const QString& deep :
       {repeated("(", 50000, "") + "budget" + repeated(")", 50000, ""),
        repeated("NOT ", 50000, "") + "budget", repeated("[Subject] CONTAINS ", 50000, "") + "budget"})
    EXPECT_EQ(NOTES_ERROR(db->FTSearch(deep, 0)), error::QueryTooDeep);
}

// A pasted text as a query: a word repeated in one list of terms is asked once, so 100,000 repeats cost
// what one does; more distinct terms than the limit are refused rather than left to the index's cost,
// which grows faster than their number.
TEST_P(FullTextTest, RepeatedWordsCountOnceAndTooManyTermsAreTooComplex) {
  const auto distinct = [](qsizetype count) {
    QStringList words;
    for (qsizetype i = 0; i < count; ++i) words << QStringLiteral("w%1").arg(i);
    return words;
  };
  EXPECT_EQ(search(QStringList(100000, "budget").join(' ')), (QList<NOTEID>{budget, review}));
  EXPECT_EQ(search(QStringList(50000, "Holiday").join(" OR ") + " OR meeting"),
            (QList<NOTEID>{budget, holiday}));
  EXPECT_EQ(search("budget (" + distinct(kMaxFullTextQueryTerms - 2).join(" OR ") + " OR review)"),
            QList<NOTEID>{review});
  for (const QString& query :
       {distinct(kMaxFullTextQueryTerms + 1).join(' '), distinct(100000).join(" OR ")}) {
    EXPECT_EQ(NOTES_ERROR(db->FTSearch(query, 0)), error::QueryTooComplex);
    EXPECT_EQ(NOTES_ERROR_TEXT(db->FTSearch(query, 0)), "Query is too complex");
  }
}
