#pragma once

class QComboBox;
class QLineEdit;
class QListWidget;

namespace runtime {
class RichTextBox;
}

namespace Globals {

// The main window's controls that the collection batch, the main window's dialogs and the shared
// routines that fill or read the main window work on. The main window implements it from its own form,
// so a control renamed or removed there fails the build instead of a lookup by name coming back empty.
class MainWindowControls {
 public:
  virtual QListWidget* idList() const = 0;                    // the document list
  virtual QListWidget* fldList() const = 0;                   // the field list
  virtual runtime::RichTextBox* txtFieldContent() const = 0;  // the content box
  virtual QLineEdit* txtSearch() const = 0;                   // the search box
  virtual QLineEdit* txtReplace() const = 0;                  // the replace box
  virtual QComboBox* cmbFieldType() const = 0;                // the item type box

 protected:
  ~MainWindowControls() = default;
};

// The main window ("Form1"), or nullptr when it is not loaded.
MainWindowControls* MainWindow();

}  // namespace Globals
