#pragma once

#include <vector>

class QComboBox;

namespace Globals {

// A window whose server boxes GetServerList2 and GetServerListNS fill: the main window, the copy and
// move dialog, the database picker and the database operations window implement it from their own
// forms, so a box renamed there fails the build instead of a lookup by name coming back empty.
class ServerBoxWindow {
 public:
  // The window's server boxes, in the order they are served.
  virtual std::vector<QComboBox*> serverBoxes() const = 0;

 protected:
  ~ServerBoxWindow() = default;
};

}  // namespace Globals
