#include "notes_access/form_lookup.h"

#include <QApplication>
#include <QWidget>

namespace Globals {

QWidget* FindForm(const QString& formName) {
  if (formName.isEmpty()) return nullptr;
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (QWidget* window : windows)
    if (window->objectName() == formName) return window;
  return nullptr;
}

}  // namespace Globals
