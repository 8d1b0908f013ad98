#include "runtime/event_hook.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "runtime/handler.h"

namespace runtime {

namespace {

class EventHook : public QObject {
 public:
  EventHook(QObject* watched, std::function<bool(QEvent*)> handler)
      : QObject(watched), handler_(std::move(handler)) {
    watched->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    bool done = false;
    runHandler([&] { done = handler_(event); });
    return done || QObject::eventFilter(watched, event);
  }

 private:
  std::function<bool(QEvent*)> handler_;
};

int shiftState(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

}  // namespace

void hookEvents(QObject* watched, std::function<bool(QEvent*)> handler) {
  new EventHook(watched, std::move(handler));
}

int mouseButtonOf(const QMouseEvent& event) {
  switch (event.button()) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

int shiftStateOf(const QKeyEvent& event) {
  return shiftState(event.modifiers());
}

int shiftStateOf(const QMouseEvent& event) {
  return shiftState(event.modifiers());
}

int keyAsciiOf(const QKeyEvent& event) {
  // Either Enter key types a carriage return, also where a platform gives the keypad's key no text.
  if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return 13;
  // Backspace and Escape type their control characters (8 and 27), as Ctrl and a letter does its own.
  return event.text().isEmpty() ? 0 : event.text().at(0).unicode();
}

}  // namespace runtime
