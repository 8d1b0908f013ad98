#include "runtime/escape_key.h"

#include <QDialog>
#include <QKeyEvent>

#include "runtime/event_hook.h"

namespace runtime {

void giveEscapeNoMeaning(QDialog* dialog) {
  // The key reaches the dialog only when the control that has the focus left it alone; a control that
  // uses Escape (an open list, a KeyPress handler) has had it by then.
  hookEvents(dialog, [](QEvent* event) {
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel);
  });
}

}  // namespace runtime
