#pragma once

#include <QString>
#include <vector>

namespace runtime {

// Finding a text in another without regard to case, by positions of the text as it stands: each
// character is compared in its upper-case form, one character for one, so a hit found in "Straße"
// starts where it starts in "Straße" (upper-casing the whole text would make "ß" two letters and move
// every hit after it).

// The text with each character in its simple upper-case form; as long as the text.
QString upperByCharacter(const QString& text);

// The position of the first occurrence of wanted in text at or after from, -1 when there is none (or
// wanted is empty); caseSensitive false compares upper-case forms as above.
qsizetype indexOfText(const QString& text, const QString& wanted, qsizetype from, bool caseSensitive);

// Whether text holds wanted (an empty wanted is held by every text).
bool containsText(const QString& text, const QString& wanted, bool caseSensitive);

// The start of every occurrence of wanted in text, left to right, each search going on after the end
// of the previous hit; nothing for an empty wanted.
std::vector<qsizetype> occurrencesOf(const QString& text, const QString& wanted, bool caseSensitive);

}  // namespace runtime
