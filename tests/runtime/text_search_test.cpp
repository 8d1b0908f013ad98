#include <gtest/gtest.h>

#include "runtime/text_search.h"

namespace {

// Hits without regard to case are where they stand in the text: "ß" is one letter in both forms, so a
// hit after it is not moved.
TEST(TextSearch, HitsWithoutCaseStandWhereTheTextHasThem) {
  const struct {
    const char16_t* text;
    const char16_t* wanted;
    bool caseSensitive;
    std::vector<qsizetype> hits;
  } cases[] = {
      {u"xABxab", u"ab", false, {1, 4}},
      {u"xABxab", u"ab", true, {4}},
      {u"Straße ab", u"ab", false, {7}},
      {u"Straße ab", u"AB", false, {7}},
      {u"GRÜSSE Grüße STRAẞE", u"grüße", false, {7}},
      {u"Straße", u"STRASSE", false, {}},
      {u"\U00010400x\U00010428", u"\U00010428", false, {0, 3}},  // beyond the first plane
      {u"\U00010400x\U00010428", u"\U00010428", true, {3}},
      {u"aaaa", u"aa", false, {0, 2}},  // each search goes on after the previous hit
      {u"abc", u"", false, {}},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    const QString wanted = QString::fromUtf16(c.wanted);
    EXPECT_EQ(runtime::occurrencesOf(text, wanted, c.caseSensitive), c.hits) << text.toStdString();
    EXPECT_EQ(runtime::indexOfText(text, wanted, 0, c.caseSensitive), c.hits.empty() ? -1 : c.hits.front());
    EXPECT_EQ(runtime::containsText(text, wanted, c.caseSensitive), !c.hits.empty() || wanted.isEmpty());
  }
  EXPECT_EQ(runtime::upperByCharacter(QStringLiteral("Straße")), QStringLiteral("STRAßE"));
}

}  // namespace
