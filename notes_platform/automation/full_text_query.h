#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Full-text queries in the platform's syntax: words and "phrases"; AND (&), OR (|, ",", ACCRUE), NOT
// (!); parentheses; the wildcards * and ? inside words; [Field] CONTAINS and FIELD Field CONTAINS to
// look in one item. Words next to each other must all occur. Case and accents do not count.
namespace notes::automation {

// How deeply parentheses, NOT and CONTAINS may nest.
inline constexpr int kMaxFullTextQueryDepth = 64;

struct QueryNode {
  enum class Kind { Word, Phrase, And, Or, Not, Field };  // And and Or have two or more children
  Kind kind = Kind::Word;
  QStringList words;  // Word: one word, Phrase: its words (each may hold wildcards)
  QString field;      // Field: the item name; its one child is what the item must contain
  std::vector<std::unique_ptr<QueryNode>> children;
};

// How many distinct words and phrases a query may hold (a word repeated in the same list of terms
// counts once).
inline constexpr qsizetype kMaxFullTextQueryTerms = 1000;

// Nothing for a query whose syntax is wrong, that asks for nothing, that nests deeper than
// kMaxFullTextQueryDepth (tooDeep then says so) or that holds more than kMaxFullTextQueryTerms terms
// (tooComplex then says so).
std::unique_ptr<QueryNode> parseFullTextQuery(const QString& query, bool* tooDeep = nullptr,
                                              bool* tooComplex = nullptr);

// The same query in SQLite FTS5 syntax, when FTS5 can say it (no field, wildcards only as a word's
// last character, NOT only as "and not"); nothing otherwise.
std::optional<QString> toFts5Query(const QueryNode& query);

// The words of a text as the index sees them: runs of letters and digits, without case and accents.
QStringList fullTextTokens(const QString& text);

// Whether a document matches the query. tokensOf("") gives the tokens of the document's whole
// searchable text, tokensOf(name) those of its items of that name.
bool matchesQuery(const QueryNode& query, const std::function<QStringList(const QString& field)>& tokensOf);

}  // namespace notes::automation
