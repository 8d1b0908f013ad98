// Shows the database operations window on its own, so that its layout can be looked at (for example
// in a screenshot under Xvfb). With a folder as its argument the window works on the sample
// installation built there (when it holds none yet), with the first source database opened.
#include <QApplication>
#include <QListWidget>

#include "db_operations/frm_replic.h"
#include "notes_platform/sample/first_start.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool sample = argc > 1;
  if (sample) {
    qputenv("BRIMLODE_NOTES_HOME", argv[1]);
    QString error;
    if (!notes::sample::ensureSampleInstallation(QString::fromLocal8Bit(argv[1]), &error)) {
      qWarning("%s", qPrintable(error));
      return 1;
    }
  }
  frmReplic window;
  window.show();
  auto* databases = window.findChild<QListWidget*>("lstDBNames");
  if (sample && databases->count() > 0) {
    databases->setCurrentRow(0);
    window.lstDBNames_DblClick();
  }
  return app.exec();
}
