#include "runtime/key_filter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "runtime/handler.h"

namespace runtime {

namespace {

class KeyPressFilter : public QObject {
 public:
  KeyPressFilter(QObject* parent, std::function<bool(QKeyEvent*)> handler)
      : QObject(parent), handler_(std::move(handler)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    bool consumed = false;
    // Like any handler, a key handler's error is shown and does not cross the event loop.
    runHandler([&] { consumed = handler_(static_cast<QKeyEvent*>(event)); });
    return consumed;
  }

 private:
  std::function<bool(QKeyEvent*)> handler_;
};

}  // namespace

void onKeyPress(QWidget* widget, std::function<bool(QKeyEvent*)> handler) {
  widget->installEventFilter(new KeyPressFilter(widget, std::move(handler)));
}

}  // namespace runtime
