#include "runtime/list_line.h"

#include <QListWidget>
#include <QString>
#include <algorithm>

namespace runtime {

namespace {

// The order of two ASCII texts without regard to case, as QString::compare gives it: letters compare
// by their lower case.
int compareAsciiWithoutCase(const QString& a, const QString& b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    char16_t x = a[i].unicode();
    char16_t y = b[i].unicode();
    if (x >= u'A' && x <= u'Z') x += u'a' - u'A';
    if (y >= u'A' && y <= u'Z') y += u'a' - u'A';
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

ListLineItem::ListLineItem(const QString& text) : QListWidgetItem(text) {
  keepText(text);
}

void ListLineItem::keepText(const QString& text) {
  text_ = text;
  ascii_ = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool ListLineItem::operator<(const QListWidgetItem& other) const {
  const auto* line = dynamic_cast<const ListLineItem*>(&other);
  const QString otherText = line ? QString() : other.text();
  const QString& b = line ? line->text_ : otherText;
  const int order = line && ascii_ && line->ascii_ ? compareAsciiWithoutCase(text_, b)
                                                   : QString::compare(text_, b, Qt::CaseInsensitive);
  // Lines that differ only in case keep one fixed order, whatever order they were added in.
  return order != 0 ? order < 0 : text_ < b;
}

void ListLineItem::setData(int role, const QVariant& value) {
  QListWidgetItem::setData(role, value);
  if (role == Qt::DisplayRole || role == Qt::EditRole) keepText(text());
}

void ListLineItem::read(QDataStream& in) {
  QListWidgetItem::read(in);
  keepText(text());
}

QListWidgetItem* addListLine(QListWidget* list, const QString& text) {
  auto* item = new ListLineItem(text);
  // The flag is a dynamic property; asking for it by name would first search the list's class
  // properties, which costs more than the rest of adding a line.
  if (list->dynamicPropertyNames().contains("checkBoxes") && list->property("checkBoxes").toBool()) {
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // Added only once fully constructed, so that a sorted list places it by the comparison above.
  list->addItem(item);
  return item;
}

}  // namespace runtime
