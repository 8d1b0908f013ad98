#pragma once

#include <QGroupBox>
#include <QStringList>
#include <memory>

namespace Ui {
class FilePanel;
}

namespace main_window {

// The main window's file panel ("Files"): a drive, folder and file list to walk the file system, a file
// opened by a double click or removed, the Notes data and temporary folders at a click, notes.ini
// opened, and the Notes client's processes ended. It shares nothing with the rest of the window; the
// window's attachment buttons, drawn in the panel, work on its folder and files through the functions
// below. Its errors name the window it is part of, "Form1".
class FilePanel : public QGroupBox {
  Q_OBJECT

 public:
  explicit FilePanel(QWidget* parent = nullptr);
  ~FilePanel() override;

  // The folder highlighted in the folder list: the panel's folder unless the user has highlighted
  // another one without opening it.
  QString highlightedFolder() const;
  // The names of the files selected in the file list.
  QStringList selectedFiles() const;
  // The path of a file of the file list: the list's folder and the file name.
  QString fileListPath(const QString& fileName) const;
  // Reads the file list's folder again.
  void refreshFiles();

 public slots:
  void cmdDataDir_Click();
  void cmdTempDir_Click();
  void Drive1_Change();
  void Dir1_Change();
  void File1_DblClick();
  // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt; x and y in twips.
  void Dir1_MouseDown(int button, int shift, int x, int y);
  void File1_MouseDown(int button, int shift, int x, int y);
  void cmdRemoveFile_Click();
  void cmdIni_Click();
  void cmdKillNotes_Click();

 private:
  void connectHandlers();
  // Shows a folder: the drive that holds it, the folder, its files.
  void showFolder(const QString& folder);

  std::unique_ptr<Ui::FilePanel> ui_;
};

}  // namespace main_window
