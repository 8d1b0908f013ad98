#pragma once

#include <QString>
#include <QStyledItemDelegate>

class QListWidget;
class QListWidgetItem;

namespace main_window {

// A line of the main window's field list: the item name and ": ", blanks up to the column where every
// item's text starts (width: the longest name plus ": " of the listing), then the item's text.
QString fieldListLine(const QString& name, const QString& text, int width);

// The item name of a field-list line: the text before its first ": ", the whole line when it has none.
QString fieldNameOf(const QString& line);

// Adds a line to the field list and keeps the item's name with its row. A name may itself hold ": "
// ("Subject: evil"), so the line's text cannot tell where the name ends; whatever acts on a row acts
// on the item the row shows.
QListWidgetItem* addFieldListLine(QListWidget* list, const QString& name, const QString& line);

// The item name of a field-list row: the name kept with it, or for a row added without one the name
// its text gives (fieldNameOf of the text).
QString fieldNameOf(const QListWidgetItem& row);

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
