#pragma once

#include <QString>

#include "runtime/error_box.h"
#include "runtime/run_time_error.h"

namespace main_window {

// The main window's name, as its error boxes and the shared routines name it.
inline const QString kForm1 = QStringLiteral("Form1");

// The main window's error trap, for its own handlers and those of its panels: runs the handler's body;
// a run-time error shows the standard error box naming the procedure and the window, "Form1", and the
// window keeps what it shows at that moment.
template <class Body>
void trapForm1Errors(const QString& procedure, Body&& body) {
  try {
    body();
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), procedure, kForm1);
  }
}

}  // namespace main_window
