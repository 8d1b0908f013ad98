#pragma once

#include <QString>
#include <vector>

#include "notes_platform/store/item.h"

// The documents every benchmark works on, as real mail and discussion databases hold them: about 30
// items and 2.3 KB of values each, a 1.4 KB rich-text Body among them. Document number n is always the
// same document, so that ours and raw SQLite, and one run and the next, see the same data.
namespace bench {

// The items of document number n (from 0):
//  - Form: "Reply" for every fourth document (n % 4 == 3), "Memo" for the others;
//  - Subject: "A special offer, number <n>" for every third document (n % 3 == 0), a meeting's
//    minutes otherwise; the selection formula kSelection picks the memos about an offer;
//  - Amount: n * 1.25; Body: rich text of ordinary words, with kRareWord in one document of a thousand
//    (n % 1000 == 500), so that full-text search has a rare word to find;
//  - names, dates, lists and short texts as a mail file has them.
std::vector<notes::store::Item> realisticItems(int n);

inline constexpr char kRareWord[] = "quetzalcoatl";
// A selection formula on two items, and whether document n meets it.
inline const QString kSelection = QStringLiteral(R"(SELECT Form = "Memo" & @Contains(Subject; "offer"))");
inline bool selected(int n) {
  return n % 4 != 3 && n % 3 == 0;
}

// The byte size of the values of a set of items, data type words included.
qsizetype valueBytes(const std::vector<notes::store::Item>& items);

}  // namespace bench
