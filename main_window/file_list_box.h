#pragma once

#include <QListWidget>

namespace main_window {

// The file list of the file panel: the names of the files in one folder, without their folder,
// in name order. It starts at the process's current folder.
class FileListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit FileListBox(QWidget* parent = nullptr);

  QString path() const { return path_; }
  // Shows the files of an existing folder; false, and nothing changes, when there is no such folder.
  bool setPath(const QString& path);
  // Reads the folder again; the selected file stays selected while it is there.
  void refresh();

 private:
  QString path_;
};

}  // namespace main_window
