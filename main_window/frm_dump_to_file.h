#pragma once

#include <QDialog>
#include <memory>

#include "runtime/file_dialog.h"

namespace Ui {
class frmDumpToFile;
}

// Writes the main window's field list to a text file: the item names alone, or each line cut to a
// chosen width. Modeless; OK, Cancel and its close box unload it, so every opening starts from the
// design-time values.
class frmDumpToFile : public QDialog {
  Q_OBJECT

 public:
  // The window's name, as its error boxes and the shared routines name it.
  static inline const QString kForm = QStringLiteral("frmDumpToFile");

  explicit frmDumpToFile(QWidget* parent = nullptr);
  ~frmDumpToFile() override;

  // The dialog that "..." shows to choose the dump file; it keeps the last name chosen.
  runtime::CommonDialog& cmdDialog1() { return cmdDialog1_; }

  // The width a width text gives: its leading number rounded halves to even, 80 for anything below 1;
  // overflow (error 6) above 32,767.
  static int dumpWidth(const QString& widthText);
  // One line of the dump for a field-list entry.
  static QString dumpLine(const QString& entry, bool withContent, int width);

 public slots:
  void Form_Load();
  void cmdOpenFile_Click();
  void cmdOK_Click();
  void cmdCancel_Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Hides the dialog and unloads it.
  void unload();

  std::unique_ptr<Ui::frmDumpToFile> ui_;
  runtime::CommonDialog cmdDialog1_;
  bool loaded_ = false;
};
