#pragma once

#include <QListWidget>
#include <QString>

// What the window's lists offer as the user's choice: the current entry (the one that has the focus,
// the last clicked) and whether it is also selected.
namespace db_operations {

// The current entry's text; "" when the list has no current entry.
inline QString currentText(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item ? item->text() : QString();
}

inline bool currentIsSelected(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item && item->isSelected();
}

}  // namespace db_operations
