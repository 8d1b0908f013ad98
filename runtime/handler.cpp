#include "runtime/handler.h"

#include <QtGlobal>

#include "runtime/message_box.h"
#include "runtime/run_time_error.h"

namespace runtime {

QString unhandledErrorText(const RunTimeError& e) {
  return QStringLiteral("Run-time error '") + QString::number(e.number()) + QStringLiteral("':\r\n\r\n") +
         e.description();
}

void runHandler(const std::function<void()>& body) {
  try {
    body();
  } catch (...) {
    const RunTimeError e = currentError();
    try {
      MsgBox(unhandledErrorText(e), vbCritical);
    } catch (...) {
      // The box itself failed: the error must still be seen somewhere, and nothing may leave the handler.
      qCritical("Run-time error %d: %s", e.number(), e.what());
    }
  }
}

void detachHandlers(QObject* window) {
  for (QObject* child : window->findChildren<QObject*>()) {
    QObject::disconnect(child, nullptr, window, nullptr);
    child->removeEventFilter(window);
  }
}

bool skipErrors(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (...) {
    return false;
  }
}

void skipEachStep(std::initializer_list<std::function<void()>> steps) {
  for (const auto& step : steps) skipErrors(step);
}

}  // namespace runtime
