#include "runtime/double_click.h"

#include <QAbstractItemView>
#include <QMouseEvent>

#include "runtime/handler.h"

namespace runtime {

namespace {

// The view reports the double click while it handles the event this filter has seen just before.
class LeftDoubleClick : public QObject {
 public:
  LeftDoubleClick(QAbstractItemView* list, std::function<void()> handler)
      : QObject(list), handler_(std::move(handler)) {
    list->viewport()->installEventFilter(this);
    connect(list, &QAbstractItemView::doubleClicked, this, [this] {
      if (leftButton_) runHandler(handler_);
    });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick)
      leftButton_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> handler_;
  bool leftButton_ = false;
};

}  // namespace

void onDoubleClick(QAbstractItemView* list, std::function<void()> handler) {
  new LeftDoubleClick(list, std::move(handler));
}

}  // namespace runtime
