#include "window_factory.h"

#include <QWidget>

#include "db_operations/frm_replic.h"
#include "main_window/about.h"
#include "main_window/form1.h"
#include "main_window/form2.h"
#include "main_window/form3.h"
#include "main_window/frm_dump_to_file.h"

const QStringList& windowNames() {
  static const QStringList names = {"Form1", "Form2", "Form3", "About", "frmDumpToFile", "frmReplic"};
  return names;
}

std::unique_ptr<QWidget> createWindow(const QString& name) {
  if (name == "Form1") return std::make_unique<Form1>();
  if (name == "Form2") return std::make_unique<Form2>();
  if (name == "Form3") return std::make_unique<Form3>();
  if (name == "About") return std::make_unique<About>();
  if (name == "frmDumpToFile") return std::make_unique<frmDumpToFile>();
  if (name == "frmReplic") return std::make_unique<frmReplic>();
  return nullptr;
}
