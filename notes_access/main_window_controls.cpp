#include "notes_access/main_window_controls.h"

#include <QWidget>

#include "notes_access/form_lookup.h"

namespace Globals {

MainWindowControls* MainWindow() {
  return dynamic_cast<MainWindowControls*>(FindForm(QStringLiteral("Form1")));
}

}  // namespace Globals
