#pragma once

#include <QListWidgetItem>

class QListWidget;
class QString;

namespace runtime {

// A line of one of the windows' lists. Sorted lists keep their lines in ascending order without regard
// to case, which QListWidgetItem's own comparison does not do.
class ListLineItem : public QListWidgetItem {
 public:
  explicit ListLineItem(const QString& text);
  bool operator<(const QListWidgetItem& other) const override;
  void setData(int role, const QVariant& value) override;
  void read(QDataStream& in) override;

 private:
  void keepText(const QString& text);

  // The text the comparison reads, kept beside the item's data: a line added to a long sorted list is
  // compared with many others, and reading each one's text from its data would copy it every time.
  QString text_;
  bool ascii_ = true;  // text_ is plain ASCII, which compares without case by a simple loop
};

// Adds a line to a list; a sorted list puts it in its place (lines added any other way sort by case).
// In a list whose "checkBoxes" property is set, the line gets an unchecked check box: a checked line
// counts as selected.
QListWidgetItem* addListLine(QListWidget* list, const QString& text);

}  // namespace runtime
