#pragma once

#include <QStringView>
#include <cstdint>
#include <functional>
#include <vector>

// Texts in the order QString::compare(a, b, Qt::CaseInsensitive) gives them (unit by unit, each unit
// case-folded, a shorter text before the longer one it begins), found without folding whole texts at
// every comparison. Texts with surrogates, whose folding depends on the pair, are left to QString.
namespace notes::automation {

bool hasSurrogates(QStringView text);

// For texts without surrogates.
int compareTexts(QStringView a, QStringView b);

// Orders the positions by their texts (textOf, without surrogates; they must stay in place while this
// runs), descending if asked; positions whose texts are equal are ordered by tie (a less-than).
void sortByText(std::vector<std::uint32_t>::iterator begin, std::vector<std::uint32_t>::iterator end,
                const std::function<QStringView(std::uint32_t)>& textOf, bool descending,
                const std::function<bool(std::uint32_t, std::uint32_t)>& tie);

}  // namespace notes::automation
