#pragma once

class QWidget;

namespace runtime {

// Puts a window's controls (layoutControls) that take the focus into its focus chain in the order of
// their "TabIndex", so that Tab reaches them in that order. For a window made of panels with .ui files
// of their own: no one .ui file can name the controls of another.
void orderTabStops(QWidget* window);

}  // namespace runtime
