// The main window's controls that the collection batch, the dialogs and the shared routines reach
// through Globals::MainWindowControls (idList, fldList, txtFieldContent, txtSearch, txtReplace,
// cmbFieldType) and Globals::ServerBoxWindow (lstServerList). No handlers.
#include "main_window/form1.h"
#include "ui_form1.h"

QListWidget* Form1::idList() const {
  return ui_->idList;
}

QListWidget* Form1::fldList() const {
  return ui_->fldList;
}

runtime::RichTextBox* Form1::txtFieldContent() const {
  return ui_->txtFieldContent;
}

QLineEdit* Form1::txtSearch() const {
  return ui_->txtSearch;
}

QLineEdit* Form1::txtReplace() const {
  return ui_->txtReplace;
}

QComboBox* Form1::cmbFieldType() const {
  return ui_->cmbFieldType;
}

std::vector<QComboBox*> Form1::serverBoxes() const {
  return {ui_->lstServerList};
}
