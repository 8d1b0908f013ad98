#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace runtime {

// Flags of the common file dialog.
enum : int {
  cdlOFNOverwritePrompt = 0x2,  // a save dialog asks before it names an existing file
  cdlOFNFileMustExist = 0x1000  // an open dialog accepts only an existing file
};

// The common file dialog: set its properties, show it, read FileName back. The filter text lists
// description and pattern pairs separated by "|" ("Text (*.txt)|*.txt|All (*.*)|*.*"); several patterns
// of one entry are separated by ";", and an entry without a pattern lists every file. When the user
// cancels, FileName and FileTitle keep what they held, and with CancelError set the show call fails
// with error 32755.
class CommonDialog {
 public:
  QString DialogTitle;
  QString Filter;
  int FilterIndex = 1;  // from 1
  QString InitDir;
  QString FileName;   // the chosen file's full path after OK
  QString FileTitle;  // its name without the folder
  int Flags = 0;
  bool CancelError = false;

  void ShowOpen() { show(false); }
  void ShowSave() { show(true); }

 private:
  void show(bool save);
};

// Qt's name filters for a filter text, one for each entry.
QStringList qtNameFilters(const QString& filter);

struct ShownFileDialog {
  bool save;
  QString title;
  QString filter;
  int filterIndex;
  QString initDir;
  QString fileName;  // the name the dialog held when it was shown
  int flags;
};

// Where file dialogs go: by default to the screen. Tests put a recorder in its place.
class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  // Shows the dialog and returns the chosen path, or nothing when it was cancelled.
  virtual std::optional<QString> show(const ShownFileDialog& dialog) = 0;
};

// Puts a service in place of the screen (nullptr restores the screen) and returns the one it replaces.
FileDialogService* installFileDialogService(FileDialogService* service);

}  // namespace runtime
