#include "main_window/file_list_box.h"

#include <QDir>

namespace main_window {

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent), path_(QDir::current().canonicalPath()) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  refresh();
}

bool FileListBox::setPath(const QString& path) {
  const QDir dir(path);
  if (!dir.exists()) return false;
  path_ = dir.canonicalPath();
  refresh();
  return true;
}

void FileListBox::refresh() {
  const QListWidgetItem* current = currentItem();
  const QString selected = current && current->isSelected() ? current->text() : QString();
  clear();
  addItems(QDir(path_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
  if (selected.isEmpty()) return;
  const QList<QListWidgetItem*> same = findItems(selected, Qt::MatchExactly);
  if (!same.isEmpty()) setCurrentItem(same.first());
}

}  // namespace main_window
