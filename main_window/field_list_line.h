#pragma once

#include <QString>

namespace main_window {

// A line of the main window's field list: the item name and ": ", blanks up to the column where every
// item's text starts (width: the longest name plus ": " of the listing), then the item's text.
QString fieldListLine(const QString& name, const QString& text, int width);

// The item name of a field-list line: the text before its first ": ", the whole line when it has none.
QString fieldNameOf(const QString& line);

// The text of a field-list line after its first ": ", trimmed.
QString fieldTextOf(const QString& line);

}  // namespace main_window
