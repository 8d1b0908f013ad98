// The buttons of the main window that open its dialogs: field dump, design-document copy and move,
// database picker.
// Controls served: cmdDump, cmdDocCopy, cmdDbPicker.
#include <QPushButton>

#include "main_window/form1.h"
#include "main_window/form2.h"
#include "main_window/form3.h"
#include "main_window/frm_dump_to_file.h"
#include "notes_access/window_helpers.h"
#include "runtime/handler.h"
#include "ui_form1.h"

void Form1::connectDialogHandlers() {
  runtime::connectHandler(ui_->cmdDump, &QPushButton::clicked, this, &Form1::cmdDump_Click);
  runtime::connectHandler(ui_->cmdDocCopy, &QPushButton::clicked, this, &Form1::cmdDocCopy_Click);
  runtime::connectHandler(ui_->cmdDbPicker, &QPushButton::clicked, this, &Form1::cmdDbPicker_Click);
}

void Form1::cmdDump_Click() {
  if (ui_->fldList->count() == 0) return;
  if (!frmDumpToFile_) frmDumpToFile_ = new frmDumpToFile(this);
  frmDumpToFile_->show();
  Globals::StayNotOnTop(frmDumpToFile_);
}

void Form1::cmdDocCopy_Click() {
  if (!Form2_) Form2_ = new Form2(this);
  Form2_->exec();
}

void Form1::cmdDbPicker_Click() {
  if (!Form3_) Form3_ = new Form3(this);
  Form3_->exec();
  // The profiles of the database the client now shows, whether or not one was chosen.
  cmdGetProfiels_Click();
}
