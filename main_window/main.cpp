#include <QApplication>

#include "main_window/first_start.h"
#include "main_window/form1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brimlode"));
  // Hidden to the notification area, the program goes on running.
  QApplication::setQuitOnLastWindowClosed(false);
  prepareNotesInstallation();
  Form1 window;
  window.Form_Load();
  window.show();
  return QApplication::exec();
}
