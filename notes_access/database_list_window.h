#pragma once

#include <QString>

class QListWidget;

namespace Globals {

// The two database lists a window may have: the source list lstDBNames and the target list
// lstDBNamesDest.
enum class DatabaseListRole { Source, Target };

// Which databases a list keeps, as the window's boxes give it.
struct DatabaseListFilter {
  QString pathMask;      // a path must contain it, without regard to case; empty keeps every path
  QString templateName;  // the template name must be it, without regard to case; empty keeps all
};

// A window whose database lists GetDbs fills: the copy and move dialog, the database picker and the
// database operations window implement it from their own forms, so a list or mask renamed there fails
// the build instead of a lookup by name coming back empty.
class DatabaseListWindow {
 public:
  // The window's list of that role, or nullptr when it has none.
  virtual QListWidget* databaseList(DatabaseListRole role) const = 0;
  // What the list of that role keeps; by default every database.
  virtual DatabaseListFilter databaseListFilter(DatabaseListRole) const { return {}; }

 protected:
  ~DatabaseListWindow() = default;
};

}  // namespace Globals
