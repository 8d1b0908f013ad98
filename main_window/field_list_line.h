#pragma once

#include <QString>
#include <QStyledItemDelegate>

namespace main_window {

// A line of the main window's field list: the item name and ": ", blanks up to the column where every
// item's text starts (width: the longest name plus ": " of the listing), then the item's text.
QString fieldListLine(const QString& name, const QString& text, int width);

// The item name of a field-list line: the text before its first ": ", the whole line when it has none.
QString fieldNameOf(const QString& line);

// The text of a field-list line after its first ": ", trimmed.
QString fieldTextOf(const QString& line);

// Draws each line of a list on one row, its line ends shown as a mark: an item's text may hold several
// lines, and the list keeps the text as it is.
class OneRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& value, const QLocale& locale) const override;
};

}  // namespace main_window
