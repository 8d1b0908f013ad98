#pragma once

#include <QString>

class QWidget;

// Finding the program's windows by name, for the shared routines that a window names itself to. The
// window found is then reached through an interface it implements (DatabaseListWindow,
// ServerBoxWindow, MainWindowControls), never its controls by name. A window that is not loaded is
// simply not there: the lookup gives nullptr.
namespace Globals {

// The top-level window whose object name is formName ("Form1", "Form2", "Form3", "frmReplic").
QWidget* FindForm(const QString& formName);

}  // namespace Globals
