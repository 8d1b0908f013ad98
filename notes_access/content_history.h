#pragma once

#include <QString>
#include <cstdint>

#include "runtime/collection.h"

// The content history of the main window's content box (gContentHistory): each distinct text the box
// has shown, keyed by its running number.
namespace Globals {

// The history keeps its newest texts up to this many characters in all (about 8 MB); the oldest are
// dropped past it. The newest text always stays, however long.
inline constexpr qsizetype kContentHistoryMaxCharacters = 4'000'000;

// Whether the history holds a text equal to text (exact comparison).
bool ContentHistoryHolds(const runtime::Collection& history, const QString& text);

// Adds text under the running number as decimal text, then drops the oldest texts while the history
// holds more than kContentHistoryMaxCharacters characters.
void AddToContentHistory(runtime::Collection& history, const QString& text, std::int16_t number);

}  // namespace Globals
